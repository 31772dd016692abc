// The full-screen transition: its fades on real time, the colour transition's halves and the
// completions of fades that a new operation stops.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/ui_components/component_test.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui_components/popups/full_screen_transition.h"

namespace {

using namespace Velmo::Components;
using Status = FullScreenTransition::Status;

// Steers the overlay through the static calls of FullScreenTransition and reads its parts through
// the one instance, which the fixture creates under the test canvas. Time passes only by running
// frames, 60 to the second, so the checks between them catch a fade at a known point. Starting an
// operation while another runs ends the earlier one within that same call, and its callback learns
// this from the status Killed.
class FullScreenTransitionTest : public Testing::ComponentTest {
 protected:
  FullScreenTransitionTest() {
    FullScreenTransition::CreateInstance(canvas.GetTransform(), Velmo::UI::SortingLayerExtensions::GetTopLayer(), 4000);
    transition = FullScreenTransition::Instance();
    Frame();
  }
  // Adding a half rounds to the nearest frame: 0.25 seconds give 15.5, cut to 15 frames.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  float Alpha() const { return transition->_canvasGroup->Alpha(); }

  FullScreenTransition* transition = nullptr;
  // Collects what the callbacks report, in the order they run. Within this fixture it hides the
  // log inherited from the base class.
  std::vector<std::string> log;
};

TEST_F(FullScreenTransitionTest, ColorTransitionFadesInActsAndFadesOut) {
  ASSERT_NE(transition, nullptr);
  EXPECT_FALSE(FullScreenTransition::IsActive());
  EXPECT_EQ(transition->_canvas->SortingOrder(), 4000);
  // The one second is split into two halves. At 0.25 the alpha is near 0.5, at 0.55 the action in
  // between has run at full cover, at 0.75 the overlay is half gone, and at 1.05 it has ended.
  FullScreenTransition::DoColorTransition(
      {1, 1, 1, 1}, 1, [&] { log.push_back("between at " + std::to_string(Alpha())); },
      [&](Status s) { log.push_back("done " + std::to_string(static_cast<int>(s))); });
  EXPECT_TRUE(FullScreenTransition::IsActive());
  EXPECT_TRUE(transition->_colorContainer->ActiveSelf());
  Seconds(0.25);
  EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
  Seconds(0.3);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "between at 1.000000");
  Seconds(0.2);
  EXPECT_GT(Alpha(), 0.2f);  // fading out
  EXPECT_LT(Alpha(), 0.8f);
  Seconds(0.3);
  EXPECT_EQ(log.back(), "done " + std::to_string(static_cast<int>(Status::EndReached)));
  EXPECT_FALSE(FullScreenTransition::IsActive());
  EXPECT_FALSE(transition->_colorContainer->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(FullScreenTransitionTest, FadesRunWhileTheGameIsPaused) {
  // At scale 0 game time stands still, so a fade that relied on it would never get to its end.
  Engine::Time::SetTimeScale(0);
  bool shown = false;
  FullScreenTransition::ShowLoader(0.4f, [&](Status s) { shown = s == Status::EndReached; });
  EXPECT_TRUE(transition->_loadingContainer->ActiveSelf());
  EXPECT_TRUE(transition->_loadingRing->IsAnimating());
  Seconds(0.5);
  EXPECT_TRUE(shown);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_EQ(transition->_loadingText->Text(), "Loading…");  // localised once it first showed
  bool hidden = false;
  FullScreenTransition::HideLoader(0.4f, [&](Status) { hidden = true; });
  Seconds(0.5);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(FullScreenTransition::IsActive());
  EXPECT_FALSE(transition->_loadingRing->IsAnimating());
  // The time scale is global and has to be set back, or later tests would run paused.
  Engine::Time::SetTimeScale(1);
}

TEST_F(FullScreenTransitionTest, ANewOperationStopsTheRunningFadeFirst) {
  std::vector<Status> first;
  FullScreenTransition::ShowColor({0, 0, 0, 1}, 1, [&](Status s) { first.push_back(s); });
  Seconds(0.2);
  FullScreenTransition::ShowLoader(0.3f);
  // No frame runs after ShowLoader, so the callback must have been called during that call.
  EXPECT_EQ(first, std::vector<Status>{Status::Killed});
  EXPECT_TRUE(transition->_loadingContainer->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(), 0);  // the new fade starts from nothing

  // A colour transition stopped during its fade-in runs its action, then ends at once, Killed,
  // with the overlay reset before the next operation shows itself.
  std::vector<std::string> steps;
  FullScreenTransition::DoColorTransition(
      1, [&] { steps.push_back("between"); },
      [&](Status s) { steps.push_back(s == Status::Killed ? "killed" : "other"); });
  // 0.2 seconds are still inside the first half, so the action has not yet run by itself when the
  // next call stops the transition.
  Seconds(0.2);
  FullScreenTransition::ShowColor({1, 0, 0, 1}, 0.2f);
  EXPECT_EQ(steps, (std::vector<std::string>{"between", "killed"}));
  // The overlay is active for the new red colour; the stopped transition has already reported its
  // end.
  EXPECT_TRUE(FullScreenTransition::IsActive());
  EXPECT_FALSE(transition->_loadingContainer->ActiveSelf());
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_EQ(transition->_colorImage->Color(), (Engine::Color{1, 0, 0, 1}));
}

}  // namespace
