#pragma once
// GraphicRaycaster: finds the graphics of the canvas on its object under a pointer. A graphic
// is hit when it is a raycast target, enabled on an active object, the point lies in its
// rectangle (with its raycast padding) and inside every enabled RectMask2D above it up to
// its canvas, and no canvas group above it stops raycasts. Graphics under a nested enabled
// canvas belong to that canvas (and its own raycaster).
//
// Points map through the canvas's event camera as the canvas is drawn: a graphic's rectangle
// is met by the camera's ray, masks by the screen rectangle they clip to. A world-space
// canvas without a camera is hit nowhere.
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
  void PushMask(const RectMask2D& mask);

  // During a raycast.
  Canvas* canvas_ = nullptr;
  const Camera* camera_ = nullptr;
  Matrix4x4 worldToScreen_;
  // The screen clip rectangles of the masks above the visited object, each intersected with
  // the ones above it.
  std::vector<Rect> clips_;
};

}  // namespace Engine::UI
