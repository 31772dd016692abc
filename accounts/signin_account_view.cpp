/*
 * Builds the sign-in popup from a template, fills it from one data record and stacks its parts by
 * hand. Init wires the mail button and creates the carousel; SetData then fills texts, adopts the
 * newsletter box and rebuilds the provider buttons; SetLayout sizes everything from the popup. The
 * layout climbs from the bottom edge, each part placed against the one below it, and the carousel
 * takes the space left at the top. One ratio, read from a reference rectangle, shrinks gaps and
 * buttons on short screens.
 */
#include "accounts/signin_account_view.h"

#include <algorithm>

#include "accounts/account_layout.h"
#include "accounts/account_template_building.h"
#include "accounts/font_styles_keys.h"
#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Connect {
namespace {

using UI::Extensions;
using Utility::ColorExtensions;


// PopupContainer > Background, SafeAreaContainer > Ratio, CloseButtonContainer,
// PaddingContainer > CarouselContainer (the carousel, as wide as the popup), ButtonsContainer,
// AboveMailButtonText, MailButtonContainer, NewsletterText, CheckboxContainer.
const Engine::TemplateRegistration kTemplate("SigninAccountView", [](Engine::GameObject& root) {
  using namespace AccountTemplates;
  using Components::TemplateBuilding::Stretched;
  // The view is added first because BuildPopup fills it in. The sizes given here are starting
  // values; SetLayout replaces those of the containers it places.
  auto& view = root.AddComponent<SigninAccountView>();
  Engine::Transform& popup = AccountScreenView::BuildPopup(root, view);
  auto& safe = Part(popup, "SafeAreaContainer", {360, 640});
  view.safeAreaContainer = &safe;
  auto& ratio = Stretched(safe, "Ratio");
  view.ratio = &ratio;
  auto& padding = Part(safe, "PaddingContainer", {300, 640});
  view.paddingContainer = &padding;
  view.carouselContainer = &Part(padding, "CarouselContainer", {360, 260});
  view.buttonsContainer = &Part(padding, "ButtonsContainer", {300, 120});
  view.aboveMailButtonText = &Text(padding, "AboveMailButtonText", 15, kPinkText);
  const Button mail = MakeButton(padding, "MailButton", {300, SigninAccountView::kButtonHeight});
  view.mailButtonContainer = mail.container;
  view.mailButton = mail.button;
  view.newsletterText = &MakeTextLinkButton(padding, "NewsletterText", 12, ColorExtensions::ToColor("#9E9E9E"));
  view.checkboxContainer = &Part(padding, "CheckboxContainer", {300, 20});
});

// IconActive alone decides whether room is made for an icon; a style without a sprite keeps the
// one already on the button. The text colour is set after the font style, so it has the last word.
void ApplyStyle(UI::VelmoButton& button, const UI::ButtonStyleData& style, const char* fontStyle,
                std::optional<Engine::Color> textColor) {
  button.SetText(style.Text);
  button.SetGradient(style.TopGradient, style.BottomGradient);
  Loc::LocalisationPackageExtensions::SetFontStyle(*button.TextComponent(), fontStyle);
  button.SetTextColor(textColor.value_or(style.TextColor));
  button.SetIconOption(style.IconActive ? UI::VelmoButton::IconOption::Left : UI::VelmoButton::IconOption::None);
  if (style.Icon) button.SetIconSprite(style.Icon);
}

}  // namespace

// Valid only once SetLayout has sized the safe area and anchored the rectangle. A safe area 480
// high gives 75, so 0.75; anything above 640 stays at 1.
float SigninAccountView::RatioY() const { return std::min(Extensions::Height(*ratio) / 100, 1.0f); }

// The mail action is read at the click, so it may be assigned after Init. The carousel must exist
// before SetData or SetLayout, which use it without a test.
void SigninAccountView::Init() {
  WireClose(false);
  mailButton->OnClick.Subscribe([this] {
    if (mailConnexionAction) mailConnexionAction();
  });
  Loc::LocalisationPackageExtensions::SetFontStyle(*newsletterText->text, FontStylesKeys::LinkLight);
  Loc::LocalisationPackageExtensions::SetFontStyle(*aboveMailButtonText, FontStylesKeys::Button_Bold_Colored);
  UIView::Init();
  carouselView = &UI::UIFactory::Create<AccountCarouselView>(carouselContainer.Get());
  LinkSubView(*carouselView);
}

// The record is stored first, because CreateConnexionButtons and the later layout read it from the
// member.
void SigninAccountView::SetData(SigninAccountData value) {
  data = std::move(value);
  carouselView->SetData(data.AccountCarouselData);
  newsletterText->text->SetText(data.NewsletterTopText);
  newsletterText->SetLinkActions({data.NewsletterCguLinkAction, data.NewsletterPolicyLinkAction});
  newsletterCheckbox = data.NewsletterCheckboxField;
  if (newsletterCheckbox) {
    auto& rect = newsletterCheckbox->RectFrame();
    // The box moves into this view's container, with its top centre pinned to the container's top
    // centre. SetLayout later gives the container the box's height, so the two coincide.
    rect.SetParent(checkboxContainer.Get(), false);
    rect.SetAnchorMin({0.5f, 1});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, 0});
    LinkSubView(*newsletterCheckbox);
  }
  aboveMailButtonText->SetText(data.AboveMailButtonText);
  // Each button sits in a container of its own, so the parent is destroyed; destroying the button
  // alone would leave empty containers behind. The list is cleared before the new buttons are
  // added.
  for (auto& button : connexionButtons)
    if (button) Engine::Destroy(button->GetTransform().Parent()->GetGameObject());
  connexionButtons.clear();
  CreateConnexionButtons();
  mailButtonContainer->GetGameObject().SetActive(data.EmailConnexionButtonStyle.has_value());
  if (data.EmailConnexionButtonStyle)
    // Its green label is drawn without the pink outline of the coloured script style.
    ApplyStyle(*mailButton, *data.EmailConnexionButtonStyle, FontStylesKeys::TextLarge,
               data.EmailConnexionButtonStyle->TextColor);
}

void SigninAccountView::CreateConnexionButtons() {
  for (size_t i = 0; i < data.ConnexionButtonStyles.size(); ++i) {
    const AccountTemplates::Button made =
        AccountTemplates::MakeButton(*buttonsContainer, "ConnexionButton" + std::to_string(i), {300, kButtonHeight});
    UI::VelmoButton* button = made.button;
    // The index is captured rather than the action, which is looked up in data at the click. A
    // button with no matching action, or an empty one, does nothing.
    made.button->OnClick.Subscribe([this, i, button] {
      if (i < data.ConnexionButtonActions.size() && data.ConnexionButtonActions[i]) data.ConnexionButtonActions[i](button);
    });
    ApplyStyle(*made.button, data.ConnexionButtonStyles[i], FontStylesKeys::TextLarge, Engine::Color::White());
    connexionButtons.push_back(made.button);
  }
}

// LayoutPopup runs first, as all other sizes derive from the popup's width and height.
void SigninAccountView::SetLayout() {
  const AccountLayout::Margins margins = LayoutPopup(36, 0);
  const float W = Extensions::Width(*popupContainer), H = Extensions::Height(*popupContainer);
  Extensions::SetSize(*safeAreaContainer, W, H - margins.top - margins.bottom);
  Extensions::MoveToTopMargin(*safeAreaContainer, margins.top);
  // The reference rectangle reads 100 on a screen 640 high.
  Extensions::SetFullScreen(*ratio);
  // The top anchor is 0.15625 of the safe area's height, hence 100 for 640.
  ratio->SetAnchorMax({1, std::min(1.0f, 100.0f / 640.0f)});
  const float paddingWidth = 0.84f * W;
  const float safeHeight = Extensions::Height(*safeAreaContainer);
  Extensions::SetSize(*paddingContainer, paddingWidth, safeHeight);
  Extensions::MoveToTopMargin(*paddingContainer, 0);
  Extensions::MoveToTopMargin(*closeButtonContainer, margins.top);
  Extensions::MoveToRightMargin(*closeButtonContainer, Extensions::Width(*paddingContainer));

  const float r = RatioY();
  // Buttons stop shrinking at 80% while the gaps follow the ratio all the way: at 0.75 a button is
  // 40 high, not 37.5, and the spacing is 9.75.
  const float buttonHeight = kButtonHeight * std::max(r, 0.8f);
  const float spacing = 13 * r;

  // From the bottom: the opt-out box, the terms text, the mail button and its heading.
  Extensions::SetWidth(*checkboxContainer, paddingWidth);
  // Width comes before the box's own layout, and its height is read afterwards, since wrapping can
  // change it. Without a box the container keeps its height.
  if (newsletterCheckbox) {
    Extensions::SetWidth(newsletterCheckbox->RectFrame(), paddingWidth);
    newsletterCheckbox->SetLayout();
    Extensions::SetHeight(*checkboxContainer, Extensions::Height(newsletterCheckbox->RectFrame()));
  }
  Extensions::MoveToBottomMargin(*checkboxContainer, 14);
  auto& newsletterRect = Extensions::GetRectFrame(*newsletterText->text);
  Extensions::SetWidth(newsletterRect, paddingWidth);
  AccountLayout::FitHeight(*newsletterText->text);
  Extensions::MoveAbove(newsletterRect, *checkboxContainer, 8);
  // Tracks the part the heading must sit on: the terms text, or the mail button when there is one,
  // so a hidden button leaves no gap.
  UI::RectFrame* above = &newsletterRect;
  if (data.EmailConnexionButtonStyle) {
    Extensions::SetSize(*mailButtonContainer, paddingWidth, buttonHeight);
    Extensions::MoveAbove(*mailButtonContainer, newsletterRect, 16 * r + 4);
    mailButton->ForceLayoutRebuild(true);
    above = mailButtonContainer.Get();
  }
  auto& aboveMailRect = Extensions::GetRectFrame(*aboveMailButtonText);
  Extensions::SetWidth(aboveMailRect, paddingWidth);
  AccountLayout::FitHeight(*aboveMailButtonText);
  Extensions::MoveAbove(aboveMailRect, *above, 8);

  // The provider buttons, stacked above the heading.
  const float count = static_cast<float>(connexionButtons.size());
  // Gaps exist only between buttons: three at full ratio take 3 * 50 + 2 * 13 = 176. The empty
  // case is separate because the formula would give a negative height.
  const float buttonsHeight = count > 0 ? count * buttonHeight + (count - 1) * spacing : 0;
  Extensions::SetSize(*buttonsContainer, paddingWidth, buttonsHeight);
  Extensions::MoveAbove(*buttonsContainer, aboveMailRect, count > 0 ? 18 * r + 4 : 0);
  float y = 0;
  for (auto& button : connexionButtons) {
    // The container is what gets placed, at tops 0, 63 and 126 for three full-size buttons.
    auto& container = *static_cast<UI::RectFrame*>(button->GetTransform().Parent());
    Extensions::SetSize(container, paddingWidth, buttonHeight);
    Extensions::MoveToTopMargin(container, y);
    button->ForceLayoutRebuild(true);
    y += buttonHeight + spacing;
  }

  // The carousel fills what is left at the top, from side to side of the popup.
  const float top = 44;
  // Subtracting the height turns the container's bottom into its top edge. With that edge at 320
  // and a ratio of 1, the carousel gets 320 - 44 - 16 = 260; 120 is the floor.
  const float bottom = Extensions::GetDistanceFromTopToObjectBottom(*buttonsContainer) - buttonsHeight;
  const float carouselHeight = std::max(120.0f, bottom - top - 16 * r);
  Extensions::SetSize(*carouselContainer, W, carouselHeight);
  Extensions::MoveToTopMargin(*carouselContainer, top);
  // The carousel spans the whole popup, so it is told the side margin the other parts have: 28.8
  // for a width of 360.
  carouselView->SetCarouselPadding((W - paddingWidth) / 2);
  carouselView->SetLayout();
}

}  // namespace Velmo::Connect
