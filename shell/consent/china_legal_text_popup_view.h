#pragma once
// ChinaLegalTextPopupView: a legal text (user agreement or privacy policy) in a white card: the
// title bar, then the text in a scroll area 15 under it. The card is min(0.9 x the view's
// width, 360) wide; the scroll area is as high as the text, at most 500 and at most 0.8 x the
// view's height, and scrolls (with its bar shown) only when the text is higher than that; the
// card ends 15 under it. The blurred backdrop's cross closes it: the centred card moves down
// when it would cover the cross.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

struct ChinaLegalTextPopupData {
  std::string title;
  std::string content;
};

class ChinaLegalTextPopupDelegate {
 public:
  virtual ~ChinaLegalTextPopupDelegate() = default;
  virtual void OnCloseClick() = 0;
};

class ChinaLegalTextPopupView : public UI::UIView {
 public:
  static constexpr float kMaxWidth = 360;
  static constexpr float kWidthShare = 0.9f;
  static constexpr float kScrollUnderTitle = 15;
  static constexpr float kMaxScrollHeight = 500;
  static constexpr float kScrollHeightShare = 0.8f;
  static constexpr float kBottomMargin = 15;

  ChinaLegalTextPopupDelegate* LegalTextDelegate = nullptr;
  // Editor-set.
  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<UI::RectFrame> titleContainer;
  Engine::Ref<UI::VelmoScrollRect> contentScrollRect;
  Engine::Ref<Engine::UI::Label> contentText;
  Engine::Ref<Engine::UI::Label> titleText;

  // The title takes "LinealBold_Colored", the text "LinealMedium_Colored".
  void Init() override;
  // The localised title, and the localised text with its tags expanded.
  void SetData(const ChinaLegalTextPopupData& data);
  void SetLayout() override;
};

}  // namespace Velmo::Sparvo
