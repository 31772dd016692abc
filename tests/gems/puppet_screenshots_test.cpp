// The characters of the built "puppets" bundle: every class's template makes its character,
// and headless pictures of the mascot in each behaviour at fixed times of the fake clock
// match the committed references (tests/fixtures/puppets; SPARVO_UPDATE_REFERENCES=1
// rewrites them).
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/puppets/puppet_db.h"
#include "gems/puppets/vare_front_headband_stars_puppet.h"
#include "tests/support/engine_test.h"
#include "tests/gems/headless_screen.h"

namespace {

using namespace Velmo::Puppet;
using Behavior = VareFrontHeadbandStarsPuppet::Behavior;

constexpr int kWidth = 360, kHeight = 480;
constexpr double kDt = 1.0 / 60;

// Every test in this fixture runs against the built bundle, loaded in the constructor, so a test
// body can ask PuppetDB for templates straight away.
class PuppetScreenshotTest : public Testing::EngineTest {
 protected:
  PuppetScreenshotTest() {
    auto& bundles = Engine::GameObject::Create("AssetBundleManager").AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto load = bundles.StartRoutine(AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator());
    // The load routine only advances as frames run, so frames are pumped until it ends. The cap of
    // ten keeps a stuck load from hanging the test.
    for (int i = 0; i < 10 && load.IsRunning(); ++i) Frame();
  }

  // The mascot as the screens set it up: the behaviour, "noHat", hidden, then shown.
  VareFrontHeadbandStarsPuppet& Mascot(Behavior behavior, float size, Engine::Vector2 at) {
    auto found = PuppetDB::GetPuppetTemplate<VareFrontHeadbandStarsPuppet>();
    EXPECT_NE(found, nullptr);
    auto& mascot = static_cast<VareFrontHeadbandStarsPuppet&>(found->Instantiate());
    // The behaviour goes first because binding one clears pending triggers, and Show picks its
    // animation from it. Hide(false) comes last and deactivates the character at once, so a test's
    // Show(true) starts from the hidden state.
    mascot.SetPuppetBehavior(behavior);
    mascot.ApplyEventConfig("noHat");
    mascot.DisplayOver("UI", 10);
    mascot.SetSize(size);
    mascot.SetLocalPosition(at.x, at.y);
    mascot.Hide(false);
    return mascot;
  }
  // A flat panel under the character: a board's edge, the booster gauge, a popup.
  void Panel(Engine::Vector3 at, Engine::Vector2 size, Engine::Color color) { screen.Panel(at, size, color, "UI"); }
  void Run(double seconds) {
    // The small tolerance absorbs rounding in the summed steps. 0.8 s is 48 frames of 1/60, and a
    // sum landing just under 0.8 would otherwise add a 49th and shift the picture.
    for (double t = 0; t < seconds - 1e-9; t += kDt) Frame(kDt);
  }
  ::testing::AssertionResult Matches(const std::string& name) {
    // One more frame runs before the comparison, so Run(0.8) followed by Matches shows the
    // character after 49 frames. Changing this shifts every reference.
    Frame(kDt);
    return screen.Matches("puppets/" + name + ".png");
  }

  // Initialised before the constructor's body, so the screen already exists while the bundle
  // loads.
  Testing::HeadlessScreen screen{kWidth, kHeight, {0.93f, 0.90f, 0.99f, 1}};  // the popup's soft lilac
};

TEST_F(PuppetScreenshotTest, EveryCharacterClassHasItsTemplate) {
  for (const char* name : {"VareFrontHeadbandStarsPuppet", "CatBoosterButtonPuppet", "VureMedallion", "ZuzUzaduvuButtonPuppet",
                           "CatBoosterPuppet", "VureRegretPuppet", "EnveloppePuppet", "GiftPuppet", "DedUdivoPuppet",
                           "DedUdivoBoosterPuppet", "PuppetVureFrontWand"}) {
    auto found = PuppetDB::GetPuppetTemplate(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->ClassName(), name);
    auto& puppet = found->Instantiate();
    EXPECT_FALSE(puppet.meshRenderers.empty()) << name;
    EXPECT_FALSE(puppet.MaterialInstances.empty()) << name;
    // A few live frames give the character's own updates a chance to log problems, which the check
    // at the end collects.
    Frames(3);
    // Destruction is completed by the following frame, so characters don't pile up from one class
    // to the next.
    Engine::Destroy(&puppet.GetGameObject());
    Frame();
  }
  // A logged warning fails the test just as an error does, even when the checks in the loop
  // passed.
  for (auto type : {Engine::LogType::Error, Engine::LogType::Warning})
    for (const auto& message : log.Messages(type)) ADD_FAILURE() << message;
}

TEST_F(PuppetScreenshotTest, Board_1_2) {
  Panel({0, -200, 0}, {360, 80}, {0.36f, 0.30f, 0.55f, 1});
  auto& mascot = Mascot(Behavior::Board_1_2, 260, {0, -160});
  mascot.Show(true);
  Run(0.8);
  EXPECT_TRUE(Matches("board_1_2"));
}

TEST_F(PuppetScreenshotTest, Board_3) {
  Panel({0, -200, 0}, {360, 80}, {0.36f, 0.30f, 0.55f, 1});
  auto& mascot = Mascot(Behavior::Board_3, 220, {0, -160});
  mascot.Show(true);
  Run(0.85);
  EXPECT_TRUE(Matches("board_3"));
}

TEST_F(PuppetScreenshotTest, Board_4) {
  Panel({0, -200, 0}, {360, 80}, {0.36f, 0.30f, 0.55f, 1});
  auto& mascot = Mascot(Behavior::Board_4, 180, {0, -160});
  mascot.Show(true);
  Run(0.8);
  EXPECT_TRUE(Matches("board_4"));
}

TEST_F(PuppetScreenshotTest, GaugeReacting) {
  Panel({0, -205, 0}, {300, 36}, {0.98f, 0.78f, 0.25f, 1});
  auto& mascot = Mascot(Behavior::Gauge, 240, {0, -190});
  mascot.Show(true);
  Run(0.8);
  // React waits until the slide in from below is over, so the picture shows the reaction at the
  // resting place. The 0.32 s that follow are 19.2 steps, which Run rounds up to 20 frames.
  mascot.React();
  Run(0.32);
  EXPECT_TRUE(Matches("gauge_happy"));
}

TEST_F(PuppetScreenshotTest, Popup) {
  Panel({0, -40, 0}, {320, 380}, {1, 1, 1, 1});
  auto& mascot = Mascot(Behavior::Popup, 240, {0, -200});
  mascot.Show(true);
  Run(0.7);
  EXPECT_TRUE(Matches("popup"));
}

}  // namespace
