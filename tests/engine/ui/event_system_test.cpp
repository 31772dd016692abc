#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Vector2;
using Engine::UI::Canvas;
using Engine::UI::EventKind;
using Engine::UI::EventSystem;
using Engine::UI::PointerEventData;
using Strings = std::vector<std::string>;

class EventSystemTest : public Testing::UITest {
 protected:
  // Names of everything hit at a canvas point, front first.
  Strings HitsAt(float x, float y) {
    PointerEventData data;
    data.position = Px(x, y);
    EventSystem::Current().RaycastAll(data, hits);
    Strings names;
    for (const auto& h : hits) names.push_back(h.gameObject->Name());
    return names;
  }
  Canvas& CanvasOn(Engine::Transform* parent, const std::string& name, const char* layer, int order,
                   bool withRaycaster = true) {
    Engine::GameObject& go = Engine::UI::CreateUIObject(name, parent);
    auto& canvas = go.AddComponent<Canvas>();
    if (parent) {
      auto& rect = Engine::UI::RequireRectTransform(go);
      rect.SetAnchorMin({0, 0});
      rect.SetAnchorMax({1, 1});
      rect.SetSizeDelta({0, 0});
      canvas.SetOverrideSorting(true);
    } else {
      go.AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(2);
    }
    canvas.SetSortingLayerName(layer);
    canvas.SetSortingOrder(order);
    if (withRaycaster) go.AddComponent<Engine::UI::GraphicRaycaster>();
    return canvas;
  }
  std::vector<Engine::UI::RaycastResult> hits;
  Testing::EventLog log;
};

TEST_F(EventSystemTest, TheTopmostTargetWinsBySortingLayerThenOrderThenHierarchy) {
  // Every image covers the canvas centre (100, 200).
  Canvas& back = CanvasOn(nullptr, "back", "Default", 10);
  ImageAt(back.GetTransform(), "back.first", {50, 50});
  auto& second = ImageAt(back.GetTransform(), "back.second", {50, 50});
  ImageAt(second.GetTransform(), "back.second.child", {20, 20});
  Canvas& low = CanvasOn(nullptr, "low", "Default", 3);  // later in the hierarchy, lower order
  ImageAt(low.GetTransform(), "low.image", {50, 50});
  Canvas& ui = CanvasOn(nullptr, "ui", "UI", -5);  // a later layer beats any order
  ImageAt(ui.GetTransform(), "ui.image", {50, 50});
  // An overriding canvas nested in `back` at a lower order draws behind back's images.
  Canvas& nestedBehind = CanvasOn(&back.GetTransform(), "nested.behind", "Default", 5);
  ImageAt(nestedBehind.GetTransform(), "nested.behind.image", {50, 50});
  // A nested canvas that does not override draws inline, in hierarchy order.
  auto& inlineHolder = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("inline", &back.GetTransform()));
  inlineHolder.GetGameObject().AddComponent<Canvas>();
  inlineHolder.GetGameObject().AddComponent<Engine::UI::GraphicRaycaster>();
  ImageAt(inlineHolder, "inline.image", {50, 50});

  EXPECT_EQ(HitsAt(100, 200), (Strings{"ui.image", "inline.image", "back.second.child", "back.second", "back.first",
                                       "nested.behind.image", "low.image"}));
  // Ties between canvases on the same layer and order go by hierarchy.
  low.SetSortingOrder(10);
  EXPECT_EQ(HitsAt(100, 200)[1], "low.image");
  EXPECT_EQ(HitsAt(150, 350), (Strings{}));
}

TEST_F(EventSystemTest, GroupsMasksPaddingAndMissingRaycastersDecideWhatIsHit) {
  Canvas& canvas = CanvasOn(nullptr, "canvas", "Default", 0);
  ImageAt(canvas.GetTransform(), "floor", {200, 400});
  auto& panel = MakeRect(canvas.GetTransform(), "panel", {100, 100});
  auto& group = panel.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& button = ImageAt(panel, "button", {40, 40});
  auto& island = MakeRect(panel, "island", {100, 100});
  ImageAt(island, "island.image", {10, 10}, {30, 30});
  EXPECT_EQ(HitsAt(100, 200)[0], "button");

  group.SetBlocksRaycasts(false);
  EXPECT_EQ(HitsAt(100, 200)[0], "floor");
  EXPECT_EQ(HitsAt(130, 230)[0], "floor");
  // A group that ignores its parents takes raycasts again.
  auto& islandGroup = island.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  islandGroup.SetIgnoreParentGroups(true);
  EXPECT_EQ(HitsAt(130, 230)[0], "island.image");
  group.SetBlocksRaycasts(true);

  // Only inside the mask.
  auto& mask = panel.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  mask.SetPadding({0, 0, 25, 0});  // the right quarter of the panel is masked off
  EXPECT_EQ(HitsAt(130, 230)[0], "floor");
  mask.SetEnabled(false);
  EXPECT_EQ(HitsAt(130, 230)[0], "island.image");

  // A negative padding grows the hit area; a non-target is never hit.
  EXPECT_EQ(HitsAt(125, 200)[0], "floor");
  button.SetRaycastPadding({-10, -10, -10, -10});
  EXPECT_EQ(HitsAt(125, 200)[0], "button");
  button.SetRaycastTarget(false);
  EXPECT_EQ(HitsAt(100, 200)[0], "floor");

  // Graphics under a nested canvas are hit only through that canvas's own raycaster.
  auto& popup = MakeRect(canvas.GetTransform(), "popup", {200, 400});
  popup.GetGameObject().AddComponent<Canvas>().SetOverrideSorting(true);
  ImageAt(popup, "popup.image", {20, 20}, {-80, -180});
  EXPECT_EQ(HitsAt(20, 20)[0], "floor");
  popup.GetGameObject().AddComponent<Engine::UI::GraphicRaycaster>();
  EXPECT_EQ(HitsAt(20, 20)[0], "popup.image");
  // A group above a nested canvas still blocks it.
  canvas.GetGameObject().AddComponent<Engine::UI::CanvasGroup>().SetBlocksRaycasts(false);
  EXPECT_EQ(HitsAt(20, 20), (Strings{}));
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameHandler) {
  Canvas& canvas = CanvasOn(nullptr, "canvas", "Default", 0);
  auto& button = MakeRect(canvas.GetTransform(), "button", {40, 40});
  button.GetGameObject().AddComponent<Testing::RecordingHandler>(log);
  ImageAt(button, "label", {40, 40});  // hits land on the child; events go up to the handler

  Tap(Px(100, 200));
  EXPECT_EQ(log.entries, (Strings{"Enter:button", "Down:button", "Up:button", "Click:button", "Exit:button"}));

  log.entries.clear();
  Press(Px(100, 200));
  Move(Px(100, 300));  // off the button
  Release(Px(100, 300));
  EXPECT_EQ(log.entries, (Strings{"Enter:button", "Down:button", "Exit:button", "UpDragging:button"}));
}

TEST_F(EventSystemTest, DragsStartAtTheThresholdAndTakeThePressAway) {
  Canvas& canvas = CanvasOn(nullptr, "canvas", "Default", 0);
  auto& list = MakeRect(canvas.GetTransform(), "list", {200, 400});
  list.GetGameObject().AddComponent<Testing::DragRecorder>(log);
  ImageAt(list, "list.background", {200, 400});
  auto& cell = ImageAt(list, "cell", {100, 100});
  cell.GetGameObject().AddComponent<Testing::RecordingHandler>(log);

  Press({200, 400});
  EXPECT_EQ(log.entries, (Strings{"Enter:cell", "Down:cell", "PotentialDrag:list"}));
  log.entries.clear();
  Move({209, 400});  // 9 pixels: below the threshold of 10
  EXPECT_EQ(log.entries, (Strings{}));
  EXPECT_FALSE(EventSystem::Current().GetPointerData(0)->dragging);
  Move({210, 400});
  EXPECT_EQ(log.entries, (Strings{"BeginDrag:list", "UpDragging:cell", "Drag:list:1"}));
  log.entries.clear();
  Move({250, 400});
  Release({250, 400});
  EXPECT_EQ(log.entries, (Strings{"Drag:list:40", "EndDrag:list", "Exit:cell"}));

  // With no drag handler the pointer still counts as dragging past the threshold; the press
  // keeps its click, and the handler decides from the flag.
  log.entries.clear();
  list.GetGameObject().GetComponent<Testing::DragRecorder>()->SetEnabled(false);
  EventSystem::Current().SetPixelDragThreshold(30);
  Press({200, 400});
  Move({229, 400});
  Move({230, 400});
  Release({230, 400});
  EXPECT_EQ(log.entries, (Strings{"Enter:cell", "Down:cell", "UpDragging:cell", "Click:cell", "Exit:cell"}));
}

TEST_F(EventSystemTest, TheMouseAndTheFirstFingerAreZeroAndLaterFingersCountUp) {
  Canvas& canvas = CanvasOn(nullptr, "canvas", "Default", 0);
  auto& left = ImageAt(canvas.GetTransform(), "left", {100, 400}, {-50, 0});
  auto& right = ImageAt(canvas.GetTransform(), "right", {100, 400}, {50, 0});
  left.GetGameObject().AddComponent<Testing::RecordingHandler>(log, true);
  right.GetGameObject().AddComponent<Testing::RecordingHandler>(log, true);

  Engine::Input::Current().Press(Engine::Input::kMouse, Px(50, 200));
  Frame();
  Press(Px(150, 200), 7);  // a finger while the mouse is down
  EXPECT_EQ(log.entries, (Strings{"Enter:left:0", "Down:left:0", "Enter:right:1", "Down:right:1"}));
  log.entries.clear();
  Engine::Input::Current().Release(Engine::Input::kMouse, Px(50, 200));
  Frame();
  Frame();
  Tap(Px(50, 200), 8);  // the first id is free again
  EXPECT_EQ(log.entries, (Strings{"Up:left:0", "Click:left:0", "Exit:left:0", "Enter:left:0", "Down:left:0", "Up:left:0",
                                  "Click:left:0", "Exit:left:0"}));
}

TEST_F(EventSystemTest, EventsCanBeDeliveredToAGivenObjectAndThroughRunTimeTriggers) {
  Canvas& canvas = CanvasOn(nullptr, "canvas", "Default", 0);
  auto& frame = MakeRect(canvas.GetTransform(), "frame", {100, 100});
  auto& inner = ImageAt(frame, "inner", {100, 100});
  auto& trigger = frame.GetGameObject().AddComponent<Engine::UI::EventTrigger>();
  trigger.AddEntry(EventKind::PointerClick, [&](Engine::UI::BaseEventData&) { log.Add("trigger click"); });
  trigger.AddEntry(EventKind::PointerDown, [&](Engine::UI::BaseEventData& e) {
    log.Add("trigger down " + std::to_string(static_cast<PointerEventData&>(e).pointerId));
  });

  Tap(Px(100, 200));
  EXPECT_EQ(log.entries, (Strings{"trigger down 0", "trigger click"}));

  // The trigger handles every kind; the inner image none.
  EXPECT_EQ(Engine::UI::ExecuteEvents::GetEventHandler(&inner.GetGameObject(), EventKind::Scroll), &frame.GetGameObject());
  EXPECT_FALSE(Engine::UI::ExecuteEvents::CanHandleEvent(inner.GetGameObject(), EventKind::PointerClick));
  PointerEventData data;
  data.pointerId = 3;
  log.entries.clear();
  EXPECT_FALSE(Engine::UI::ExecuteEvents::Execute(&inner.GetGameObject(), data, EventKind::PointerDown));
  EXPECT_EQ(Engine::UI::ExecuteEvents::ExecuteHierarchy(&inner.GetGameObject(), data, EventKind::PointerDown),
            &frame.GetGameObject());
  EXPECT_EQ(log.entries, (Strings{"trigger down 3"}));

  // A disabled trigger hears nothing.
  trigger.SetEnabled(false);
  EXPECT_EQ(Engine::UI::ExecuteEvents::GetEventHandler(&inner.GetGameObject(), EventKind::PointerDown), nullptr);
}

TEST_F(EventSystemTest, ScrollStepsGoToTheHandlerAboveTheHit) {
  Canvas& canvas = CanvasOn(nullptr, "canvas", "Default", 0);
  auto& view = MakeRect(canvas.GetTransform(), "view", {100, 100});
  ImageAt(view, "content", {100, 100});
  Vector2 received;
  view.GetGameObject().AddComponent<Engine::UI::EventTrigger>().AddEntry(
      EventKind::Scroll, [&](Engine::UI::BaseEventData& e) { received = static_cast<PointerEventData&>(e).scrollDelta; });
  EventSystem::Current().Scroll(Px(100, 200), {0, -3});
  EXPECT_EQ(received, (Vector2{0, -3}));
}

}  // namespace
