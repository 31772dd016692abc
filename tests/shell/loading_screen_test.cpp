// The loading screen: the progress model's rules, the bar that eases towards it, the message
// that fits the safe area (shrinking as a whole when it must), its one-shot button, and the
// tag that lets the library remove the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/templates.h"
#include "engine/platform/device.h"
#include "foundation/device/device_utility.h"
#include "shell/loading/loading_foreground.h"
#include "shell/loading/loading_progress_handler.h"
#include "tests/shell/shell_screen_test.h"
#include "ui/controllers/loading_view.h"
#include "ui/layout/extensions.h"

namespace {

using Velmo::Sparvo::LoadingForeground;
using Velmo::Sparvo::LoadingProgressHandler;
using Velmo::UI::Extensions;

// The start-up's parts, each sub-part added as the start-up adds it.
std::shared_ptr<LoadingProgressHandler> StartupModel() {
  auto model = std::make_shared<LoadingProgressHandler>();
  model->AddPart("Bundles", 5);
  for (const char* part : {"AWS", "Mediation", "API_1", "API_2"}) model->AddPart(part, 1);
  model->AddSubPart("Bundles", "Fonts", 1);
  for (const char* part : {"AWS", "Mediation", "API_1", "API_2"}) model->AddSubPart(part, "_", 1);
  return model;
}

TEST(LoadingProgressHandlerTest, CompletionIsTheWeightedMeanOfItsParts) {
  LoadingProgressHandler empty;
  EXPECT_EQ(empty.GetCompletion(), 0);
  LoadingProgressHandler weightless;
  weightless.AddPart("A", 0);
  weightless.AddSubPart("A", "a", 0);
  weightless.SetCompletion("A", "a", 1);
  EXPECT_EQ(weightless.GetCompletion(), 0);

  const struct {
    const char* part;
    const char* sub;
    float set;
    float expected;  // the whole, once this is set
  } steps[] = {
      {"AWS", "_", 1, 1.0f / 9},
      {"AWS", "_", 1.5f, 1.0f / 9},   // stored as 1
      {"Mediation", "_", -1, 1.0f / 9},  // stored as 0
      {"Bundles", "Fonts", 1, 6.0f / 9},
      {"Mediation", "_", 1, 7.0f / 9},
      {"API_1", "_", 0.5f, 7.5f / 9},
      {"API_1", "_", 1, 8.0f / 9},
      {"API_2", "_", 1, 1},
  };
  auto model = StartupModel();
  EXPECT_EQ(model->TotalPartsWeight(), 9);
  EXPECT_EQ(model->GetCompletion(), 0);
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.part) + " " + std::to_string(s.set));
    model->SetCompletion(s.part, s.sub, s.set);
    EXPECT_NEAR(model->GetCompletion(), s.expected, 1e-6);
  }

  // A part with two sub-parts weighs them.
  LoadingProgressHandler two;
  two.AddPart("P", 2);
  two.AddSubPart("P", "heavy", 3);
  two.AddSubPart("P", "light", 1);
  two.SetCompletion("P", "light", 1);
  EXPECT_NEAR(two.GetCompletion(), 0.25f, 1e-6);
}

TEST(LoadingProgressHandlerTest, UnknownOrRepeatedNamesFail) {
  auto model = StartupModel();
  EXPECT_THROW(model->AddPart("AWS", 1), std::invalid_argument);
  EXPECT_THROW(model->AddSubPart("AWS", "_", 1), std::invalid_argument);
  EXPECT_THROW(model->AddSubPart("Fonts", "_", 1), std::out_of_range);
  EXPECT_THROW(model->SetCompletion("Bundles", "_", 1), std::out_of_range);
  EXPECT_THROW(model->SetCompletion("Ads", "_", 1), std::out_of_range);
  EXPECT_EQ(model->GetCompletion(), 0);
}

class LoadingScreenTest : public Testing::Shell::ShellScreenTest {
 protected:
  LoadingScreenTest() : ShellScreenTest("en") {}
  LoadingForeground& Show(int width, int height) {
    Screen(width, height);
    Engine::Templates::Instantiate(LoadingForeground::kTemplate);
    Frame();  // its first frame lays it out
    return *LoadingForeground::Instance();
  }
  static float Height(const Velmo::UI::RectFrame& rect) { return Extensions::Height(rect); }
};

TEST_F(LoadingScreenTest, BarEasesTowardsTheModelWithoutJumping) {
  LoadingForeground& screen = Show(360, 640);
  auto model = StartupModel();
  screen.SetProgression(0);
  screen.SetProgressHandler(model);
  model->SetCompletion("AWS", "_", 1);
  Frame();
  EXPECT_NEAR(screen.DisplayedProgress(), 1.0 / 9 * (1 - std::exp(-0.05)), 1e-5);  // about 0.0054
  EXPECT_FLOAT_EQ(screen.loadingBar->FillAmount(), screen.DisplayedProgress());

  for (const char* part : {"Mediation", "API_1", "API_2"}) model->SetCompletion(part, "_", 1);
  model->SetCompletion("Bundles", "Fonts", 1);
  float previous = screen.DisplayedProgress();
  for (int i = 0; i < 60 * 3; ++i) {
    Frame();
    EXPECT_GE(screen.DisplayedProgress(), previous);
    EXPECT_LE(screen.DisplayedProgress() - previous, 3.0f / 60);  // never more than rate x frame
    previous = screen.DisplayedProgress();
  }
  EXPECT_GT(screen.DisplayedProgress(), 0.99f);
  EXPECT_LE(screen.DisplayedProgress(), 1);

  // Once the start-up lets its model go, the screen keeps its own.
  model.reset();
  Frame();
  EXPECT_NE(screen.ProgressHandler(), nullptr);

  // Setting the bar clamps it and the easing starts again from there.
  screen.SetProgression(1.5f);
  EXPECT_EQ(screen.loadingBar->FillAmount(), 1);
  screen.SetProgression(-2);
  EXPECT_EQ(screen.loadingBar->FillAmount(), 0);
}

TEST_F(LoadingScreenTest, TaggedForTheLibraryToRemove) {
  LoadingForeground& screen = Show(360, 640);
  EXPECT_EQ(screen.GetGameObject().Tag(), Velmo::UI::LoadingView::TAG);
  EXPECT_FALSE(screen.loadingTitle->GetGameObject().ActiveSelf());  // until the fonts are ready
  screen.FontIsReady();
  EXPECT_TRUE(screen.loadingTitle->GetGameObject().ActiveSelf());
  EXPECT_GT(LoadingForeground::GemsSize, 50);
  Velmo::UI::LoadingView::RemoveViews();
  Frame();
  EXPECT_EQ(LoadingForeground::Instance(), nullptr);
}

TEST_F(LoadingScreenTest, LaysItselfOutAgainWhenTheScreenTurns) {
  LoadingForeground& screen = Show(600, 960);
  EXPECT_FLOAT_EQ(Extensions::Width(*screen.safeAreaContainer), 600);
  const float portraitLogo = LoadingForeground::GemsSize;
  Engine::Device::Current().Rotate(Engine::ScreenOrientation::LandscapeLeft);
  Frames(2);
  EXPECT_FLOAT_EQ(Extensions::Width(*screen.safeAreaContainer), 960);
  EXPECT_FLOAT_EQ(Height(*screen.safeAreaContainer), 600);
  EXPECT_LT(LoadingForeground::GemsSize, portraitLogo);  // less height for the logo
  EXPECT_GT(LoadingForeground::GemsSize, 0);
}

TEST_F(LoadingScreenTest, MessageShrinksAsAWholeOnlyWhenTooHigh) {
  LoadingForeground& screen = Show(360, 640);
  const LoadingForeground::MessageConfig& c = screen.messageConfig;
  const std::string longText(1200, 'x');
  std::string words;
  for (int i = 0; i < 160; ++i) words += "connection ";
  const struct {
    const char* name;
    std::string text;
    bool shrunk;
  } cases[] = {{"short", "Check your connection and try again.", false}, {"long", words, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    screen.ShowMessage("No internet connection", k.text, "Try again", [] {});
    const float safeHeight = Height(*screen.messageSafeAreaContainer);
    const float title = Height(screen.messageTitle->GetRectTransform());
    const float text = Height(screen.messageText->GetRectTransform());
    const float button = Height(*screen.messageButtonContainer);
    const float popup = Height(*screen.messagePopupContainer);
    // The popup is exactly its pieces plus the margins, all at one scale.
    const float scale = button / c.ButtonHeight;
    EXPECT_NEAR(popup, title + text + button + scale * (c.TopMargin + c.TextTopMargin + c.ButtonTopMargin + c.BottomMargin),
                0.01f);
    EXPECT_NEAR(screen.messageTitle->GetRectTransform().AnchoredPosition().y, -c.TopMargin * scale, 0.01f);
    if (k.shrunk) {
      EXPECT_LT(scale, 1);
      EXPECT_NEAR(popup, 0.9f * safeHeight, 0.01f);
    } else {
      EXPECT_FLOAT_EQ(scale, 1);
      EXPECT_LT(popup, 0.9f * safeHeight);
    }
    EXPECT_FLOAT_EQ(Extensions::Width(*screen.messagePopupContainer), 288);  // 80 % of 360
  }
}

TEST_F(LoadingScreenTest, MessageSlidesInAndItsButtonActsOnceAfterSlidingOut) {
  LoadingForeground& screen = Show(360, 640);
  int clicks = 0;
  screen.ShowMessage("No internet connection", "Check your connection.", "Try again", [&] { ++clicks; });
  EXPECT_TRUE(screen.IsMessageShown());
  EXPECT_FALSE(screen.messageButton->IsInteractable());
  EXPECT_FLOAT_EQ(screen.messagePopupContainer->AnchoredPosition().y, 640);  // just above the screen
  Frames(12);
  // Shown again half-way: the running slide stops and starts over from above the screen.
  screen.ShowMessage("No internet connection", "Check your connection.", "Try again", [&] { clicks += 10; });
  EXPECT_FLOAT_EQ(screen.messagePopupContainer->AnchoredPosition().y, 640);
  Frames(30);
  EXPECT_EQ(screen.messagePopupContainer->AnchoredPosition(), (Engine::Vector2{0, 0}));
  EXPECT_FLOAT_EQ(screen.messageBackgroundCanvasGroup->Alpha(), 1);
  EXPECT_TRUE(screen.messageButton->IsInteractable());

  screen.OnMessageClick();
  screen.OnMessageClick();  // a second click while it slides out finds no action
  EXPECT_EQ(clicks, 0);
  Frames(30);
  EXPECT_EQ(clicks, 10);
  EXPECT_FALSE(screen.IsMessageShown());
  EXPECT_EQ(screen.messageBackgroundCanvasGroup->Alpha(), 0);
}

}  // namespace
