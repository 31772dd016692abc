/*
 * Reads the view's parameters and performs its layout from the outside in: padding first, then the
 * element container's size, the element itself, the optional height fit and last the alignment.
 */
#include "ui/typed_views/aligned_view_t.h"

#include <algorithm>

#include "ui/layout/extensions.h"

namespace Velmo::UI {

void ParamViewAlignedViewT::ReadAlignedViewT(const Engine::AssetReader& r) {
  // Leaves the check for unread fields to Read, so a subclass can read its own fields after these.
  ReadParamView(r);
  r.GetEnum("Alignment", Alignment, TryParseAlignment);
  r.Get("MaxSize", MaxSize);
  r.Get("PreserveRatio", PreserveRatio);
  r.Get("AdaptHeightToContent", AdaptHeightToContent);
}

void AlignedViewTDetail::LayOut(UIView& view, const ParamViewAlignedViewT& params, RectFrame& paddingContainer,
                                RectFrame& elementContainer, const std::function<void()>& layoutElement) {
  const UIUtils::Padding& padding = params.Padding;
  padding.ApplyPaddingToSize(view.RectFrame(), paddingContainer);

  const Engine::Vector2 area = Extensions::Size(paddingContainer);
  const Engine::Vector2 max = params.MaxSize;
  Engine::Vector2 size;
  if (params.PreserveRatio) {
    const float ratio = max.x / max.y;
    // The side that runs out first sets the size. With an area of 300 x 200 and a largest size of
    // 600 x 200, the ratio 3 exceeds 1.5, so the width becomes 300 and the height 100.
    if (ratio > area.x / area.y) {
      size.x = std::min(area.x, max.x);
      size.y = size.x / ratio;
    } else {
      size.y = std::min(area.y, max.y);
      size.x = ratio * size.y;
    }
  } else {
    size = {std::min(area.x, max.x), std::min(area.y, max.y)};
  }
  Extensions::SetSize(elementContainer, size);

  if (layoutElement) layoutElement();

  if (params.AdaptHeightToContent) {
    Extensions::SetHeight(view.RectFrame(), Extensions::Height(elementContainer) + padding.Top() + padding.Bottom());
    padding.ApplyPaddingToSize(view.RectFrame(), paddingContainer);
  }
  Extensions::MoveToTopMargin(paddingContainer, padding.Top());
  Extensions::MoveToLeftMargin(paddingContainer, padding.Left());
  UIUtils::AlignmentAnchorAndPivot::ApplyTo(elementContainer, params.Alignment);
}

}  // namespace Velmo::UI
