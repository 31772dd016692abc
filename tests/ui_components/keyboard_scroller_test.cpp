// Keyboard scrolling on a phone: the simulated soft keyboard covers the lower 40% of the
// screen while a text box is edited, and the form's content moves the box above it and back.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/soft_keyboard.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "tests/ui_components/component_test.h"
#include "ui_components/forms/keyboard_scroller.h"
#include "ui_components/forms/velmo_text_box.h"

namespace {

using namespace Velmo::Components;

// A form's content on the phone profile: two text boxes, 40 and 600 units from its top.
class FormContentTest : public Testing::ComponentTest {
 protected:
  FormContentTest() {
    // The phone profile: 1080 x 2340 pixels at scale 3 (360 x 780 units).
    Engine::Device::Current().SetResolution(1080, 2340);
    Engine::Device::Current().SetScaleFactor(3);
    canvas.GetGameObject().GetComponent<Engine::UI::CanvasScaler>()->SetScaleFactor(3);
    content = &MakeRect(canvas.GetTransform(), "Content", {360, 780});
    for (float top : {40.0f, 600.0f}) {
      auto& box = FormField::TextField("registration", "");
      box.RectFrame().SetParent(content, false);
      auto& rect = box.RectFrame();
      rect.SetAnchorMin({0.5f, 1});
      rect.SetAnchorMax({0.5f, 1});
      rect.SetPivot({0.5f, 1});
      rect.SetSizeDelta({300, 80});
      rect.SetAnchoredPosition({0, -top});
      box.SetRenderingCanvas(&canvas);
      box.SetLayout();
      boxes.push_back(&box);
    }
  }
  float ContentY() const { return content->LocalPosition().y; }
  void Select(VelmoTextBox& box) { box.Input().ActivateInputField(); }
  void EndEdit() { Engine::UI::EventSystem::Current().SetSelectedGameObject(nullptr); }

  Velmo::UI::RectFrame* content = nullptr;
  std::vector<ClassicVelmoTextBox*> boxes;
};

class KeyboardScrollerTest : public FormContentTest {
 protected:
  KeyboardScrollerTest() {
    scroller = &content->GetGameObject().AddComponent<KeyboardScroller>();
    for (auto* box : boxes) scroller->AddInputField(*box);
    Frame();
  }
  static float BottomFromScreenBottom(VelmoTextBox& box) {
    return Velmo::UI::RectExtensions::GetWorldRect(box.RectFrame()).y / 3;
  }

  KeyboardScroller* scroller = nullptr;
};

TEST_F(KeyboardScrollerTest, LowestFieldMovesAboveTheKeyboardAndBackWhenEditingEnds) {
  VelmoTextBox& lowest = *boxes[1];
  const float restingBottom = BottomFromScreenBottom(lowest);
  Select(lowest);
  EXPECT_TRUE(Engine::SoftKeyboard::Visible());
  EXPECT_EQ(KeyboardScroller::GetKeyboardHeight(), 312);  // 40% of 2340 px at scale 3
  EXPECT_TRUE(scroller->isKeyboardOpenedOnce);
  Frames(8);  // the wait's measure, then a move of 0.2 s half done
  const float midway = ContentY();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 312 - restingBottom);
  Frames(3, 0.1);
  EXPECT_NEAR(ContentY(), 312 - restingBottom, 1e-3);
  EXPECT_NEAR(BottomFromScreenBottom(lowest), 312, 1e-3) << "the box's bottom stands on the keyboard's top";

  // Editing the other box starts a new move from here: that box is above the keyboard already.
  Select(*boxes[0]);
  Frames(6, 0.1);
  EXPECT_NEAR(ContentY(), 0, 1e-3);
  Select(lowest);
  Frames(6, 0.1);
  EXPECT_NEAR(ContentY(), 312 - restingBottom, 1e-3);

  EndEdit();
  EXPECT_FALSE(Engine::SoftKeyboard::Visible());
  Frames(6, 0.1);
  EXPECT_NEAR(ContentY(), 0, 1e-3);
}

TEST_F(KeyboardScrollerTest, MovesStandStillWhileGameTimeIsPaused) {
  Select(*boxes[1]);
  Engine::Time::SetTimeScale(0);
  Frames(10, 0.1);
  EXPECT_NEAR(ContentY(), 0, 1e-3);
  Engine::Time::SetTimeScale(1);
  Frames(6, 0.1);
  EXPECT_GT(ContentY(), 100);
}

TEST_F(KeyboardScrollerTest, WithoutAKeyboardTheContentStaysAtRest) {
  Engine::SoftKeyboard::SetSupported(false);
  scroller->GetTransform().SetLocalPosition({0, 50, 0});
  Select(*boxes[1]);
  EXPECT_FALSE(Engine::SoftKeyboard::Visible());
  EXPECT_NEAR(ContentY(), 0, 1e-3) << "put at 0 at once";
  EXPECT_EQ(KeyboardScroller::GetKeyboardHeight(), 0);
}

TEST_F(KeyboardScrollerTest, EndingAnotherBoxsEditLeavesTheContentWhereItIs) {
  Select(*boxes[1]);
  Frames(8, 0.1);
  const float up = ContentY();
  ASSERT_GT(up, 0);
  // An edit end heard from a box that did not start the move.
  boxes[0]->Input().onEndEdit.Invoke("");
  Frames(6, 0.1);
  EXPECT_NEAR(ContentY(), up, 1e-3);
}

// The older variant moves the content by how far the box's bottom lies below the content's
// origin, in tweens named "ScrollKeyboardOn" and "ScrollKeyboardOff".
TEST_F(FormContentTest, TheTweenedVariantLiftsABoxBelowTheLimitAndDropsItForItsOpenerOnly) {
  auto& scrolling = content->GetGameObject().AddComponent<KeyboardScrolling>();
  for (auto* box : boxes) scrolling.AddInputField(*box);
  Frame();
  auto belowOrigin = [&](VelmoTextBox& box) {
    return content->Position().y - (box.GetTransform().Position().y - box.RectFrame().GetRect().height);
  };
  ASSERT_LT(belowOrigin(*boxes[0]), 0) << "the upper box stands above the limit";
  const float lift = belowOrigin(*boxes[1]);
  ASSERT_GT(lift, 0);

  Select(*boxes[0]);
  Frames(5, 0.1);
  EXPECT_NEAR(ContentY(), 0, 1e-3) << "nothing to lift";
  EXPECT_EQ(scrolling.lastOpener.Get(), boxes[0]);

  Select(*boxes[1]);
  EXPECT_TRUE(Engine::Tweening::IsTweening(Engine::TweenId("ScrollKeyboardOn")));
  Frames(5, 0.1);
  EXPECT_NEAR(ContentY(), lift, 1e-2);

  scrolling.ScrollKeyboardOff(*boxes[0]);
  EXPECT_FALSE(Engine::Tweening::IsTweening(Engine::TweenId("ScrollKeyboardOff"))) << "not the opener";
  EndEdit();
  Frames(5, 0.1);
  EXPECT_NEAR(ContentY(), 0, 1e-3);
  EXPECT_EQ(scrolling.lastOpener.Get(), boxes[1]) << "the opener is kept";
}

}  // namespace
