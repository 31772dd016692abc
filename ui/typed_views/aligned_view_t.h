#pragma once
// AlignedViewT: a typed view that sizes one element inside a padded area, up to a largest size
// (keeping its ratio when asked), aligns it there, and may fit its own height to it. The
// template supplies the padding container (inside the view) and the element container (inside
// the padding container); a subclass lays its element out in SetLayout_Element.
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/typed_views/alignment.h"
#include "ui/typed_views/alignment_names.h"
#include "ui/typed_views/view_t.h"

namespace Velmo::UI {

class ParamViewAlignedViewT : public ParamView {
 public:
  UIUtils::Alignment Alignment = UIUtils::Alignment::Center;
  Engine::Vector2 MaxSize;
  bool PreserveRatio = false;
  bool AdaptHeightToContent = false;

  void Read(const Engine::AssetReader& r) override {
    ReadAlignedViewT(r);
    r.RejectUnread();
  }

 protected:
  void ReadAlignedViewT(const Engine::AssetReader& r);
};

namespace AlignedViewTDetail {
// Steps 1 to 2 and 4 to 6 of the layout, around the subclass's element layout.
void LayOut(UIView& view, const ParamViewAlignedViewT& params, RectFrame& paddingContainer, RectFrame& elementContainer,
            const std::function<void()>& layoutElement);
}  // namespace AlignedViewTDetail

template <class P, class D, class I>
class AlignedViewT : public ViewTDyn<P, D, I> {
  static_assert(std::is_base_of_v<ParamViewAlignedViewT, P>);

 public:
  void Init() override { UIView::Init(); }
  void SetLayout() override {
    const P* params = this->Params();
    if (params && _paddingContainer && _elementContainer)
      AlignedViewTDetail::LayOut(*this, *params, *_paddingContainer, *_elementContainer, [this] { SetLayout_Element(); });
    UIView::SetLayout();
  }
  virtual void SetLayout_Element() = 0;
  // The element container's rectangle in world space.
  Engine::Rect GetFocusRect() const;

  Engine::Ref<RectFrame> _paddingContainer;
  Engine::Ref<RectFrame> _elementContainer;
};

}  // namespace Velmo::UI

#include "ui/layout/rect_extensions.h"

template <class P, class D, class I>
Engine::Rect Velmo::UI::AlignedViewT<P, D, I>::GetFocusRect() const {
  return _elementContainer ? RectExtensions::GetWorldRect(*_elementContainer) : Engine::Rect{};
}
