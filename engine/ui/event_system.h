#pragma once
// EventSystem: turns the touches of Engine::Input into pointer events on UI objects, once per
// frame at the start of the frame (right after input). Each touch is one pointer whose id is
// its finger id: the mouse and the first finger are 0, later fingers 1, 2, ...
//
// For every pointer, each frame:
//   - the raycast: every enabled GraphicRaycaster, hits sorted front first (sorting layer,
//     then sorting order, then hierarchy order); the first hit is the current target;
//   - press (touch began): exit and enter along the hierarchy, then PointerDown on the first
//     object from the target upwards that handles it (or, when none does, the one that would
//     handle the click), then InitializePotentialDrag on the object that handles drags;
//   - release (ended or cancelled): PointerUp on the pressed object, PointerClick when the
//     object under the pointer that handles clicks is the pressed one and no drag took the
//     press, EndDrag when dragging, then exit from every hovered object;
//   - otherwise: exit and enter when the target changed, and drags: once the pointer moved
//     `PixelDragThreshold` pixels from the press, `dragging` is set and the drag object (if
//     any) gets BeginDrag; a press object other than the drag object then gets PointerUp and
//     loses the press (so no click follows); the drag object gets Drag on every move.
// Enter and exit go to each object of the hierarchy that the pointer enters or leaves.
#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"

namespace Engine {
struct Touch;
}

namespace Engine::UI {

class GraphicRaycaster;

class EventSystem final : public Service {
 public:
  // FrameStart order: after Engine::Input (0).
  static constexpr int kFrameStartOrder = 10;

  EventSystem();
  ~EventSystem() override;
  static EventSystem& Current();
  static EventSystem* Find();

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Pixels a pressed pointer must move before it counts as dragging (10 by default).
  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels; }
  // Presses on the same object within this many seconds count up the click count.
  float ClickInterval() const { return clickInterval_; }

  // Every hit under the pointer's position through every enabled raycaster, front first. The
  // list is cleared first, so one list can be reused.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  // Front first: true when a draws over b.
  static bool DrawsInFront(const RaycastResult& a, const RaycastResult& b);

  // Whether the pointer (any pointer when -1) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The current data of a pointer that is down; null otherwise.
  const PointerEventData* GetPointerData(int pointerId) const;

  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Deselect on the old object, then Select on the new one (null selects nothing).
  void SetSelectedGameObject(GameObject* object);
  bool AlreadySelecting() const { return selecting_; }

  // A scroll-wheel step at a screen position, delivered at once to the first object from the
  // hit upwards that handles scrolls.
  void Scroll(Vector2 screenPosition, Vector2 scrollDelta);

  // Raycasters register while enabled.
  void RegisterRaycaster(GraphicRaycaster& raycaster);
  void UnregisterRaycaster(GraphicRaycaster& raycaster);

  // The FrameStart step (public for tests that drive touches by hand).
  void Process();

 private:
  PointerEventData& PointerFor(int id, bool& created);
  void ProcessTouch(const Touch& touch);
  void ProcessPress(PointerEventData& data, GameObject* target);
  void ProcessRelease(PointerEventData& data, GameObject* target);
  void ProcessMove(PointerEventData& data, GameObject* target);
  void ProcessDrag(PointerEventData& data);
  void HandleExitAndEnter(PointerEventData& data, GameObject* newTarget);
  void DeselectIfSelectionChanged(GameObject* target, BaseEventData& data);
  void ReleasePointersWithoutTouch();
  RaycastResult FirstHit(PointerEventData& data);

  Application::SystemId system_ = 0;
  bool enabled_ = true;
  int dragThreshold_ = 10;
  float clickInterval_ = 0.3f;
  std::vector<Ref<GraphicRaycaster>> raycasters_;
  std::vector<Ref<GraphicRaycaster>> raycastersScratch_;
  std::vector<std::unique_ptr<PointerEventData>> pointers_;
  std::vector<int> seen_;
  std::vector<RaycastResult> hits_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
};

}  // namespace Engine::UI
