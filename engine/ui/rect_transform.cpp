#include "engine/ui/rect_transform.h"

namespace Engine::UI {

// A change of the rectangle moves the element on screen like a change of its pose.
void RectTransform::SetAnchorMin(Vector2 anchor) {
  anchorMin_ = anchor;
  SetHasChanged(true);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  anchorMax_ = anchor;
  SetHasChanged(true);
}

void RectTransform::SetPivot(Vector2 pivot) {
  pivot_ = pivot;
  SetHasChanged(true);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  anchoredPosition_ = position;
  SetHasChanged(true);
}

void RectTransform::SetSizeDelta(Vector2 size) {
  sizeDelta_ = size;
  SetHasChanged(true);
}

}  // namespace Engine::UI
