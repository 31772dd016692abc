// Headless pictures of the effects at fixed times of the fake clock against committed
// references (tests/fixtures/vfx): a paint trail behind a moving finger, a drop burst on a
// landed gem, a sparkle frame around a button and a sweep across a word's ribbon.
// SPARVO_UPDATE_REFERENCES=1 rewrites them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "gems/catalogue/gem_db.h"
#include "gems/views/scene_gem_impl.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/vfx_manager.h"
#include "tests/gems/gem_test_support.h"
#include "tests/gems/headless_screen.h"

namespace {

using namespace Velmo::VFX;

constexpr int kWidth = 480, kHeight = 360;
constexpr double kDt = 1.0 / 60;

class VFXScreenshotTest : public Testing::GemBundlesTest {
 protected:
  VFXScreenshotTest() { Engine::Random::SetDefault(std::make_shared<Engine::Random>(22)); }

  void Panel(Engine::Vector3 at, Engine::Vector2 size, Engine::Color color) { screen.Panel(at, size, color); }
  ::testing::AssertionResult Matches(const std::string& name) {
    Frame(kDt);
    return screen.Matches("vfx/" + name + ".png");
  }

  Testing::HeadlessScreen screen{kWidth, kHeight, {0.13f, 0.11f, 0.24f, 1}};  // the evening theme's backdrop
};

TEST_F(VFXScreenshotTest, PaintTrail) {
  auto& paint = VFXManager::Get<PaintParticleSystem>();
  paint.SetGemInfos(Velmo::Gems::GemDB::GetGemInfos("brillant-028"));
  paint.SetDepth("GAME_FRONT", 10);
  paint.GetTransform().SetPosition({-170, -60, 0});
  paint.Play();
  // The finger sweeps a wave from left to right over 0.8 s.
  for (int i = 0; i < 48; ++i) {
    const float t = static_cast<float>(i) / 48;
    paint.GetTransform().SetPosition({-170 + 340 * t, -60 + 110 * std::sin(t * 5.0f), 0});
    Frame(kDt);
  }
  EXPECT_TRUE(Matches("paint_trail"));
}

TEST_F(VFXScreenshotTest, DropBurst) {
  auto& gem = Velmo::Gems::SceneGemImpl::Instantiate("brillant-028", nullptr);
  gem.SetSize({74, 74});
  auto& drop = VFXManager::Get<DropGemParticleSystem>();
  GemParticleSystemExtensions::SetDepth(drop, "GAME_FRONT", 100);
  drop.PlayOn(gem, false);
  Frames(9, kDt);
  EXPECT_TRUE(Matches("drop_burst"));
}

TEST_F(VFXScreenshotTest, RectangleSparkleFrame) {
  Panel({0, 0, 0}, {300, 90}, {0.96f, 0.33f, 0.52f, 1});
  auto& object = Engine::GameObject::Create("button");
  auto& rect = object.ReplaceTransform<Engine::UI::RectTransform>();
  rect.SetSizeDelta({300, 90});
  auto& frame = VFXManager::Get<RectParticleSystem>();
  GemParticleSystemExtensions::SetDepth(frame, "GAME_FRONT", 10);
  frame.PlayOnRect(rect, 45, {1, 0.85f, 0.3f, 1});
  Frames(15, kDt);
  EXPECT_TRUE(Matches("sparkle_frame"));
}

TEST_F(VFXScreenshotTest, TextSweep) {
  Panel({0, 0, 0}, {260, 56}, {0.32f, 0.22f, 0.55f, 1});
  auto& sweep = VFXManager::Get<ShowTextParticleSystem>();
  GemParticleSystemExtensions::SetDepth(sweep, "GAME_FRONT", 10);
  Frame(kDt);
  sweep.PlayOn(Engine::Vector3{0, 0, 0}, Engine::Quaternion::Identity(), {1, 0.78f, 0.25f, 1}, 130, 56);
  Frames(26, kDt);  // past the middle of the sweep
  EXPECT_TRUE(Matches("text_sweep"));
}

}  // namespace
