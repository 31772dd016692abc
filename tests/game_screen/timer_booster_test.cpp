// The bonus-hint booster in its palette: one appearance (slide in, fuse, slide away) with its
// gauge, flame and sounds, the quiet later appearances, and the press's rewarded video with
// each of its outcomes.
#include "game_screen/booster/timer_booster.h"

#include <gtest/gtest.h>

#include "engine/tween/tweening.h"
#include "gems/vfx/effects/effects.h"
#include "tests/game_screen/palette_test.h"
#include "tests/game_screen/rewarded_ads.h"
#include "ui/layout/extensions.h"

namespace {

using Engine::Sdk::AdOutcome;
using Velmo::Puppet::VareFrontHeadbandStarsPuppet;
using Velmo::Sparvo::TimerBooster;
using Velmo::UI::Extensions;
using State = TimerBooster::BoosterState;

// The number-colouring mode as the booster sees it.
struct Owner final : TimerBooster::ITimerBoosterDelegate {
  void DoBooster() override { calls.push_back("DoBooster"); }
  std::string GetButtonText() override { return "Free hint"; }
  VareFrontHeadbandStarsPuppet::Behavior GetPuppetBehaviour() override { return VareFrontHeadbandStarsPuppet::Behavior::Gauge; }
  std::string GetAdPlacement() override { return "Gameplay_BonusHint"; }
  void DisableGesture() override { calls.push_back("DisableGesture"); }
  void EnableGesture() override { calls.push_back("EnableGesture"); }
  std::vector<std::string> calls;
};

class TimerBoosterTest : public Testing::PaletteTest {
 protected:
  TimerBoosterTest() {
    LoadPuppets();
    view = &Make();
    booster = view->BonusHint();
    view->SetBonusHintDelegate(&owner);
    booster->GlobalTimer()->InitTimer([] {}, 360);
    booster->GlobalTimer()->StartTimer();
  }
  float ContainerX() const { return booster->_buttonContainer->AnchoredPosition().x; }
  float Width(const Engine::Ref<Engine::UI::Image>& image) const { return Extensions::Width(image->GetRectTransform()); }
  // Up to the fuse's first step, the frame after the show ended.
  void Shown() {
    for (int i = 0; i < 600 && booster->State() != State::Visible; ++i) Frame();
    Frame();
  }

  Owner owner;
  TimerBooster* booster = nullptr;
};

TEST_F(TimerBoosterTest, OneAppearanceSlidesInBurnsItsFuseAndSlidesAway) {
  const auto& fuse = booster->Fuse();
  EXPECT_FLOAT_EQ(fuse.radius, 28);  // the 170 x 56 pill
  EXPECT_FLOAT_EQ(fuse.edgeLength, 142);
  ASSERT_NE(booster->Mascot(), nullptr);
  EXPECT_EQ(booster->Mascot()->GetTransform().Parent(), booster->_puppetContainer.Get());
  EXPECT_FLOAT_EQ(ContainerX(), 170 + 10);

  view->TriggerBonusHint(10);
  EXPECT_EQ(booster->State(), State::AnimatingShow);
  EXPECT_EQ(booster->Button()->Text()->Text(), "Free hint");
  EXPECT_EQ(booster->Mascot()->PuppetBehavior(), VareFrontHeadbandStarsPuppet::Behavior::Gauge);
  Seconds(0.7);
  EXPECT_FLOAT_EQ(ContainerX(), 180);  // still waiting
  view->TriggerBonusHint(10);          // not hidden: nothing
  Shown();
  EXPECT_EQ(booster->State(), State::Visible);
  EXPECT_EQ(ContainerX(), 0);
  // The fuse starts full, every gauge image full, the flame at the top of the right end.
  EXPECT_NEAR(Width(booster->_bottomGauge), 142, 1e-3f);
  EXPECT_NEAR(Width(booster->_topGauge), 142, 0.5f);
  EXPECT_FLOAT_EQ(booster->_circleGauge->FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(booster->_hiddenCircleGauge->FillAmount(), 0.5f);
  ASSERT_NE(booster->FuseVFX(), nullptr);
  EXPECT_EQ(booster->FuseVFX()->GetTransform().Parent(), booster->_buttonContainer.Get());
  EXPECT_NEAR(booster->FuseVFX()->GetTransform().LocalPosition().y, 28, 0.5f);
  booster->TriggerTimer(10, true);  // visible: nothing, the fuse burns on
  EXPECT_EQ(booster->State(), State::Visible);
  Seconds(5);
  const Engine::Vector3 flame = booster->FuseVFX()->GetTransform().LocalPosition();
  EXPECT_LT(flame.y, 0);  // OutQuad: past the left end at half time
  EXPECT_EQ(booster->State(), State::Visible);
  // Burnt out: everything empty, the flame handed back, the pill slides away.
  Seconds(5);
  EXPECT_EQ(Width(booster->_bottomGauge), 0);
  EXPECT_EQ(booster->_circleGauge->FillAmount(), 0);
  EXPECT_EQ(booster->_hiddenCircleGauge->FillAmount(), 0);
  EXPECT_EQ(booster->FuseVFX(), nullptr);
  EXPECT_EQ(booster->State(), State::AnimatingHide);
  Seconds(1.4);
  EXPECT_EQ(booster->State(), State::Hidden);
  EXPECT_FLOAT_EQ(ContainerX(), 180);
  EXPECT_TRUE(owner.calls.empty());  // no bonus without a video
}

TEST_F(TimerBoosterTest, OnlyTheFirstAppearanceSpeaksAndEveryFuseSoundStopsWithIt) {
  auto& audio = StartAudio();
  log.Clear();
  view->TriggerBonusHint(3);
  Shown();
  EXPECT_TRUE(Playing(audio, "Purr_R"));
  EXPECT_TRUE(Playing(audio, "Fuse"));
  Seconds(3.5);  // burnt out, the sounds faded
  EXPECT_FALSE(Playing(audio, "Fuse"));
  EXPECT_FALSE(Playing(audio, "Purr_R"));
  Seconds(1);
  ASSERT_EQ(booster->State(), State::Hidden);
  view->TriggerBonusHint(3);
  Shown();
  EXPECT_FALSE(Playing(audio, "Purr_R"));
  EXPECT_FALSE(Playing(audio, "Fuse"));
  EXPECT_NE(booster->FuseVFX(), nullptr);  // the fuse still burns, silently
  // Every event and mascot animation it asked for exists.
  for (auto type : {Engine::LogType::Error, Engine::LogType::Warning})
    for (const auto& message : log.Messages(type)) ADD_FAILURE() << message;
}

class TimerBoosterPressTest : public TimerBoosterTest {
 protected:
  void Press() { booster->OnButtonClick(*booster->Button()); }
  Testing::RewardedAds ads{canvas.GetTransform(), [this](double s) { Seconds(s); }};
};

TEST_F(TimerBoosterPressTest, APressDuringTheShowPlaysTheVideoAndAWatchedVideoGrantsTheBonusAtOnce) {
  ads.Start(AdOutcome::Fill);
  view->TriggerBonusHint(10);
  Seconds(1.2);
  Press();
  EXPECT_TRUE(booster->GlobalTimer()->Paused());
  EXPECT_FALSE(Engine::Tweening::IsTweening(booster));
  EXPECT_EQ(booster->State(), State::AnimatingShow);
  Seconds(1);
  ASSERT_TRUE(Testing::RewardedAds::VideoShowing());
  ads.WatchTheVideo();
  EXPECT_EQ(owner.calls, std::vector<std::string>{"DoBooster"});
  EXPECT_FALSE(booster->GlobalTimer()->Paused());
  EXPECT_EQ(booster->State(), State::Hidden);
  EXPECT_FLOAT_EQ(ContainerX(), 180);
  EXPECT_EQ(Width(booster->_bottomGauge), 0);
}

TEST_F(TimerBoosterPressTest, ACancelledFailureHidesTheBoosterWithoutABonus) {
  ads.Start(AdOutcome::Fail);
  view->TriggerBonusHint(10);
  Shown();
  Press();
  EXPECT_EQ(owner.calls, std::vector<std::string>{"DisableGesture"});
  EXPECT_EQ(booster->FuseVFX(), nullptr);
  EXPECT_EQ(booster->State(), State::Visible);
  EXPECT_TRUE(booster->GlobalTimer()->Paused());
  ads.Cancel();
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"DisableGesture", "EnableGesture"}));
  EXPECT_EQ(booster->State(), State::Hidden);
  EXPECT_FALSE(booster->GlobalTimer()->Paused());
}

TEST_F(TimerBoosterPressTest, ARetryAsksForTheVideoAgain) {
  ads.Start(AdOutcome::Fail);
  view->TriggerBonusHint(10);
  Shown();
  Press();
  Engine::Sdk::AdSdk::Controls().rewarded.outcome = AdOutcome::Fill;
  Seconds(40);  // the network fills a video meanwhile
  ASSERT_TRUE(Velmo::Sparvo::AdController::Instance().IsRewardedAdReady());
  ads.Retry();
  Seconds(5);  // the loader, then the video
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"DisableGesture", "EnableGesture"}));
  ASSERT_TRUE(Testing::RewardedAds::VideoShowing());
  ads.WatchTheVideo();
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"DisableGesture", "EnableGesture", "DoBooster"}));
  EXPECT_EQ(booster->State(), State::Hidden);
}

}  // namespace
