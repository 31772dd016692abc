/*
 * Checks how a button turns touches into events, a scale animation and a touch area that may be
 * larger than its picture. The tests place a button at the screen centre, feed in simulated
 * fingers and compare the recorded event names in order. The scale animation and the touch area
 * are linked, since the padding has to make up for the shrinking while a finger is down. Expected
 * scales come from the shared out-back curve, and times are set by the length of the simulated
 * frames.
 */
#include "ui/buttons/better_button.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "tests/ui/buttons/button_test.h"
#include "ui/buttons/pointer_event_data_extension.h"

namespace {

using ButtonTesting::Events;
using Engine::Vector2;
using Engine::Vector4;
using Velmo::UI::BetterButton;

class BetterButtonTest : public ButtonTesting::ButtonTest {
 protected:
  // The image is added first because it becomes the button's target graphic, whose padding and
  // transform the tests read. Recording starts before any input, so the event list is complete.
  BetterButton& MakeButton(Vector2 size) {
    Engine::UI::Image& image = ImageAt(canvas.GetTransform(), "Button", size);
    BetterButton& button = image.GetGameObject().AddComponent<BetterButton>();
    Record(button);
    return button;
  }
};

TEST_F(BetterButtonTest, TheTouchAreaGrowsToTheMinimumSize) {
  struct Case {
    Vector2 size, minimum;
    Vector4 padding;
  };
  // Negative padding enlarges the raycast area. An axis gets half of what it lacks on both sides:
  // 20 wide with a minimum of 100 gives -(100 - 20) / 2 = -40. An axis that is already large
  // enough gets 0, never a positive padding that would shrink it.
  const Case cases[] = {
      {{30, 30}, {50, 50}, {-10, -10, -10, -10}},
      {{80, 40}, {50, 50}, {0, -5, 0, -5}},
      {{80, 60}, {50, 50}, {0, 0, 0, 0}},
      {{20, 20}, {100, 40}, {-40, -10, -40, -10}},
  };
  for (const Case& c : cases) {
    BetterButton& button = MakeButton(c.size);
    button.SetMinimumTouchSize(c.minimum);
    EXPECT_EQ(button.TargetGraphic()->RaycastPadding(), c.padding) << c.size.x << "x" << c.size.y;
    EXPECT_EQ(button.MinimumTouchSize(), c.minimum);
  }
}

TEST_F(BetterButtonTest, ATouchInTheGrownAreaClicks) {
  MakeButton({30, 30});
  // The default minimum is 50, so a 30 wide button reaches 25 from its centre instead of 15. A tap
  // at 24 hits and one at 26 misses.
  Tap(centre + Px(24, 0));
  EXPECT_EQ(events, (Events{"Enter", "Down", "Up", "Click", "Exit"}));
  events.clear();
  Tap(centre + Px(0, 26));
  EXPECT_TRUE(events.empty());
}

TEST_F(BetterButtonTest, WhilePressedThePaddingKeepsTheTouchAreaOnScreen) {
  BetterButton& button = MakeButton({100, 40});
  Press(centre);
  const Vector4 padding = button.TargetGraphic()->RaycastPadding();
  // Padding is in the button's own units and shrinks with it, hence the division by 0.85. In x,
  // the 15 lost to scaling is 7.5 a side, or 8.82 before scaling: (100 + 2 * 8.82) * 0.85 = 100.
  // In y, the 5 for the minimum height is added: (40 + 2 * 9.41) * 0.85 = 50.
  const float x = -(100 * 0.15f / 2) / 0.85f, y = -(40 * 0.15f / 2 + 5) / 0.85f;
  EXPECT_FLOAT_EQ(padding.x, x);
  EXPECT_FLOAT_EQ(padding.y, y);
  EXPECT_FLOAT_EQ(padding.z, x);
  EXPECT_FLOAT_EQ(padding.w, y);
  Release(centre);
  EXPECT_EQ(button.TargetGraphic()->RaycastPadding(), (Vector4{0, -5, 0, -5}));

  // With the adjustment off, a press leaves the padding at its resting value, so the touch area
  // shrinks with the button.
  button.adjustPaddingOnScale = false;
  Press(centre);
  EXPECT_EQ(button.TargetGraphic()->RaycastPadding(), (Vector4{0, -5, 0, -5}));
}

TEST_F(BetterButtonTest, PressAndReleaseScaleWithAnOvershoot) {
  BetterButton& button = MakeButton({60, 60});
  Engine::Transform& rect = button.TargetGraphic()->GetTransform();
  Engine::Input::Current().Press(1, centre);
  Frame(0.05);  // half the press
  // The curve is about 1.088 at half time, so the scale dips to about 0.837, below its goal of
  // 0.85, before it settles there.
  EXPECT_NEAR(rect.LocalScale().x, 1 - 0.15f * ButtonTesting::OutBack(0.5f), 1e-5);
  EXPECT_LT(rect.LocalScale().x, 0.85f);
  EXPECT_FLOAT_EQ(rect.LocalScale().z, 1);
  Frame(0.05);
  EXPECT_NEAR(rect.LocalScale().x, 0.85f, 1e-6);
  EXPECT_NEAR(rect.LocalScale().y, 0.85f, 1e-6);

  Engine::Input::Current().Release(1, centre);
  Frame(0.1);  // half the release
  // The release takes 0.2 s, twice as long as the press, and overshoots to about 1.013 on the way
  // back to 1.
  EXPECT_NEAR(rect.LocalScale().x, 0.85f + 0.15f * ButtonTesting::OutBack(0.5f), 1e-5);
  EXPECT_GT(rect.LocalScale().x, 1);
  Frame(0.1);
  EXPECT_NEAR(rect.LocalScale().x, 1, 1e-6);
}

TEST_F(BetterButtonTest, AReleaseDuringThePressAnimationTakesOverFromWhereItIs) {
  BetterButton& button = MakeButton({60, 60});
  Engine::Transform& rect = button.TargetGraphic()->GetTransform();
  Engine::Input::Current().Press(1, centre);
  Frame(0.05);
  const float pressed = rect.LocalScale().x;
  Engine::Input::Current().Release(1, centre);
  Frame(0.1);
  // The release starts from the scale reached so far, about 0.837, and not from 0.85, so there is
  // no jump. It still takes its full 0.2 s, which makes 0.1 s the halfway point.
  EXPECT_NEAR(rect.LocalScale().x, pressed + (1 - pressed) * ButtonTesting::OutBack(0.5f), 1e-5);
  Frames(10);
  EXPECT_NEAR(rect.LocalScale().x, 1, 1e-6);
}

TEST_F(BetterButtonTest, WithoutScaleOnTouchNothingMoves) {
  Engine::GameObject& go = ImageAt(canvas.GetTransform(), "Button", {60, 60}).GetGameObject();
  // The object stays inactive while the flag is set, so the button first becomes active with
  // scaling already off.
  go.SetActive(false);
  BetterButton& button = go.AddComponent<BetterButton>();
  button.scaleOnTouch = false;
  go.SetActive(true);
  Record(button);
  Press(centre);
  Frames(10);
  EXPECT_EQ(go.GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
  EXPECT_EQ(events, (Events{"Enter", "Down"}));
}

TEST_F(BetterButtonTest, ReleasedOffTheButtonOrAfterADragTheClickIsCancelled) {
  MakeButton({60, 60});
  Press(centre);
  // A point 50 units out is beyond the touch area, which ends 30 from the centre. Exit therefore
  // comes before Up, while a release over the button puts Exit last.
  Move(centre + Px(50, 0));
  Release(centre + Px(50, 0));
  EXPECT_EQ(events, (Events{"Enter", "Down", "Exit", "Up", "Cancel"}));

  // A drag past the threshold (10 pixels) while still over the button: the release cancels.
  events.clear();
  Press(centre);
  Move(centre + Vector2{12, 0});
  Release(centre + Vector2{12, 0});
  EXPECT_EQ(events, (Events{"Enter", "Down", "Up", "Cancel", "Exit"}));
}

TEST_F(BetterButtonTest, ADragTakenByAParentCancelsAtOnce) {
  Testing::EventLog drags;
  // With a drag handler on the canvas, the drag passes to the parent as soon as it starts. The
  // button gets Up and Cancel during the move, and the later release adds just Exit.
  canvas.GetGameObject().AddComponent<Testing::DragRecorder>(drags);
  MakeButton({60, 60});
  Press(centre);
  Move(centre + Vector2{12, 0});
  EXPECT_EQ(events, (Events{"Enter", "Down", "Up", "Cancel"}));
  Release(centre + Vector2{12, 0});
  EXPECT_EQ(events, (Events{"Enter", "Down", "Up", "Cancel", "Exit"}));
}

TEST_F(BetterButtonTest, OnlyTheFirstFingerCounts) {
  BetterButton& button = MakeButton({60, 60});
  Press(centre, 1);
  Press(centre + Vector2{4, 4}, 2);  // the second finger: pointer id 1
  EXPECT_EQ(events, (Events{"Enter", "Down"}));
  EXPECT_EQ(button.clickState, BetterButton::ClickState::Down);
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "MultiTouch block this interaction for pointer id 1"));
  // The second finger's release is ignored like its press. If it were not, the button would go up
  // while the first finger still holds it.
  Release(centre + Vector2{4, 4}, 2);
  EXPECT_EQ(events, (Events{"Enter", "Down"}));
  EXPECT_EQ(button.clickState, BetterButton::ClickState::Down);
  Release(centre, 1);
  EXPECT_EQ(events, (Events{"Enter", "Down", "Up", "Click", "Exit"}));
}

TEST_F(BetterButtonTest, PointerIdsOfZeroAndBelowAreValid) {
  Engine::UI::PointerEventData data;
  for (int id : {0, -1, -2}) {
    data.pointerId = id;
    EXPECT_TRUE(Velmo::UI::PointerEventDataExtension::IsPointerTouchValid(data));
  }
  EXPECT_TRUE(log.Entries().empty());
  data.pointerId = 3;
  EXPECT_FALSE(Velmo::UI::PointerEventDataExtension::IsPointerTouchValid(data));
  EXPECT_EQ(log.Messages(Engine::LogType::Log), std::vector<std::string>{"MultiTouch block this interaction for pointer id 3"});
}

TEST_F(BetterButtonTest, ANonInteractableButtonIgnoresEverything) {
  BetterButton& button = MakeButton({60, 60});
  auto& group = button.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  // The group and the button each have a switch, and one of them being off is enough to block
  // input. The three taps cover group off, group off with the button explicitly on, and button off
  // with the group on.
  group.SetInteractable(false);
  Tap(centre);
  button.SetInteractable(true);
  Tap(centre);
  group.SetInteractable(true);
  button.SetInteractable(false);
  Tap(centre);
  EXPECT_TRUE(events.empty());
  // Even hovering goes unnoticed, so no Enter is left waiting for an Exit.
  EXPECT_EQ(button.hoverState, BetterButton::HoverState::Out);
  EXPECT_EQ(button.GetGameObject().GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
}

TEST_F(BetterButtonTest, AnEditorSetAnimatedRectIsTheOneThatScales) {
  Engine::GameObject& go = ImageAt(canvas.GetTransform(), "Button", {60, 60}).GetGameObject();
  Engine::UI::RectTransform& content = MakeRect(go.GetTransform(), "Content", {40, 40});
  go.SetActive(false);
  BetterButton& button = go.AddComponent<BetterButton>();
  // Set while the object is inactive, so that the button has its animated rect when it wakes. The
  // child then shrinks and the button's own transform stays at 1.
  button.animatedRectFrame = &content;
  go.SetActive(true);
  Press(centre);
  Frames(10);
  EXPECT_NEAR(content.LocalScale().x, 0.85f, 1e-6);
  EXPECT_EQ(go.GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
}

}  // namespace
