/*
 * Takes the four sides off an outer size to get the inner one, and writes that size, or the offset
 * the sides cause, to a frame.
 */
#include "ui/typed_views/padding.h"

#include "ui/layout/extensions.h"

namespace Velmo::UI::UIUtils {

float Padding::GetPaddedWidth(float outerWidth) const { return outerWidth - (Right() + Left()); }

float Padding::GetPaddedHeight(float outerHeight) const { return outerHeight - (Top() + Bottom()); }

Engine::Vector2 Padding::GetPaddedSize(float outerWidth, float outerHeight) const {
  return {GetPaddedWidth(outerWidth), GetPaddedHeight(outerHeight)};
}

void Padding::ApplyPaddingToSize(const RectFrame& rectReference, RectFrame& rectTarget) const {
  Extensions::SetSize(rectTarget, GetPaddedSize(Extensions::Size(rectReference)));
}

void Padding::ApplyPaddingToAnchoredPosition(RectFrame& rectFrame) const {
  const Engine::Vector3 position = rectFrame.LocalPosition();
  // Half the difference of opposite sides: left 30 and right 10 move the frame 10 to the right.
  rectFrame.SetLocalPosition({(Left() - Right()) * 0.5f, (Bottom() - Top()) * 0.5f, position.z});
}

}  // namespace Velmo::UI::UIUtils
