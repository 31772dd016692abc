/*
 * Builds the invitation card and sizes it to the screen. The template makes the parts and hands
 * them to the view; Init then sets fonts and connects the button, SetData fills in localised texts
 * and colours, and SetLayout stacks icon, subtitle and button from the top and fits the card
 * around them. SetLayout measures the subtitle, so it has to run again after SetData changes the
 * text.
 */
#include "accounts/account_incitation_popup_view.h"

#include <algorithm>

#include "accounts/account_layout.h"
#include "accounts/account_sprites.h"
#include "accounts/account_template_building.h"
#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Connect {
namespace {

using UI::Extensions;
using Utility::ColorExtensions;

// NotificationCard (a white card, centred) > Icon, Subtitle, AcceptButtonContainer.
const Engine::TemplateRegistration kTemplate("AccountIncitationPopupView", [](Engine::GameObject& root) {
  using namespace AccountTemplates;
  FullRoot(root);
  auto& view = root.AddComponent<AccountIncitationPopupView>();
  auto& card = Components::TemplateBuilding::At(root.GetTransform(), "NotificationCard", {0.5f, 0.5f}, {320, 300});
  Card(card, "Background", 0.1f, Engine::Color::White());
  view.notificationCard = &card;
  view.accountIcon = &Components::TemplateBuilding::AddImage(Part(card, "Icon", {64, 64}).GetGameObject(),
                                                             AccountSprites::Icon(), Engine::Color::White(), true);
  view.subtitle = &Text(card, "Subtitle", 18, Engine::Color::White());
  const Button accept = MakeButton(card, "AcceptButton", {280, 50});
  view.acceptButtonContainer = accept.container;
  view.acceptButton = accept.button;
});

}  // namespace

void AccountIncitationPopupView::Init() {
  UIView::Init();
  Loc::LocalisationPackageExtensions::SetFontStyle(*subtitle, "LinealMedium_Colored");
  Loc::LocalisationPackageExtensions::SetFontStyle(*acceptButton->TextComponent(), "ScriptLarge");
  // The callback is read at click time, so it may be assigned after Init, and a click with none
  // set does nothing.
  acceptButton->OnClick.Subscribe([this] {
    if (OnButtonAcceptClickAction) OnButtonAcceptClickAction();
  });
  acceptButton->SetIconOption(UI::VelmoButton::IconOption::None);
  acceptButton->SetTextColor(Engine::Color::White());
}

void AccountIncitationPopupView::SetData(const AccountIncitationPopupData& value) {
  data = value;
  // An empty key leaves the label's current text alone; the colour is applied either way.
  if (data.HasSubtitle()) subtitle->SetText(Loc::LocalisationPackageExtensions::Localized(data.Subtitle));
  subtitle->SetColor(ColorExtensions::ToColor(data.SubtitleColor));
  // Without a key the button keeps its present text and gradient; it is not hidden here.
  if (data.HasAcceptButton()) {
    acceptButton->SetText(Loc::LocalisationPackageExtensions::Localized(data.ButtonAcceptKey));
    acceptButton->SetGradient(ColorExtensions::ToColor(data.ButtonAcceptTopColor),
                              ColorExtensions::ToColor(data.ButtonAcceptBottomColor));
  }
}

void AccountIncitationPopupView::SetLayout() {
  UIView::SetLayout();
  const bool tablet = Utility::DeviceUtility::IsTablet();
  const Engine::Vector2 size = Extensions::Size(RectFrame());
  // The card takes 79% of the shorter side, up to 480. A 400 by 800 view gives 316, so the icon is
  // 63.2 square and a phone's button 276 by 47.4; a 768 by 1024 view is capped at 480.
  const float w = std::min(0.79f * std::min(size.x, size.y), 480.0f);
  Extensions::SetWidth(*notificationCard, w);
  auto& icon = static_cast<UI::RectFrame&>(accountIcon->GetTransform());
  Extensions::SetSize(icon, 0.2f * w, 0.2f * w);
  Extensions::MoveToTopMargin(icon, 20);
  accountIcon->GetGameObject().SetActive(true);
  auto& subtitleRect = static_cast<UI::RectFrame&>(subtitle->GetTransform());
  subtitle->SetFontSize(tablet ? 24 : 18);
  Extensions::SetWidth(subtitleRect, w - 40);
  // Needs the font size and width set above, since both decide how tall the text is.
  AccountLayout::FitHeight(*subtitle);
  Extensions::MoveUnder(subtitleRect, icon, 10);
  Extensions::SetSize(*acceptButtonContainer, w - 40, tablet ? 50 : 0.15f * w);
  Extensions::MoveUnder(*acceptButtonContainer, subtitleRect, 21);
  acceptButton->ForceLayoutRebuild(true);
  // Last, because the card's height follows from where the button ended up.
  Extensions::ExpandHeightUnderChild(*notificationCard, *acceptButtonContainer, 17);
}

}  // namespace Velmo::Connect
