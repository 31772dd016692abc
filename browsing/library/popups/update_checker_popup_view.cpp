/*
 * Builds a fixed-content card with a title, a description and one button, centred in a full-screen
 * root. Its texts, fonts and colours are all set in Init, so SetData has nothing to supply but the
 * click action. SetLayout derives the width from the screen and the device type, then the height
 * from the stacked parts.
 */
#include "browsing/library/popups/update_checker_popup_view.h"

#include "browsing/popups/popup_card.h"
#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using UI::Extensions;

const Engine::Color kText{0.37f, 0.37f, 0.37f, 1};
const Engine::Color kPink{0.91f, 0.46f, 0.61f, 1};

// Full screen > Container (a white rounded box in the middle) > Title, Description, Button.
const Engine::TemplateRegistration kTemplate("UpdateCheckerPopupView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<UpdateCheckerPopupView>();
  // The root fills the screen so that SetLayout can read the available width from it; the 300 by
  // 200 box is resized there.
  auto& container = At(rootRect, "Container", {0.5f, 0.5f}, {300, 200});
  view.containerShape = &PopupCard::AddBackground(container);
  view.popupContainer = &container;
  view.titleText = &PopupCard::AddHangingLabel(container, "Title", 28, kPink);
  view.descriptionText = &PopupCard::AddHangingLabel(container, "Description", 20, kText);
  view.descriptionText->SetEnableWordWrapping(true);
  view.button = &PopupCard::AddHangingButton(container);
});

}  // namespace

void UpdateCheckerPopupView::Init() {
  UIView::Init();
  if (titleText) {
    LocalisationPackageExtensions::SetFontStyle(*titleText, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
    LocalisationPackageExtensions::SetLocalizedContent(*titleText, TITLE_LOCKEY);
  }
  if (descriptionText) {
    LocalisationPackageExtensions::SetFontStyle(*descriptionText, FontStyleName(FontStyle::LinealLight_Colored));
    descriptionText->SetText(LocalisationPackageExtensions::Localized(DESCRIPTION_LOCKEY, true));
  }
  if (button) {
    UI::VelmoButtonExtensions::SetLocalizedContent(*button, BUTTON_LOCKEY, FontStyle::ScriptLarge);
    button->SetGradient(kPink, kPink);
  }
}

// Calls add up instead of replacing each other: after two calls, one click runs both actions. The
// handler uses nothing of the view, so it needs no reference to it. Without a button the action is
// dropped.
void UpdateCheckerPopupView::SetData(std::function<void()> onButtonClick) {
  if (button)
    button->OnClick.Subscribe([onButtonClick = std::move(onButtonClick)] {
      if (onButtonClick) onButtonClick();
    });
}

void UpdateCheckerPopupView::SetLayout() {
  UIView::SetLayout();
  if (!popupContainer) return;
  const float screen = RectFrame().Size().x;
  // A 400 wide phone screen gives a card of 320 and an inner width of 296; a 1000 wide tablet
  // screen gives 350 and 326.
  const float width = (Utility::DeviceUtility::IsTablet() ? 0.35f : 0.8f) * screen;
  const float inner = width - 24;
  Extensions::SetWidth(*popupContainer, width);
  PopupCard::Stack stack;
  if (titleText) stack.Place(titleText->GetRectTransform(), {inner, 35}, 18);
  // Measured at the width it is shown at.
  if (descriptionText) stack.Place(descriptionText->GetRectTransform(), {inner, descriptionText->GetPreferredValues(inner, 0).y}, 7);
  if (button) stack.Place(button->GetRectFrame(), {inner, 50}, 18);
  // With a description 60 high, the height is 18 + 35 + 7 + 60 + 18 + 50 + 12 = 200. The corners
  // follow, since they depend on this size.
  Extensions::SetHeight(*popupContainer, stack.bottom + 12);
  if (containerShape) PopupCard::RoundCorners(*containerShape, popupContainer->Size());
}

}  // namespace Velmo::Sparvo
