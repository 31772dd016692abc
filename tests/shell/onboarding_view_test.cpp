// Onboarding's steps: what each move shows, animates, sounds and reports, and the checks of the
// step list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "shell/onboarding/onboarding_view.h"
#include "tests/services/analytics_recorder.h"
#include "tests/browsing/browsing_screenshots.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Velmo::Sparvo::OnboardingView;
using Step = OnboardingView::StepConfig;
using Type = OnboardingView::StepType;
using Analytics = OnboardingView::AnalyticsStepId;

// Drives the onboarding view through short step lists written in each test and reads its texts,
// alphas, sounds and events after a number of frames. Show puts the view at step 0, a blank
// starting state in these lists, so the first AnimateToNextStep arrives at step 1. The delegate
// stands in for the view's owner: it counts dismissals and keeps each tutorial's quit callback, so
// the test decides when the game is left. The last two tests need no view: they check the
// conversion of analytics numbers and the reading of step lists from JSON.
struct Delegate : OnboardingView::IActionDelegate {
  int dismissed = 0;
  std::vector<std::function<void()>> tutorials;
  void OnDismissStepClick() override { ++dismissed; }
  void OnTutorialStepClick(std::function<void()> onQuit) override { tutorials.push_back(std::move(onQuit)); }
};

class OnboardingViewTest : public Testing::Browsing::BrowsingScreenshotTest {
 protected:
  // The built content: the logo gem draws on the catalogue's sparkle.
  OnboardingViewTest() : BrowsingScreenshotTest("en") { Engine::Paths::SetPackaged(Testing::BuiltPackagedDir()); }
  // The view with these steps, at step 0, on a root screen. Without term tables a key is its
  // own text; without the audio bundle every sound asked for is logged with its id.
  OnboardingView& Show(std::vector<Step> steps) {
    // Kept in the fixture, so the root screen lives as long as the view under it is being tested.
    root = Make("root");
    Velmo::UI::UIViewController::SetRootController(root);
    OnboardingView& view = Velmo::UI::UIFactory::Create<OnboardingView>(nullptr);
    view.RectFrame().SetParent(&root->MainView().GetTransform(), false);
    // The steps must be in place before SetToStep, which puts the view at the first of them.
    view.steps = std::move(steps);
    // The view gets a plain pointer; the delegate is a member of the fixture and so outlasts the
    // test's body.
    view.ActionDelegate = &delegate;
    view.SetToStep(0);
    view.SetLayout();
    return view;
  }
  // Counts messages that name the sound. The quotes around the id keep a longer id that contains
  // this one from matching. Messages add up over the test, so clear the log before the move to be
  // measured.
  int Sounds(const std::string& id) const {
    int n = 0;
    for (const std::string& m : log.Messages(Engine::LogType::Error)) n += m.find("\"" + id + "\"") != std::string::npos;
    return n;
  }
  static float Alpha(const Engine::UI::Graphic& g) { return g.Color().a; }

  std::shared_ptr<Testing::RecordingController> root;
  Delegate delegate;
};

TEST_F(OnboardingViewTest, EachMoveAnimatesOnlyWhatChangesAndTheButtonTakesTapsOnlyWithALabel) {
  OnboardingView& view = Show({
      {Type::Text, "", true, "", Analytics::None, false, 0},
      {Type::Text, "hello", true, "next", Analytics::VareHello, false, 0},
      {Type::Text, "hello", true, "play", Analytics::None, false, 0},
      {Type::Text, "bye", true, "", Analytics::None, false, 0},
      {Type::Text, "bye", true, "", Analytics::None, false, 0},
  });
  // Row i is the state after arriving at step i + 1. The sparkle goes with a change of text: "" to
  // "hello" gives 1, "hello" to "hello" gives 0. The button's sound goes with its appearing, not
  // with a new label: "next" to "play" gives 0.
  const struct Row {
    const char* what;
    std::string text, label;
    float textAlpha, buttonAlpha;
    bool interactable;
    int sparkles, buttonSounds;  // NextGemName, OblongAppearance
  } rows[] = {
      {"text and button appear", "hello", "next", 1, 1, true, 1, 1},
      {"the same text stays; the label cross-fades", "hello", "play", 1, 1, true, 0, 0},
      {"the text cross-fades; the button goes", "bye", "", 1, 0, false, 1, 0},
      {"nothing changes", "bye", "", 1, 0, false, 0, 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.what);
    // Cleared before the move, so the sound counts belong to this move alone.
    log.Clear();
    view.AnimateToNextStep();
    Frame();
    // Holds from the first frame, even for moves whose button is to be tappable at the end.
    EXPECT_FALSE(view.button->Interactable()) << "no taps during the fades";
    // With the frame above that makes 36 frames, 0.6 s at 60 a second, which outlasts the 0.5 s
    // fades.
    Frames(35);
    EXPECT_EQ(view.StepIndex(), static_cast<int>(i) + 1);
    EXPECT_EQ(view.text->Text(), row.text);
    EXPECT_FLOAT_EQ(Alpha(*view.text), row.textAlpha);
    EXPECT_FLOAT_EQ(Alpha(*view.transitionText), 0) << "the outgoing copy has faded";
    EXPECT_EQ(view.button->Text(), row.label);
    EXPECT_FLOAT_EQ(view.buttonCanvasGroup->Alpha(), row.buttonAlpha);
    // The faded button of the last two rows has an empty label and must refuse taps.
    EXPECT_EQ(view.button->Interactable(), row.interactable);
    EXPECT_EQ(Sounds("NextGemName"), row.sparkles);
    EXPECT_EQ(Sounds("OblongAppearance"), row.buttonSounds);
  }
}

TEST_F(OnboardingViewTest, AutomaticStepsMoveOnAfterTheirFadesOrAtOnceWhenNothingChanges) {
  OnboardingView& view = Show({
      {Type::Text, "", true, "", Analytics::None, false, 0},
      {Type::Text, "a", true, "", Analytics::None, true, 0},  // fades 0.5 s, then moves on
      {Type::Text, "a", true, "", Analytics::None, true, 1},  // no change: 1 s after arriving
      {Type::Dismiss},
  });
  view.AnimateToNextStep();
  Frames(25);  // 0.42 s
  EXPECT_EQ(view.StepIndex(), 1);
  // 31 frames in all, just past the 0.5 s fade, so the view has moved on by itself.
  Frames(6);  // 0.52 s
  EXPECT_EQ(view.StepIndex(), 2);
  // Now at 86 frames, 1.43 s. Step 2 was reached at about 0.5 s and waits 1 s, so the dismissal is
  // not due yet; the ten frames after this bring 1.6 s and pass it.
  Frames(55);
  EXPECT_EQ(delegate.dismissed, 0);
  Frames(10);
  EXPECT_EQ(delegate.dismissed, 1);
}

TEST_F(OnboardingViewTest, TheButtonReportsItsStepAndMovesOnAndATutorialStepComesBackThroughItsAction) {
  Testing::AnalyticsRecorder events;
  OnboardingView& view = Show({
      {Type::Text, "", true, "", Analytics::None, false, 0},
      {Type::Text, "hello", true, "next", Analytics::VareColorNow, false, 0},
      {Type::Tutorial},
      {Type::Text, "done", true, "ok", Analytics::None, false, 0},
  });
  view.AnimateToNextStep();
  // The fades must be over before the click, as the button takes no taps while they run.
  Frames(35);
  view.OnButtonClick();
  EXPECT_EQ(events.last["onboarding_step"]["onboarding_step_id"], "VareColorNow");
  // An assertion that stops the test, because the callback is taken from this list further down.
  ASSERT_EQ(delegate.tutorials.size(), 1u);
  EXPECT_EQ(view.StepIndex(), 1) << "the tutorial step changes nothing until the game is left";
  // Calling it plays the part of leaving the game: the index goes from 1 to 2, the tutorial step
  // itself, and the next move leads to "done".
  delegate.tutorials[0]();
  EXPECT_EQ(view.StepIndex(), 2);
  // Without this the event of the first click would still be there when the last click is checked
  // for silence.
  events.Clear();
  view.AnimateToNextStep();
  Frames(35);
  EXPECT_EQ(view.text->Text(), "done");
  view.OnButtonClick();  // a step without analytics reports nothing; past the end ends it all
  EXPECT_FALSE(events.Has("onboarding_step"));
  EXPECT_EQ(delegate.dismissed, 1);
}

TEST(OnboardingAnalyticsStepTest, OneToThreeMapOntoTheEventsStepsAndOthersAreRefused) {
  using Id = Velmo::Analytics::VelmoAnalyticsEvents::OnboardingStepId;
  EXPECT_EQ(OnboardingView::ConvertAnalyticsStepId(1), Id::VareHello);
  EXPECT_EQ(OnboardingView::ConvertAnalyticsStepId(2), Id::VareColorNow);
  EXPECT_EQ(OnboardingView::ConvertAnalyticsStepId(3), Id::VareLetsChoose);
  // The neighbours on both sides of the range and a negative number: nothing is clamped to the
  // nearest step.
  for (int id : {0, 4, -1}) EXPECT_THROW(OnboardingView::ConvertAnalyticsStepId(id), std::logic_error) << id;
}

TEST(OnboardingStepListTest, TheListMustEndWithDismissAndNameOnlyKnownTypesAndSteps) {
  // The key is the path of the entry that the error must name. Types and analytics steps may be
  // given by name or by number, within their range: 2 passes as the closing Dismiss, 3 is refused.
  // A missing list and an empty one both name "steps"; a wrong ending names the Type of the last
  // entry, here steps[1].Type.
  const struct {
    const char* json;
    const char* key;  // empty: accepted
  } cases[] = {
      {R"({"steps": [{"Type": "Text"}, {"Type": "Tutorial"}, {"Type": "Dismiss"}]})", ""},
      {R"({"steps": [{"Type": 0, "OnButtonClickAnalyticsEvent": 3}, {"Type": 2}]})", ""},
      {R"({"steps": []})", "steps"},
      {R"({})", "steps"},
      {R"({"steps": [{"Type": "Text"}, {"Type": "Tutorial"}]})", "steps[1].Type"},
      {R"({"steps": [{"Type": "Text", "OnButtonClickAnalyticsEvent": 4}, {"Type": "Dismiss"}]})",
       "steps[0].OnButtonClickAnalyticsEvent"},
      {R"({"steps": [{"Type": "Text", "OnButtonClickAnalyticsEvent": "VareBye"}, {"Type": "Dismiss"}]})",
       "steps[0].OnButtonClickAnalyticsEvent"},
      {R"({"steps": [{"Type": 3}, {"Type": "Dismiss"}]})", "steps[0].Type"},
      {R"({"steps": [{"Type": "Text", "AutoStepToNextDelay": -1}, {"Type": "Dismiss"}]})", "steps[0].AutoStepToNextDelay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const Engine::Json::Value document = Engine::Json::Parse(c.json);
    const Engine::AssetReader reader("Templates/OnboardingView", document);
    OnboardingView::TemplateParams params;
    // An empty string starts with its terminator, so this is the accepted case.
    if (!*c.key) {
      EXPECT_NO_THROW(params.Read(reader));
      continue;
    }
    try {
      params.Read(reader);
      // Reached only when Read returns without throwing. It records a failure and lets the other
      // cases run.
      ADD_FAILURE() << "accepted";
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(e.Key(), c.key) << e.what();
    }
  }
}

}  // namespace
