/*
 * Builds the consent card from a registered template and drives its texts, layout and pulse. The
 * template creates the objects and fills the view's references; Init then connects the clicks and
 * sets the styles, SetData puts in the texts and links, and SetLayout sizes everything from the
 * text outwards. SetLayout therefore has to run again after each change of texts. Clicks on
 * buttons and links all end in the delegate, which is looked up at the moment of the click.
 */
#include "shell/consent/china_agreement_popup_view.h"

#include <algorithm>
#include <array>

#include "accounts/account_template_building.h"
#include "browsing/popups/popup_card.h"
#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;

// Taken off both sides: the margin container is 44 narrower than the card.
constexpr float kSidePadding = 22;
constexpr float kButtonHeight = 48;
constexpr float kButtonGap = 14;
const Engine::Color kTextColor{0.29f, 0.27f, 0.28f, 1};
const Engine::Color kDisagreeColor{0.93f, 0.91f, 0.91f, 1};
const Engine::Color kDisagreeTextColor{0.45f, 0.42f, 0.43f, 1};

// Hangs a button from the parent's top at the given horizontal anchor, 0 for the left edge and 1
// for the right. The "VelmoButton" template must carry a VelmoButton component, because the result
// is dereferenced directly.
UI::VelmoButton& Button(Engine::Transform& parent, const char* name, float xAnchor) {
  Engine::GameObject& object = Engine::Templates::Instantiate("VelmoButton", &parent);
  object.SetName(name);
  PopupCard::HangFromTop(Engine::UI::RequireRectTransform(object), xAnchor);
  return *object.GetComponent<UI::VelmoButton>();
}

// Full screen > PopupContainer (white rounded card) > MarginContainer > Content, Disagree, Agree.
const Engine::TemplateRegistration kTemplate("ChinaAgreementPopupView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<ChinaAgreementPopupView>();
  // Only a starting size: SetLayout replaces the width and fits the height to the contents.
  auto& container = At(rootRect, "PopupContainer", {0.5f, 0.5f}, {320, 300});
  PopupCard::AddBackground(container);
  auto& margin = PopupCard::HangFromTop(Child(container, "MarginContainer"), 0.5f);
  auto& link = Connect::AccountTemplates::MakeTextLinkButton(margin, "Content", 16, kTextColor);
  link.text->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
  view.popupContainer = &container;
  view.marginContainer = &margin;
  // The label and the link control belong to the same object: SetData writes the text through the
  // first and the link actions through the second.
  view.contentText = link.text;
  view.contentTextLinkButton = &link;
  view.disagreeButton = &Button(margin, "Disagree", 0);
  view.agreeButton = &Button(margin, "Agree", 1);
});

}  // namespace

void ChinaAgreementPopupView::Init() {
  UIView::Init();
  // The handlers hold a Ref and test it at each click, so a click does nothing once the view is
  // gone. Reading the delegate inside the handler lets it be assigned after Init, as the popup's
  // controller does.
  Engine::Ref<ChinaAgreementPopupView> self(this);
  if (agreeButton) agreeButton->OnClick += [self] {
    if (self && self->agreementPopupViewDelegate) self->agreementPopupViewDelegate->OnAgree();
  };
  if (disagreeButton) disagreeButton->OnClick += [self] {
    if (self && self->agreementPopupViewDelegate) self->agreementPopupViewDelegate->OnDisagree();
  };
  const std::string_view style = FontStyleName(FontStyle::LinealMedium_Colored);
  if (contentText) Loc::LocalisationPackageExtensions::SetFontStyle(*contentText, style);
  for (UI::VelmoButton* button : {agreeButton.Get(), disagreeButton.Get()}) {
    // A missing button gives a null label, which the next line skips.
    Engine::UI::Label* label = button ? button->TextComponent() : nullptr;
    if (!label) continue;
    Loc::LocalisationPackageExtensions::SetFontStyle(*label, style);
    // The second texts' longer labels take two lines rather than a size too small to read.
    label->SetEnableWordWrapping(true);
  }
  // The same color at both ends of the gradient gives a flat fill.
  if (agreeButton) agreeButton->SetGradient(Facade::mainConfig().sparvoPinkColor, Facade::mainConfig().sparvoPinkColor);
  if (disagreeButton) {
    disagreeButton->SetGradient(kDisagreeColor, kDisagreeColor);
    disagreeButton->SetTextColor(kDisagreeTextColor);
  }
}

void ChinaAgreementPopupView::SetData(const ChinaAgreementPopupViewData& data) {
  if (contentText) contentText->SetText(Loc::LocalisationPackageExtensions::Localized(data.popupContent, true));
  if (contentTextLinkButton) {
    Engine::Ref<ChinaAgreementPopupView> self(this);
    // Turns a delegate method into a link callback with the same tests as the button handlers, so
    // links stay harmless without a view or a delegate.
    const auto to = [self](void (ChinaAgreementPopupViewDelegate::*action)()) {
      return [self, action] {
        if (self && self->agreementPopupViewDelegate) (self->agreementPopupViewDelegate->*action)();
      };
    };
    // The ids must equal those written in the localized text, or a tapped link finds no action
    // here.
    contentTextLinkButton->SetLinkActions({{kUserAgreementsLinkID, to(&ChinaAgreementPopupViewDelegate::OnClickCgv), {}},
                                           {kPrivacyPolicyLinkID, to(&ChinaAgreementPopupViewDelegate::OnClickPrivacyPolicy), {}}});
  }
  if (agreeButton) UI::VelmoButtonExtensions::SetLocalizedContent(*agreeButton, data.agreeButtonText);
  if (disagreeButton) UI::VelmoButtonExtensions::SetLocalizedContent(*disagreeButton, data.disagreButtonText);
}

void ChinaAgreementPopupView::SetLayout() {
  UIView::SetLayout();
  // Everything below uses all five parts, so the layout is skipped as a whole if one is missing.
  if (!popupContainer || !marginContainer || !contentText || !agreeButton || !disagreeButton) return;
  const Engine::Vector2 viewSize = Extensions::Size(RectFrame());
  // A view 390 wide gives a card of 351 and one 430 wide gives 360, since 387 is over the maximum.
  // At 351 the margin container becomes 307 wide.
  const float width = std::min(kWidthShare * viewSize.x, kMaxWidth);
  Extensions::SetWidth(*popupContainer, width);
  UI::RectFrame& margin = *marginContainer;
  Extensions::SetWidth(margin, width - 2 * kSidePadding);
  Extensions::MoveToTopMargin(margin, kTextTop);

  UI::RectFrame& text = contentText->GetRectTransform();
  Extensions::SetWidth(text, Extensions::Width(margin));
  Extensions::MoveToTopMargin(text, 0);
  // The width has to be set first, because the preferred height depends on where the lines wrap.
  // In a view 600 high the share allows 420, so a text needing 450 gets 420 and one needing 300
  // gets 300.
  Extensions::SetHeight(text, std::min({kTextHeightShare * viewSize.y, contentText->PreferredHeight(), kMaxTextHeight}));

  // A margin container of 307 leaves 293 after the gap, so each button is 146.5 wide.
  const float buttonWidth = (Extensions::Width(margin) - kButtonGap) / 2;
  for (UI::VelmoButton* button : {disagreeButton.Get(), agreeButton.Get()}) {
    Extensions::SetSize(button->GetRectFrame(), buttonWidth, kButtonHeight);
    // Both buttons are placed under the text, not under each other, which puts them in one row.
    Extensions::MoveUnder(button->GetRectFrame(), text, kButtonsUnderText);
  }
  // Both labels at the smaller of their sizes, once the buttons have laid themselves out.
  std::array<Engine::UI::Label*, 2> labels{disagreeButton->TextComponent(), agreeButton->TextComponent()};
  for (UI::VelmoButton* button : {disagreeButton.Get(), agreeButton.Get()}) {
    button->UpdateLayout();
    button->graphicsOutdated = false;
  }
  if (labels[0] && labels[1]) Extensions::ScaleTexts(labels);
  // Pushed to opposite edges, the two buttons leave exactly kButtonGap between them, as their
  // width was computed for it.
  Extensions::MoveToLeftMargin(disagreeButton->GetRectFrame(), 0);
  Extensions::MoveToRightMargin(agreeButton->GetRectFrame(), 0);
  // Heights grow from the inside out: the margin container must reach under the buttons before the
  // card can be fitted around it. One button is enough to measure by, since both have the same
  // height and top.
  Extensions::ExpandHeightUnderChild(margin, agreeButton->GetRectFrame());
  Extensions::ExpandHeightUnderChild(*popupContainer, margin, kBottomMargin);
  // The corners come last because they are computed from the card's final size.
  if (auto* shape = popupContainer->GetGameObject().GetComponentInChildren<UI::Oblong>())
    PopupCard::RoundCorners(*shape, Extensions::Size(*popupContainer));
}

Engine::Sequence ChinaAgreementPopupView::Bump() {
  // popupContainer must be set before this is called.
  Engine::Transform& card = *popupContainer;
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("Bump").SetTarget(card).SetLink(card);
  sequence.Append(Engine::DOScale(card, kBumpScale, kBumpHalfDuration).SetEase(Engine::Ease::OutSine));
  sequence.Append(Engine::DOScale(card, 1.0f, kBumpHalfDuration).SetEase(Engine::Ease::InSine));
  // At its start the card jumps to the bump's scale, which the first tween then holds.
  sequence.PrependCallback([card = Engine::Ref<Engine::Transform>(&card)] {
    if (card) card->SetLocalScale({kBumpScale, kBumpScale, kBumpScale});
  });
  return sequence;
}

}  // namespace Velmo::Sparvo
