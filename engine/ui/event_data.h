#pragma once
// The data the event system hands to event handlers.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class Canvas;
class GraphicRaycaster;

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  // A handler marks the event used; the event system does not look at it further.
  void Use() { used = true; }
  bool used = false;
  // The object the event system has selected when the event was made.
  Ref<GameObject> selectedObject;
};

// One hit of a raycast under a pointer.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<GraphicRaycaster> module;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector2 screenPosition;
  Vector3 worldPosition;
  // The canvas whose layer and order the hit draws with (ties between canvases).
  Ref<Canvas> sortingCanvas;
  bool IsValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
 public:
  // Touch finger ids: the first finger (and the mouse) is 0, further fingers 1, 2, ...
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // screen pixels, bottom-left origin
  Vector2 delta;          // since the last frame
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;

  Ref<GameObject> pointerEnter;     // the object the pointer is over
  Ref<GameObject> pointerPress;     // the object that received the press (or would get the click)
  Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
  Ref<GameObject> lastPress;        // the press object of the previous press
  Ref<GameObject> pointerDrag;      // the object that receives drags
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The objects (hit object and ancestors) that received enter and not yet exit.
  std::vector<Ref<GameObject>> hovered;

  bool eligibleForClick = false;
  int clickCount = 0;
  float clickTime = 0;
  // Set once the pressed pointer moved past the event system's drag threshold.
  bool dragging = false;
  bool useDragThreshold = true;

  const Camera* pressEventCamera = nullptr;
  const Camera* enterEventCamera = nullptr;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

}  // namespace Engine::UI
