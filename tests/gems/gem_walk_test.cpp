// The walk visits only the GPU gems that can change in a frame: the blinks it starts are those
// of the whole walk, which visits every gem (it runs whenever shadows are outdated), frame by
// frame, through whatever the turn and the gems do.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/gyroscope.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/gpu/gpu_sprite_space.h"
#include "gems/views/gem_manager.h"
#include "gems/views/gpu_gem_impl.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::Gems;

// A board of GPU gems of a few kinds (half of them in the board's sprite space) in an
// application of its own, seeded, so that two worlds play the same frames.
struct World {
  explicit World(uint64_t seed) {
    Engine::Random::SetDefault(std::make_shared<Engine::Random>(seed));
    GemMaterial::ResetForTesting();
    Engine::GameObject::Create("Main").AddComponent<GPUSpriteManager>();
    auto& bundles =
        Engine::GameObject::Create("AssetBundleManager").AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto load = bundles.StartRoutine(AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator());
    for (int i = 0; i < 10 && load.IsRunning(); ++i) app.Frame(1.0 / 60);
    for (const std::string& id : GemDB::Instance().data().order)
      if (kinds.size() < 5 && GemDB::GetGemInfos(id).sparklesInfos.HasSparkle()) kinds.push_back(id);
    auto& b = Engine::GameObject::Create("Board");
    b.AddComponent<GPUSpriteSpace>();
    board = &b.GetTransform();
    for (int i = 0; i < 48; ++i) Add(i % 2 ? board : nullptr);
    Engine::Time::SetMaximumDeltaTime(1);
  }
  ~World() {
    Engine::Gyroscope::Current().SetRotationRateUnbiased({0, 0, 0});
    Engine::Random::SetDefault(nullptr);
  }
  GPUGemImpl& Add(Engine::Transform* parent) {
    const auto n = static_cast<float>(gems.size());
    GPUGemImpl& gem = GPUGemImpl::Instantiate(kinds[gems.size() % kinds.size()], parent, false, {n * 80, 0, 0});
    gem.SetSize({74, 74});
    gem.GetTransform().SetLocalEulerAngles({0, 0, 13.0f * n});  // a turned gem's sparkle settles
    gems.push_back(&gem);
    return gem;
  }
  // Every gem's sparkle after the frame (alpha, then PRS), or a gap for a gem that went.
  std::vector<float> Sparkles() const {
    std::vector<float> out;
    for (const GPUGemImpl* gem : gems) {
      if (!gem || !gem->SparkleSprite().IsInitialized()) {
        out.insert(out.end(), 5, -1.0f);
        continue;
      }
      const auto s = gem->SparkleSprite();
      const Engine::Vector4 prs = s.Renderer->GetPRS(s);
      out.insert(out.end(), {s.Renderer->GetAlpha(s), prs.x, prs.y, prs.z, prs.w});
    }
    return out;
  }

  Engine::Application app;
  std::vector<std::string> kinds;
  Engine::Transform* board = nullptr;
  std::vector<GPUGemImpl*> gems;  // null once destroyed
};

struct Scenario {
  const char* what;
  int frames;
  // Before frame `frame`: changes the world, and says how long the frame lasts.
  std::function<double(World&, int frame)> before;
};

// Plays the scenario, with the whole walk in every frame or not, and gives every frame's
// sparkles and the frames' count of blinks started.
std::vector<std::vector<float>> Play(const Scenario& scenario, bool wholeWalks, int& blinks) {
  World world(77);
  std::vector<std::vector<float>> frames;
  blinks = 0;
  for (int f = 0; f < scenario.frames; ++f) {
    const double seconds = scenario.before(world, f);
    if (wholeWalks) GemManager::Instance()->NotifyShadowUpdateIsNeeded();
    const std::vector<float> before = world.Sparkles();
    world.app.Frame(seconds);
    frames.push_back(world.Sparkles());
    for (size_t i = 0; i < before.size(); i += 5) blinks += frames.back()[i] > before[i] && before[i] >= 0;
  }
  return frames;
}

double Steady(World&, int) { return 1.0 / 60; }

TEST(GemWalkTest, StartsTheBlinksOfTheWholeWalkFrameByFrame) {
  auto gyro = [](Engine::Vector3 rate) {
    Engine::Gyroscope::Current().SetEnabled(true);
    Engine::Gyroscope::Current().SetRotationRateUnbiased(rate);
  };
  const Scenario scenarios[] = {
      // A whole turn and its wrap; a sparkle still blinks when its next slice opens.
      {"a steady turn past its wrap", 720, Steady},
      // A frame of 0.2 s moves the turn by more than a slice and fades a blink by 0.4.
      {"long frames jump over slices", 120, [](World&, int) { return 0.2; }},
      // The gyroscope cancels most of the turn: a blink ends on the slice it started on.
      {"a slow turn blinks twice on a slice", 400,
       [&](World&, int f) {
         if (f == 0) gyro({-0.2f, 0, 0});
         return 1.0 / 60;
       }},
      // It turns back for a while, then far enough to be lifted by whole turns.
      {"the turn goes back and is lifted", 300,
       [&](World&, int f) {
         if (f == 20) gyro({-0.6f, 0, 0});
         if (f == 80) gyro({0, 0, -40});
         if (f == 81) gyro({0.3f, 0, 0});
         if (f == 150) gyro({0, 0, 0});
         return 1.0 / 60;
       }},
      {"gems join, leave, turn, move and switch sparkles mid-turn", 500,
       [](World& w, int f) {
         if (f % 37 == 5) w.Add(f % 2 ? w.board : nullptr);
         if (f % 53 == 7) {
           const size_t i = static_cast<size_t>(f) % w.gems.size();
           if (w.gems[i]) Engine::DestroyImmediate(&w.gems[i]->GetGameObject());
           w.gems[i] = nullptr;
         }
         GPUGemImpl* gem = w.gems[static_cast<size_t>(f * 7) % w.gems.size()];
         if (gem && f % 11 == 3) gem->AddAngleOffset(97.0f);
         if (gem && f % 29 == 4) gem->SetEnableSparkle(!gem->EnableSparkle());
         if (gem && f % 17 == 9) gem->GetTransform().SetLocalPosition({static_cast<float>(f), 5, 0});
         if (gem && f % 41 == 13) gem->SetSortingLayer(f % 2 ? "GAME_FRONT" : "GAME_BOARD");
         if (gem && f % 43 == 21) gem->GetGameObject().SetActive(!gem->GetGameObject().ActiveSelf());
         return 1.0 / 60;
       }},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    int wholeBlinks = 0, blinks = 0;
    const auto whole = Play(s, true, wholeBlinks);
    const auto walked = Play(s, false, blinks);
    EXPECT_GT(blinks, 20);
    EXPECT_EQ(blinks, wholeBlinks);
    for (size_t f = 0; f < whole.size(); ++f)
      if (walked[f] != whole[f]) {
        ADD_FAILURE() << "the sparkles differ after frame " << f;
        break;
      }
  }
}

// A gem the walk does not visit still reads its frame as its offset plus the shared rotation
// of the last walk; a new offset, or a frame copied from another gem, stands until the next walk.
TEST(GemWalkTest, AGemsFrameIndexIsTheLastWalksWhetherVisitedOrNot) {
  World world(5);
  GPUGemImpl& gem = *world.gems[3];
  const auto walked = [&] {
    const float rotation = std::fmod(GemManager::Instance()->AutomaticRotation() + GemManager::Instance()->GyroRotation(),
                                     GemManager::twopif);
    return gem.RandomVirtualRotationAsFrameIndex() + rotation * GemManager::angleToframeCoeff;
  };
  for (int i = 0; i < 40; ++i) {
    world.app.Frame(1.0 / 60);
    ASSERT_EQ(gem.FrameIndex(), walked()) << i;
  }
  const float before = gem.FrameIndex();
  gem.AddAngleOffset(90);
  EXPECT_EQ(gem.FrameIndex(), before);
  world.app.Frame(1.0 / 60);
  EXPECT_EQ(gem.FrameIndex(), walked());
  gem.CopyAspectFrom(*world.gems[4]);
  EXPECT_EQ(gem.FrameIndex(), world.gems[4]->FrameIndex());
  world.app.Frame(1.0 / 60);
  EXPECT_EQ(gem.FrameIndex(), walked());
}

}  // namespace
