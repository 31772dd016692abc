/*
 * Turns an alignment into one normalised point and uses it for both anchors and the pivot. The
 * static ApplyTo looks the point up and passes it to the member ApplyTo, which writes it to the
 * frame.
 */
#include "ui/typed_views/alignment.h"

namespace Velmo::UI::UIUtils {

AlignmentAnchorAndPivot AlignmentAnchorAndPivot::FromAlignment(Alignment alignment) {
  Engine::Vector2 point{0.5f, 0.5f};
  switch (alignment) {
    case Alignment::Left: point = {0, 0.5f}; break;
    case Alignment::Right: point = {1, 0.5f}; break;
    case Alignment::Top: point = {0.5f, 1}; break;
    case Alignment::Bottom: point = {0.5f, 0}; break;
    case Alignment::TopLeft: point = {0, 1}; break;
    case Alignment::TopRight: point = {1, 1}; break;
    case Alignment::BottomLeft: point = {0, 0}; break;
    case Alignment::BottomRight: point = {1, 0}; break;
    default: break;
  }
  return {point, point, point};
}

void AlignmentAnchorAndPivot::ApplyTo(RectFrame& rectFrame, Alignment alignment, bool dontSetAnchoredPosition) {
  FromAlignment(alignment).ApplyTo(rectFrame, dontSetAnchoredPosition);
}

void AlignmentAnchorAndPivot::ApplyTo(RectFrame& rectFrame, bool dontSetAnchoredPosition) const {
  rectFrame.SetAnchorMin(AnchorMin);
  rectFrame.SetAnchorMax(AnchorMax);
  rectFrame.SetPivot(Pivot);
  // With both anchors and the pivot on one point, a zero offset puts them together: for TopRight,
  // the frame's top right corner lies on its parent's.
  if (!dontSetAnchoredPosition) rectFrame.SetAnchoredPosition({0, 0});
}

}  // namespace Velmo::UI::UIUtils
