#pragma once
// GraphicRaycaster: finds the graphics of the canvas on its object under a pointer. A graphic
// is hit when it is a raycast target, enabled on an active object, the point lies in its
// rectangle (with its raycast padding) and inside every enabled RectMask2D above it up to
// its canvas, and no canvas group above it stops raycasts. Graphics under a nested enabled
// canvas belong to that canvas (and its own raycaster).
#include <vector>

#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine::UI {

class Canvas;
class RectMask2D;

class GraphicRaycaster : public UIBehaviour {
 public:
  // Appends the hits (in no particular order; the event system sorts them).
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  const Camera* EventCamera() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Visit(Transform& t, const Transform& canvasTransform, bool blocksAbove, Vector2 point,
             std::vector<RaycastResult>& results);
  Canvas* canvas_ = nullptr;  // during a raycast
  std::vector<const RectMask2D*> masks_;
};

}  // namespace Engine::UI
