#pragma once
// How the shell's popups size their container: over the whole view on phones; on tablets a
// rounded card of width min(popupMaxWidth, min(view width, view height) x popupRelativeWidth)
// and height width x popupWidthHeightRatio, the main configuration's values for the view's
// type. PopupContainerOnPhoneView is a view that sizes its container that way.
#include <typeinfo>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

// The tablet card's size for a view of that type and size (scaled units).
Engine::Vector2 TabletPopupSize(const std::type_info& viewType, Engine::Vector2 viewSize);
// A popup's container over the whole view on phones, centred at the tablet card's size on
// tablets; returns the top and bottom margins of the safe area that the view's type keeps on
// phones (none on tablets).
std::pair<float, float> LayOutPopupContainer(UI::RectFrame& container, const std::type_info& viewType,
                                             Engine::Vector2 viewSize, bool tablet);

class PopupContainerOnPhoneView : public UI::UIView {
 public:
  Engine::Ref<Engine::UI::RectMask2D> roundedMask;
  Engine::Ref<UI::RectFrame> _containerRectFrame;

  UI::RectFrame* ContainerRectFrame() const { return _containerRectFrame.Get(); }
  void SetLayout() override;
};

}  // namespace Velmo::Sparvo
