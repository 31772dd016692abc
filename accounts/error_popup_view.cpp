/*
 * Builds the error card from a template registered during static initialisation, then styles,
 * fills and sizes it. Init works on the parts the template made, SetData sets text and action, and
 * SetLayout fits the card's height around the text, so a new text needs another layout.
 */
#include "accounts/error_popup_view.h"

#include <algorithm>

#include "accounts/account_layout.h"
#include "accounts/account_template_building.h"
#include "accounts/font_styles_keys.h"
#include "engine/core/templates.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Connect {
namespace {

using UI::Extensions;
using Utility::ColorExtensions;

// PopupContainer (a white card, centred) > Title, ButtonContainer > Button.
const Engine::TemplateRegistration kTemplate("ErrorPopupView", [](Engine::GameObject& root) {
  using namespace AccountTemplates;
  FullRoot(root);
  auto& view = root.AddComponent<ErrorPopupView>();
  auto& popup = Components::TemplateBuilding::At(root.GetTransform(), "PopupContainer", {0.5f, 0.5f}, {300, 200});
  Card(popup, "Background", 0.12f, Engine::Color::White());
  view.popupContainer = &popup;
  view.title = &Text(popup, "Title", 18, Engine::Color::White());
  const Button button = MakeButton(popup, "Button", {170, ErrorPopupView::buttonHeight});
  view.buttonContainer = button.container;
  view.button = button.button;
});

}  // namespace

void ErrorPopupView::Init() {
  UIView::Init();
  // Reads the action at click time, so SetData may replace it after Init without subscribing
  // again. An empty action is skipped, since calling an empty std::function throws.
  button->OnClick.Subscribe([this] {
    if (OnButtonClickAction) OnButtonClickAction();
  });
  Loc::LocalisationPackageExtensions::SetFontStyle(*title, FontStylesKeys::Title_Colored);
  Loc::LocalisationPackageExtensions::SetFontStyle(*button->TextComponent(), FontStylesKeys::Button);
  button->SetIconOption(UI::VelmoButton::IconOption::None);
  button->SetText(Loc::LocalisationPackageExtensions::Localized("ok"));
  // The template makes the label white, which would vanish on the white card; this is the last
  // colour applied, after the font style.
  title->SetColor(ColorExtensions::ToColor("#FA246E"));
  button->SetGradient(ColorExtensions::ToColor("#FA246E"), ColorExtensions::ToColor("#BE0444"));
  button->SetTextColor(Engine::Color::White());
}

void ErrorPopupView::SetData(const std::string& key, std::function<void()> action) {
  title->SetText(Loc::LocalisationPackageExtensions::Localized(key));
  OnButtonClickAction = std::move(action);
}

void ErrorPopupView::SetLayout() {
  UIView::SetLayout();
  // A view 375 wide gives a card of 300; from 400 upwards the card stays at 320.
  const float width = 0.8f * std::min(Extensions::Width(RectFrame()), 400.0f);
  Extensions::SetWidth(*popupContainer, width);
  auto& titleRect = static_cast<UI::RectFrame&>(title->GetTransform());
  Extensions::SetWidth(titleRect, width - 2 * titleMargin);
  Extensions::MoveToTopMargin(titleRect, titleMargin);
  // The width must be set first, because it decides how the text wraps. The button then hangs
  // under the fitted title and the card is closed 25 under the button: a title 40 high gives 30 +
  // 40 + 30 + 48 + 25 = 173.
  AccountLayout::FitHeight(*title);
  Extensions::SetSize(*buttonContainer, 0.57f * width, buttonHeight);
  Extensions::MoveUnder(*buttonContainer, titleRect, 30);
  Extensions::ExpandHeightUnderChild(*popupContainer, *buttonContainer, 25);
}

}  // namespace Velmo::Connect
