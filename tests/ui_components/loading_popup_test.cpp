// The loading popup: its message layout for each button layout, its fitting to the safe area,
// its place on the topmost layer, the pause it takes and gives back, the retry loop on real
// time, and the ring's steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/render/sorting_layers.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/ui_components/component_test.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui_components/popups/loading_popup.h"

namespace {

using namespace Velmo::Components;
using Velmo::UI::Extensions;
using Velmo::Utility::DeviceUtility;

// Every test starts from a newly created popup, reached through the static Instance(). The tests
// drive it both through the static calls a game would use and through its own members, such as
// OnClick1 and SetLayout_Message.
class LoadingPopupTest : public Testing::ComponentTest {
 protected:
  LoadingPopupTest() {
    LoadingPopup::CreateInstance(canvas.GetTransform(), Velmo::UI::SortingLayerExtensions::GetTopLayer(), 5000);
    popup = LoadingPopup::Instance();
    Frame();  // the canvas takes the screen's size
  }
  float CardHeight() const { return Extensions::Height(*popup->_messagePopupContainer); }
  // The height the title wants at its present width, with 1e6 standing for unlimited height.
  // Wrapping depends on that width, so call this only after SetLayout_Message has set it.
  float TitleHeight() const {
    return popup->_messageTitle->GetPreferredValues(Extensions::Width(popup->_messageTitle->GetRectTransform()), 1e6f).y;
  }
  float TextHeight() const {
    return popup->_messageText->GetPreferredValues(Extensions::Width(popup->_messageText->GetRectTransform()), 1e6f).y;
  }
  // Real time passes at 60 frames a second while game time may stand still.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Not owned here: the pointer comes from LoadingPopup::Instance().
  LoadingPopup* popup = nullptr;
};

TEST_F(LoadingPopupTest, CreatedHiddenOnTheTopmostLayer) {
  // An ASSERT, because the lines below dereference the pointer.
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(LoadingPopup::IsActive());
  EXPECT_TRUE(popup->_canvas->OverrideSorting());
  EXPECT_EQ(popup->_canvas->SortingLayerID(), Engine::SortingLayers::TopLayer());
  EXPECT_EQ(popup->_canvas->SortingOrder(), 5000);
  EXPECT_FALSE(DeviceUtility::IsGamePaused());
}

// One popup is laid out four times in a row, so each layout must also undo the last one: a button
// shown or hidden by the previous case has to be set again.
TEST_F(LoadingPopupTest, MessageHeightCountsOnlyTheButtonRowsShown) {
  popup->_messageTitle->SetText("Video unavailable");
  popup->_messageText->SetText("No video is ready right now. Try again in a moment.");
  const LoadingPopup::MessageConfig& c = popup->_messageConfig;
  struct Case {
    LoadingPopup::ButtonTypes buttons;
    // The height the buttons add to the card, including the margin above them; zero without
    // buttons, since that margin then goes too.
    float rows;
    bool first, second;
  };
  // RetryCancel has to stay last: the label checks after the loop read the state it leaves behind.
  const Case cases[] = {
      {LoadingPopup::ButtonTypes::None, 0, false, false},
      {LoadingPopup::ButtonTypes::Ok, c.ButtonTopMargin + c.ButtonHeight, true, false},
      {LoadingPopup::ButtonTypes::Continue, c.ButtonTopMargin + c.ButtonHeight, true, false},
      {LoadingPopup::ButtonTypes::RetryCancel, c.ButtonTopMargin + 2 * c.ButtonHeight + c.ButtonSpaceBetween, true, true},
  };
  for (const Case& k : cases) {
    popup->SetLayout_Message(k.buttons);
    const float expected = c.TopMargin + TitleHeight() + c.TextTopMargin + TextHeight() + c.BottomMargin + k.rows;
    EXPECT_NEAR(CardHeight(), expected, 1e-3) << static_cast<int>(k.buttons);
    EXPECT_EQ(popup->_messageButton1Container->GetGameObject().ActiveSelf(), k.first);
    EXPECT_EQ(popup->_messageButton2Container->GetGameObject().ActiveSelf(), k.second);
  }
  EXPECT_EQ(popup->_messageButton1Text->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized("button.tryagain"));
  EXPECT_EQ(popup->_messageButton2Text->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized("cancel"));
  // The card is 80% of the safe width, at most 350.
  EXPECT_NEAR(Extensions::Width(*popup->_messagePopupContainer), 160, 1e-3);
}

// When the lengths add up to more than 90% of the safe height, one factor shrinks margins, texts
// and buttons alike, so the card keeps its proportions.
TEST_F(LoadingPopupTest, TooLongAMessageShrinksEveryLengthToTheSafeHeight) {
  // Insets of 40 px at the top and 60 px at the bottom: 20 and 30 units at scale 2.
  Engine::Device::Current().SetInsets({40, 60, 0, 0});
  std::string longText;
  for (int i = 0; i < 80; ++i) longText += "Please wait while the gems load. ";
  popup->_messageTitle->SetText("Loading");
  popup->_messageText->SetText(longText);
  popup->SetLayout_Message(LoadingPopup::ButtonTypes::RetryCancel);
  const float safeHeight = Extensions::Height(*popup->_messageSafeAreaContainer);
  EXPECT_NEAR(safeHeight, 400 - 20 - 30, 1e-3);
  const LoadingPopup::MessageConfig& c = popup->_messageConfig;
  const float total = c.TopMargin + TitleHeight() + c.TextTopMargin + TextHeight() + c.ButtonTopMargin +
                      2 * c.ButtonHeight + c.ButtonSpaceBetween + c.BottomMargin;
  // The card may be 350 * 0.9 = 315 units high. If the full-size lengths came to 630, d would be
  // 0.5 and a button would get half its configured height.
  const float d = safeHeight * 0.9f / total;
  // With a factor of 1 or more the message would fit and the checks below would prove nothing
  // about shrinking.
  ASSERT_LT(d, 1);
  EXPECT_NEAR(CardHeight(), safeHeight * 0.9f, 1e-2);
  EXPECT_NEAR(Extensions::Height(popup->_messageText->GetRectTransform()), TextHeight() * d, 1e-2);
  EXPECT_NEAR(Extensions::Height(*popup->_messageButton2Container), c.ButtonHeight * d, 1e-3);
  // Negative because the title hangs down from the card's top edge.
  EXPECT_NEAR(popup->_messageTitle->GetRectTransform().AnchoredPosition().y, -c.TopMargin * d, 1e-3);
  // The loader's square: 80% of the shorter safe side, at most 80; the ring 80% of it.
  popup->SetLayout_Loader();
  // The safe area is 200 by 350 units, so 80% of the shorter side is 160 and the cap of 80
  // decides; the ring is then 0.8 * 80 = 64.
  EXPECT_NEAR(Extensions::Width(*popup->_loaderSquareContainer), 80, 1e-3);
  EXPECT_NEAR(Extensions::Width(popup->_loadingRing->_imageCircle->GetRectTransform()), 64, 1e-3);
}

// A true result from the predicate means "ask again". It returns true, true, then false, so the
// message comes up three times and the third retry ends in success.
TEST_F(LoadingPopupTest, RetryLoopRunsOnRealTimeUntilThePredicateSaysDone) {
  int predicateCalls = 0, started = 0, succeeded = 0, canceled = 0;
  // Taken from the real-time clock, which goes on while the popup holds the game paused.
  double successAt = 0, lastClickAt = 0;
  LoadingPopup::ShowRetryCancelMessage(
      "No video", "Try again?", [&] { ++started; }, [&] { return ++predicateCalls < 3; },
      [&] {
        ++succeeded;
        successAt = Engine::Time::RealtimeSinceStartup();
      },
      [&] { ++canceled; });
  EXPECT_TRUE(LoadingPopup::IsActive());
  EXPECT_TRUE(DeviceUtility::IsGamePaused());
  for (int round = 0; round < 3; ++round) {
    Frame();
    // `started` still equals `round` here, as only the click made at rest in each earlier round
    // has counted.
    popup->OnClick1();  // during the slide-in: no action yet
    EXPECT_EQ(started, round);
    Seconds(0.5);
    EXPECT_NEAR(popup->_messagePopupContainer->AnchoredPosition().y, 0, 1e-3) << "at rest";
    lastClickAt = Engine::Time::RealtimeSinceStartup();
    popup->OnClick1();
    popup->OnClick1();  // a message answers one click
    EXPECT_EQ(started, round + 1);
    Seconds(1.0);
    EXPECT_TRUE(popup->_loaderContainer->GetGameObject().ActiveSelf()) << "the loader shows during the retry";
    EXPECT_TRUE(popup->_loadingRing->IsAnimating());
    EXPECT_TRUE(DeviceUtility::IsGamePaused());
    // Together with the second above this is 3.3 s after the click, just past the 3.2 s a retry
    // takes. The next round therefore begins while the message is sliding in again, and the last
    // one ends with the popup gone.
    Seconds(2.3);
  }
  EXPECT_EQ(predicateCalls, 3);
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(canceled, 0);
  EXPECT_NEAR(successAt - lastClickAt, 3.2, 0.1);
  EXPECT_FALSE(LoadingPopup::IsActive());
  EXPECT_FALSE(DeviceUtility::IsGamePaused());
}

TEST_F(LoadingPopupTest, CancelStopsTheRingAndResumesBeforeCallingBack) {
  // Starts as true so that a change to false shows two things at once: the callback has run, and
  // the game was already resumed when it did.
  bool pausedAtCancel = true;
  LoadingPopup::ShowRetryCancelMessage("No video", "Try again?", nullptr, [] { return false; }, nullptr,
                                       [&] { pausedAtCancel = DeviceUtility::IsGamePaused(); });
  Seconds(0.5);
  popup->OnClick2();
  EXPECT_FALSE(popup->_loadingRing->IsAnimating());
  Seconds(0.3);
  EXPECT_TRUE(pausedAtCancel) << "not yet called";
  Seconds(0.2);
  EXPECT_FALSE(pausedAtCancel);
  EXPECT_FALSE(LoadingPopup::IsActive());
}

// The popup gives back only a pause it took itself. If the game is already paused when it shows,
// PausedTheGame() stays false and hiding leaves the pause alone; the second half repeats this with
// a running game, where the popup takes the pause and releases it.
TEST_F(LoadingPopupTest, AGamePausedBySomeoneElseStaysPausedWhenThePopupHides) {
  DeviceUtility::PauseGame();
  LoadingPopup::ShowLoader(nullptr);
  Seconds(0.5);
  EXPECT_FALSE(popup->PausedTheGame());
  LoadingPopup::HideLoader(nullptr);
  Seconds(0.5);
  EXPECT_FALSE(LoadingPopup::IsActive());
  EXPECT_TRUE(DeviceUtility::IsGamePaused()) << "the other pause still holds";
  DeviceUtility::ResumeGame();

  LoadingPopup::ShowLoader(nullptr);
  // Checked without a frame in between: the pause is taken inside the ShowLoader call.
  EXPECT_TRUE(popup->PausedTheGame());
  Seconds(0.5);
  EXPECT_FLOAT_EQ(popup->_loaderCanvasGroup->Alpha(), 1);
  LoadingPopup::HideLoader(nullptr);
  Seconds(0.5);
  EXPECT_FALSE(DeviceUtility::IsGamePaused());
}

TEST_F(LoadingPopupTest, RingTurnsEveryPointSixSecondsOfRealTimeAtAnyFrameRate) {
  LoadingRing2& ring = *popup->_loadingRing;
  LoadingPopup::ShowLoader(nullptr);
  const auto angle = [&] { return ring._imageCircle->GetTransform().LocalRotation().EulerAngles().z; };
  Frame();
  for (double dt : {1.0 / 30, 1.0 / 120}) {
    // Adding 0.5 rounds to the nearest whole frame, as the cast alone would cut a product just
    // below 36 or 144 down by one.
    const float before = angle();
    Frames(static_cast<int>(1.2 / dt + 0.5), dt);
    // The ring's z angle falls as it turns, and adding 360 before fmod handles the wrap: from 30
    // to 300 gives 30 - 300 + 360 = 90. Two steps make 90 degrees, so one step is 45.
    EXPECT_NEAR(std::fmod(before - angle() + 360.0f, 360.0f), 90, 1e-2) << "two steps in 1.2 s at " << 1 / dt << " fps";
  }
  // Each cycle shows the next silhouette: 0.8 + 0.6 + 0.8 + 0.6 s.
  ring.StartAnimation();
  // 2.8 s is 168 frames; three more carry the ring past the change of silhouette instead of
  // stopping right on it.
  Frames(static_cast<int>(2.8 * 60 + 3));
  EXPECT_EQ(ring.CurrentShape(), 1);
  EXPECT_EQ(ring._imageGemShape->OverrideSprite(), ring._gemShapes[1]);
}

}  // namespace
