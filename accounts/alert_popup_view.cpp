/*
 * Builds the alert card from a registered template, fills it from an AlertPopupData and stacks its
 * parts so that the card fits the text. The template sets the view's references, which Init,
 * SetData and the layout methods then use without a check. SetLayout settles the widths and hands
 * over to AdaptLayoutToData for the heights, because wrapped text has no final height until its
 * width is known. After SetData the heights are out of date until AdaptLayoutToData runs again.
 */
#include "accounts/alert_popup_view.h"

#include <algorithm>

#include "accounts/account_layout.h"
#include "accounts/account_template_building.h"
#include "accounts/font_styles_keys.h"
#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Connect {
namespace {

using UI::Extensions;


// PopupContainer (a white card, centred) > Title, Message, ButtonContainer > Button.
const Engine::TemplateRegistration kTemplate("AlertPopupView", [](Engine::GameObject& root) {
  using namespace AccountTemplates;
  FullRoot(root);
  auto& view = root.AddComponent<AlertPopupView>();
  // A starting size only: SetLayout replaces the width and AdaptLayoutToData the height.
  auto& popup = Components::TemplateBuilding::At(root.GetTransform(), "PopupContainer", {0.5f, 0.5f}, {320, 200});
  Card(popup, "Background", 0.1f, Engine::Color::White());
  view.popupContainer = &popup;
  view.title = &Text(popup, "Title", 22, Engine::Color::White());
  view.message = &Text(popup, "Message", 15, Engine::Color::White());
  view.message->SetRichText(true);
  const Button button = MakeButton(popup, "Button", {280, AlertPopupView::kButtonHeight});
  view.buttonContainer = button.container;
  view.button = button.button;
});

}  // namespace

void AlertPopupView::Init() {
  UIView::Init();
  // The handler reads the data at the moment of the tap, so a later SetData changes the action
  // without a new subscription. With an empty action a tap does nothing.
  button->OnClick.Subscribe([this] {
    if (data.ButtonAction) data.ButtonAction(button.Get());
  });
  // The title's own colour, without the pink outline of the coloured script style.
  Loc::LocalisationPackageExtensions::SetFontStyle(*title, FontStylesKeys::TextLarge);
  Loc::LocalisationPackageExtensions::SetFontStyle(*message, FontStylesKeys::DefaultText);
  Loc::LocalisationPackageExtensions::SetFontStyle(*button->TextComponent(), FontStylesKeys::Button);
}

void AlertPopupView::SetData(AlertPopupData value) {
  // The parameter is moved from here, so everything below must read the member.
  data = std::move(value);
  button->SetText(data.ButtonStyle.Text);
  button->SetIconOption(data.ButtonStyle.IconActive ? UI::VelmoButton::IconOption::Left : UI::VelmoButton::IconOption::None);
  button->SetGradient(data.ButtonStyle.TopGradient, data.ButtonStyle.BottomGradient);
  button->SetTextColor(Engine::Color::White());
  title->SetColor(data.TitleColor);
  title->SetText(data.Title);
  message->SetColor(data.MessageColor);
  message->SetText(data.Message);
}

void AlertPopupView::SetLayout() {
  UIView::SetLayout();
  const Engine::Vector2 size = Extensions::Size(RectFrame());
  // Using the shorter side gives the same width in portrait and landscape. A 375 by 812 screen
  // gives 300; a 768 by 1024 one gives 614.4, cut to 400.
  const float width = std::min(0.8f * std::min(size.x, size.y), 400.0f);
  Extensions::SetWidth(*popupContainer, width);
  const float side = Utility::DeviceUtility::IsTablet() ? TABLET_SIDE_MARGINS : SMARTPHONE_SIDE_MARGINS;
  for (UI::RectFrame* rect : {&Extensions::GetRectFrame(*title), &Extensions::GetRectFrame(*message), buttonContainer.Get()})
    Extensions::SetWidth(*rect, width - 2 * side);
  AdaptLayoutToData();
}

// Works from top to bottom, fitting each height before the next part is placed under it. With a
// title 30 high and a message 60 high the card becomes 35 + 30 + 15 + 60 + 25 + 48 + 25 = 238
// high.
void AlertPopupView::AdaptLayoutToData() {
  auto& titleRect = Extensions::GetRectFrame(*title);
  auto& messageRect = Extensions::GetRectFrame(*message);
  const bool hasTitle = !VelmoConnectHeaderData::IsBlank(data.Title);
  // A blank title is switched off, and the message takes its place at the top instead of leaving a
  // gap.
  titleRect.GetGameObject().SetActive(hasTitle);
  if (hasTitle) {
    AccountLayout::FitHeight(*title);
    Extensions::MoveToTopMargin(titleRect, VERTICAL_TEXT_MARGIN + PUPPET_VERTICAL_OFFSET);
    Extensions::MoveUnder(messageRect, titleRect, TITLE_MARGIN);
  } else {
    Extensions::MoveToTopMargin(messageRect, VERTICAL_TEXT_MARGIN + PUPPET_VERTICAL_OFFSET);
  }
  AccountLayout::FitHeight(*message);
  Extensions::SetHeight(*buttonContainer, kButtonHeight);
  Extensions::MoveUnder(*buttonContainer, messageRect, VERTICAL_TEXT_MARGIN);
  button->ForceLayoutRebuild(true);
  // Comes last, since the card's height follows from where the button ended up.
  Extensions::ExpandHeightUnderChild(*popupContainer, *buttonContainer, VERTICAL_TEXT_MARGIN);
}

}  // namespace Velmo::Connect
