#pragma once
// ChinaAgreementPopupView: the consent card: a text holding the links to the two legal texts
// (link ids "CGV" and "PrivacyPolicy") over a disagree and an agree button. The card is
// min(0.9 x the view's width, 360) wide; the text sits 24 under its top and is at most 500
// high (and at most 0.7 x the view's height), the buttons 35 under the text, and the card ends
// 15 under them. Bump plays the card's scale pulse after a refusal.
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "shell/consent/china_agreement_popup_view_data.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"
#include "ui_components/controls/text_link_button.h"

namespace Velmo::Sparvo {

class ChinaAgreementPopupViewDelegate {
 public:
  virtual ~ChinaAgreementPopupViewDelegate() = default;
  virtual void OnAgree() = 0;
  virtual void OnDisagree() = 0;
  virtual void OnClickCgv() = 0;
  virtual void OnClickPrivacyPolicy() = 0;
};

class ChinaAgreementPopupView : public UI::UIView {
 public:
  static constexpr float kMaxWidth = 360;
  static constexpr float kWidthShare = 0.9f;
  static constexpr float kTextTop = 24;
  static constexpr float kMaxTextHeight = 500;
  static constexpr float kTextHeightShare = 0.7f;
  static constexpr float kButtonsUnderText = 35;
  static constexpr float kBottomMargin = 15;
  static constexpr float kBumpScale = 1.1f;
  static constexpr float kBumpHalfDuration = 0.15f;

  ChinaAgreementPopupViewDelegate* agreementPopupViewDelegate = nullptr;
  // Editor-set.
  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<UI::RectFrame> marginContainer;
  Engine::Ref<Engine::UI::Label> contentText;
  Engine::Ref<Components::TextLinkButton> contentTextLinkButton;
  Engine::Ref<UI::VelmoButton> disagreeButton;
  Engine::Ref<UI::VelmoButton> agreeButton;

  // The buttons' clicks go to the delegate; texts and labels take "LinealMedium_Colored".
  void Init() override;
  // The content (its tags expanded) with its two links, and the button labels.
  void SetData(const ChinaAgreementPopupViewData& data);
  void SetLayout() override;
  // The card at 1.1, held 0.15 s, then back to 1 in 0.15 s (id "Bump", linked to the card).
  Engine::Sequence Bump();
};

}  // namespace Velmo::Sparvo
