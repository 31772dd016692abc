#pragma once
// Fitting one UI rectangle into another by its aspect ratio: covering the destination (the
// rectangle overflows on one axis) or fitting inside it (it leaves room on one axis), then
// lining it up with the destination's edges or centre. Both rectangles are expected to share
// a centre (siblings anchored alike, or the rectangle centred in the destination).
#include "engine/ui/image.h"
#include "ui/layout/rect_frame.h"
#include "ui/typed_views/alignment.h"

namespace Velmo::UI::UIUtils {

enum class AdaptMode { Cover = 0, FitInside = 1 };

// Ratios are width / height; a ratio of exactly 0 is read from the rectangle itself.
void AdaptRtToRt(RectFrame& rtToAdapt, const RectFrame& destination, AdaptMode mode, float rtToAdaptRatio = 0,
                 float destinationRatio = 0, Alignment alignment = Alignment::Center);
// Adapts the image's own rectangle; its ratio of 0 is its sprite texture's (the rectangle's
// own without a sprite).
void AdaptImageToRt(Engine::UI::Image& imageToAdapt, const RectFrame& destination, AdaptMode mode,
                    float imageToAdaptRatio = 0, float destinationRatio = 0, Alignment alignment = Alignment::Center);

// The common step once both ratios are known. A mode outside the two leaves the size, an
// alignment outside the nine the position.
void AdaptRtToRt_Internal(AdaptMode mode, Alignment alignment, RectFrame& rtToAdapt, const RectFrame& destination,
                          float rtToAdaptRatio, float destinationRatio);

}  // namespace Velmo::UI::UIUtils
