/*
 * Gives pointer tests a known screen, a canvas to build on and a way to touch it, plus components
 * that write down what reaches them. A test makes a root canvas, hangs rects or images under it
 * and calls Press, Move or Release, which hand the input over and then run a frame, so the result
 * can be checked as soon as the call returns. RecordingHandler and DragRecorder append strings to
 * an EventLog that the test passes in, so one list shows the order of events across several
 * objects.
 */
#pragma once
// Shared set-up of the UI toolkit's tests: a 400 x 800 pixel screen at scale 2 (a root canvas
// of 200 x 400 units) and helpers to build UI objects and to touch the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_test.h"

namespace Testing {

// The constructor sets resolution and scale on the shared current device before a test body runs,
// since RootCanvas reads the scale from there.
class UITest : public EngineTest {
 protected:
  UITest() {
    Engine::Device::Current().SetResolution(400, 800);
    Engine::Device::Current().SetScaleFactor(2);
  }

  // A root canvas with a constant-pixel-size scaler at the device scale and a raycaster.
  Engine::UI::Canvas& RootCanvas(const std::string& name = "Canvas") {
    Engine::GameObject& go = Engine::UI::CreateUIObject(name);
    auto& canvas = go.AddComponent<Engine::UI::Canvas>();
    // Px multiplies by a fixed 2, so it matches the canvas only while the device factor read here
    // is the constructor's 2.
    go.AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(Engine::Device::Current().ScaleFactor());
    go.AddComponent<Engine::UI::GraphicRaycaster>();
    return canvas;
  }

  // A child rect anchored at the parent's centre.
  Engine::UI::RectTransform& MakeRect(Engine::Transform& parent, const std::string& name, Engine::Vector2 size,
                                  Engine::Vector2 anchored = {}) {
    // No anchors are set here: the centring comes from what a new UI object starts with. Under the
    // root canvas, an anchored position of {} therefore lies at Px(100, 200), pixel (200, 400).
    Engine::GameObject& go = Engine::UI::CreateUIObject(name, &parent);
    auto& rect = Engine::UI::RequireRectTransform(go);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchored);
    return rect;
  }

  Engine::UI::Image& ImageAt(Engine::Transform& parent, const std::string& name, Engine::Vector2 size,
                             Engine::Vector2 anchored = {}) {
    // The rect has its size and position before the image is added, so no frame runs with a
    // half-placed image.
    return MakeRect(parent, name, size, anchored).GetGameObject().AddComponent<Engine::UI::Image>();
  }

  // Screen pixels of a canvas point (canvas units from the screen's bottom-left corner).
  static Engine::Vector2 Px(float x, float y) { return {x * 2, y * 2}; }

  // The source number tells one finger from another; pass different numbers to hold several down
  // at once.
  void Press(Engine::Vector2 pixels, std::int64_t source = 1) {
    Engine::Input::Current().Press(source, pixels);
    Frame();
  }
  void Move(Engine::Vector2 pixels, std::int64_t source = 1) {
    Engine::Input::Current().Move(source, pixels);
    Frame();
  }
  void Release(Engine::Vector2 pixels, std::int64_t source = 1) {
    Engine::Input::Current().Release(source, pixels);
    Frame();
  }
  // Press and release each run a frame, so a tap takes two frames and its down and up never share
  // one.
  void Tap(Engine::Vector2 pixels, std::int64_t source = 1) {
    Press(pixels, source);
    Release(pixels, source);
  }
};

// Records the pointer events that reach its object, as "Kind:name" or "Kind:name:id".
class EventLog {
 public:
  void Add(std::string entry) { entries.push_back(std::move(entry)); }
  std::vector<std::string> entries;
};

// Implements none of the drag interfaces, so drags are recorded just where a DragRecorder is added
// too.
class RecordingHandler : public Engine::Component,
                         public Engine::UI::IPointerDownHandler,
                         public Engine::UI::IPointerUpHandler,
                         public Engine::UI::IPointerClickHandler,
                         public Engine::UI::IPointerEnterHandler,
                         public Engine::UI::IPointerExitHandler {
 public:
  // The log is kept by reference and has to outlive the component.
  explicit RecordingHandler(EventLog& log, bool withIds = false) : log_(log), withIds_(withIds) {}
  void OnPointerDown(Engine::UI::PointerEventData& e) override { Record("Down", e); }
  // The flag is read while the up event is delivered, so the entry tells a release that ends a
  // drag from a plain one.
  void OnPointerUp(Engine::UI::PointerEventData& e) override { Record(e.dragging ? "UpDragging" : "Up", e); }
  void OnPointerClick(Engine::UI::PointerEventData& e) override { Record("Click", e); }
  void OnPointerEnter(Engine::UI::PointerEventData& e) override { Record("Enter", e); }
  void OnPointerExit(Engine::UI::PointerEventData& e) override { Record("Exit", e); }

 private:
  // For an object "A" and pointerId 3 a press gives "Down:A", or "Down:A:3" with ids.
  void Record(const char* kind, const Engine::UI::PointerEventData& e) {
    std::string entry = std::string(kind) + ":" + Name();
    if (withIds_) entry += ":" + std::to_string(e.pointerId);
    log_.Add(entry);
  }
  EventLog& log_;
  bool withIds_;
};

class DragRecorder : public Engine::Component,
                     public Engine::UI::IInitializePotentialDragHandler,
                     public Engine::UI::IBeginDragHandler,
                     public Engine::UI::IDragHandler,
                     public Engine::UI::IEndDragHandler {
 public:
  explicit DragRecorder(EventLog& log) : log_(log) {}
  void OnInitializePotentialDrag(Engine::UI::PointerEventData&) override { log_.Add("PotentialDrag:" + Name()); }
  void OnBeginDrag(Engine::UI::PointerEventData&) override { log_.Add("BeginDrag:" + Name()); }
  void OnDrag(Engine::UI::PointerEventData& e) override {
    // The cast drops the fraction towards zero, so a delta.x of 7.9 is logged as 7 and -7.9 as -7.
    // Vertical movement is not recorded.
    log_.Add("Drag:" + Name() + ":" + std::to_string(static_cast<int>(e.delta.x)));
  }
  void OnEndDrag(Engine::UI::PointerEventData&) override { log_.Add("EndDrag:" + Name()); }

 private:
  EventLog& log_;
};

}  // namespace Testing
