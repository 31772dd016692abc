/*
 * Resizes a rectangle to cover a destination or fit inside it at a given ratio, then lines it up.
 * The two entry points settle the ratios and hand over to AdaptRtToRt_Internal, which sizes first
 * and positions second, because the offsets depend on the new size.
 */
#include "ui/typed_views/rect_adaptation.h"

#include "ui/layout/extensions.h"

namespace Velmo::UI::UIUtils {

namespace {

// Needs a height other than zero, as it divides by it.
float RatioOf(const RectFrame& rect) {
  const Engine::Vector2 size = Extensions::Size(rect);
  return size.x / size.y;
}

}  // namespace

void AdaptRtToRt(RectFrame& rtToAdapt, const RectFrame& destination, AdaptMode mode, float rtToAdaptRatio,
                 float destinationRatio, Alignment alignment) {
  if (rtToAdaptRatio == 0) rtToAdaptRatio = RatioOf(rtToAdapt);
  if (destinationRatio == 0) destinationRatio = RatioOf(destination);
  AdaptRtToRt_Internal(mode, alignment, rtToAdapt, destination, rtToAdaptRatio, destinationRatio);
}

void AdaptImageToRt(Engine::UI::Image& imageToAdapt, const RectFrame& destination, AdaptMode mode,
                    float imageToAdaptRatio, float destinationRatio, Alignment alignment) {
  RectFrame& rect = imageToAdapt.GetRectTransform();
  if (imageToAdaptRatio == 0) {
    const auto& sprite = imageToAdapt.GetSprite();
    const auto* texture = sprite ? sprite->GetTexture().get() : nullptr;
    // The texture's shape counts, not the rectangle's present one. The casts make this a float
    // division: 300 x 200 gives 1.5.
    imageToAdaptRatio = texture ? static_cast<float>(texture->Width()) / static_cast<float>(texture->Height())
                                : RatioOf(rect);
  }
  if (destinationRatio == 0) destinationRatio = RatioOf(destination);
  AdaptRtToRt_Internal(mode, alignment, rect, destination, imageToAdaptRatio, destinationRatio);
}

void AdaptRtToRt_Internal(AdaptMode mode, Alignment alignment, RectFrame& rtToAdapt, const RectFrame& destination,
                          float rtToAdaptRatio, float destinationRatio) {
  const float r = rtToAdaptRatio, R = destinationRatio;
  const Engine::Vector2 target = Extensions::Size(destination);
  const bool wider = r > R;
  // The height leads when a wider shape covers or a narrower one fits inside. For a destination of
  // 200 x 100 and r = 3, Cover gives 300 x 100 here, while FitInside takes the other branch and
  // gives 200 x 66.7.
  if ((mode == AdaptMode::Cover && wider) || (mode == AdaptMode::FitInside && !wider)) {
    Extensions::SetHeight(rtToAdapt, target.y);
    Extensions::SetWidth(rtToAdapt, Extensions::Height(rtToAdapt) * r);
  } else if (mode == AdaptMode::Cover || mode == AdaptMode::FitInside) {
    Extensions::SetWidth(rtToAdapt, target.x);
    Extensions::SetHeight(rtToAdapt, Extensions::Width(rtToAdapt) / r);
  }

  const Engine::Vector2 size = Extensions::Size(rtToAdapt);
  // Half the excess on each axis, negative when the rectangle is smaller. A width of 300 against
  // 200 gives dx = 50, and Left moves the centre 50 to the right so that the left edges meet.
  const float dx = (size.x - target.x) * 0.5f, dy = (size.y - target.y) * 0.5f;
  Engine::Vector2 position;
  switch (alignment) {
    case Alignment::Center: position = {0, 0}; break;
    case Alignment::Left: position = {dx, 0}; break;
    case Alignment::Right: position = {-dx, 0}; break;
    case Alignment::Top: position = {0, -dy}; break;
    case Alignment::Bottom: position = {0, dy}; break;
    case Alignment::TopLeft: position = {dx, -dy}; break;
    case Alignment::TopRight: position = {-dx, -dy}; break;
    case Alignment::BottomLeft: position = {dx, dy}; break;
    case Alignment::BottomRight: position = {-dx, dy}; break;
    default: return;
  }
  rtToAdapt.SetAnchoredPosition(position);
}

}  // namespace Velmo::UI::UIUtils
