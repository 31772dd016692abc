// The ad stand-in's ads on screen: a video takes every touch, its cross closes it and a tap
// elsewhere is a click; a banner sits where it was shown (from the top-left, as the network
// counts) and keeps its taps from the game.
#include "engine/sdk/ad_screen.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/paths.h"
#include "engine/platform/device.h"
#include "engine/sdk/ad_sdk.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Sdk::Ad;
using Engine::Sdk::AdScreen;
using Engine::Sdk::AdSdk;

class AdScreenTest : public Testing::EngineTest {
 protected:
  AdScreenTest() {
    Engine::Paths::SetPersistent(dir.Path());
    Engine::Device::Current().SetResolution(824, 1600);
    Engine::Device::Current().SetScaleFactor(2);
    Engine::Device::Current().SetInsets({});
  }
  ~AdScreenTest() override { Engine::Paths::Reset(); }

  std::shared_ptr<Ad> Loaded(Engine::Sdk::AdKind kind, Engine::Sdk::AdSlot slot = {}) {
    std::shared_ptr<Ad> loaded;
    Engine::Sdk::AdSdk::LoadListener<Ad> listener;
    listener.onLoaded = [&](std::shared_ptr<Ad> ad) { loaded = ad; };
    if (kind == Engine::Sdk::AdKind::ExpressBanner)
      AdSdk::LoadExpressBannerAd(slot, listener);
    else
      AdSdk::LoadRewardVideoAd(slot, listener);
    Frames(40);
    return loaded;
  }
  // A tap, and the touches the game sees in the frames of it.
  int Tap(Engine::Vector2 at) {
    auto& input = Engine::Input::Current();
    input.Press(1, at);
    Frame();
    int seen = Engine::Input::TouchCount();
    input.Release(1, at);
    Frame();
    return seen + Engine::Input::TouchCount();
  }
  static Engine::Vector2 Centre(const Engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

  Testing::TempDir dir;
};

TEST_F(AdScreenTest, AVideoTakesEveryTouchItsCrossClosesItAndATapElsewhereIsAClick) {
  auto video = Loaded(Engine::Sdk::AdKind::RewardedVideo);
  ASSERT_TRUE(video);
  int clicks = 0, closes = 0;
  Engine::Sdk::VideoAdListener listener;
  listener.onVideoBarClick = [&] { ++clicks; };
  listener.onClose = [&] { ++closes; };
  video->SetVideoListener(listener);
  EXPECT_EQ(Tap({400, 800}), 2) << "the game has its touches while no ad is up";
  video->Show();
  Frame();
  EXPECT_EQ(Tap({400, 800}), 0);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(closes, 0);
  // The cross: 32 units, 12 from the top right corner.
  EXPECT_EQ(AdScreen::CloseCross(), (Engine::Rect{824 - 24 - 64, 1600 - 24 - 64, 64, 64}));
  EXPECT_EQ(Tap(Centre(AdScreen::CloseCross())), 0);
  Frame();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(video->IsShowing());
  EXPECT_EQ(Tap(Centre(AdScreen::CloseCross())), 2) << "gone: touches reach the game again";
}

TEST_F(AdScreenTest, ABannerSitsAtTheBottomAndKeepsItsTapsFromTheGame) {
  Engine::Sdk::AdSlot slot;
  slot.expressWidth = 412;
  slot.expressHeight = 64;
  auto banner = Loaded(Engine::Sdk::AdKind::ExpressBanner, slot);
  ASSERT_TRUE(banner);
  int clicks = 0;
  Engine::Sdk::BannerAdListener listener;
  listener.onClicked = [&] { ++clicks; };
  banner->SetBannerListener(listener);
  banner->ShowAt(0, 1600 - 2 * 64);
  Frame();
  EXPECT_EQ(AdScreen::BannerRect(*banner), (Engine::Rect{0, 0, 824, 128}));
  EXPECT_EQ(Tap({400, 60}), 0);
  EXPECT_EQ(Tap({400, 140}), 2) << "above the strip";
  Frame();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
