/*
 * Builds and lays out a card that asks a yes or no question. The template creates the pieces and
 * stores references to them in the view; Init wires the buttons to the delegate, SetData fills in
 * texts and colours, and SetLayout sizes everything from the screen and the configuration. Layout
 * runs from top to bottom, each piece placed under the one before, and the card's height comes
 * last from where the buttons end.
 */
#include "browsing/popups/confirmation_popup_view.h"

#include <algorithm>
#include <array>

#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "browsing/popups/popup_card.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;

// Ties a rect to its parent's top edge across the full width, with the pivot at its own top.
// Widths are then relative to the parent: the separator's -40 leaves 20 free on each side.
Engine::UI::RectTransform& HungFromTop(Engine::UI::RectTransform& rect) {
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  return rect;
}

// Full screen > Container (a white rounded card) > Title, Separator, Subtitle, Cancel, Validate.
const Engine::TemplateRegistration kTemplate("ConfirmationPopupView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<ConfirmationPopupView>();
  // The size only holds until SetLayout computes the real one.
  auto& container = At(rootRect, "Container", {0.5f, 0.5f}, {300, 220});
  auto& shape = PopupCard::AddBackground(container);
  auto& title = HungFromTop(Child(container, "Title"));
  auto& titleLabel = AddLabel(title.GetGameObject(), 26, Engine::Color::Black());
  auto& separator = HungFromTop(Child(container, "Separator"));
  separator.SetSizeDelta({-40, 1});
  AddImage(separator.GetGameObject(), nullptr, {0.85f, 0.83f, 0.84f, 1});
  auto& subtitle = HungFromTop(Child(container, "Subtitle"));
  auto& subtitleLabel = AddLabel(subtitle.GetGameObject(), 17, {0.35f, 0.33f, 0.34f, 1});
  subtitleLabel.SetEnableWordWrapping(true);
  view.title = &titleLabel;
  view.subtitle = &subtitleLabel;
  view.lineSeparator = &separator;
  view.cancelButton = &PopupCard::AddHangingButton(container, 0);
  view.validateButton = &PopupCard::AddHangingButton(container, 1);
  view.popupContainer = &container;
  view.containerShape = &shape;
});

}  // namespace

// The delegate is read at each tap, not at subscription, so it can be assigned after Init; while
// it is null, taps do nothing.
void ConfirmationPopupView::Init() {
  if (cancelButton)
    cancelButton->OnClick.Subscribe([this] {
      if (validationDelegate) validationDelegate->Cancel();
    });
  if (validateButton)
    validateButton->OnClick.Subscribe([this] {
      if (validationDelegate) validationDelegate->Validate();
    });
  UIBackgroundView::Init();
}

void ConfirmationPopupView::SetData(const ConfirmationData& data, Engine::Color textColor, Engine::Color topColor,
                                    Engine::Color bottomColor) {
  using Loc::LocalisationPackageExtensions;
  if (title) {
    title->SetColor(textColor);
    LocalisationPackageExtensions::SetLocalizedContent(*title, data.titleText);
  }
  if (subtitle) LocalisationPackageExtensions::SetLocalizedContent(*subtitle, data.subtitleText);
  // Pairs each button with its own text key so that both get the same gradient; a missing button
  // is skipped without affecting the other.
  for (auto& [button, key] : {std::pair{cancelButton.Get(), &data.cancelButtonText}, std::pair{validateButton.Get(), &data.validateButtonText}}) {
    if (!button) continue;
    button->SetGradient(topColor, bottomColor);
    UI::VelmoButtonExtensions::SetLocalizedContent(*button, *key);
  }
}

void ConfirmationPopupView::SetLayout() {
  UIBackgroundView::SetLayout();
  if (!popupContainer) return;
  const MainConfig& config = Facade::mainConfig();
  const auto& type = typeid(ConfirmationPopupView);
  const Engine::Vector2 screen = RectFrame().Size();
  // The shorter side decides, so turning the device keeps the width. With a relative width of 0.8
  // and a maximum of 500, a 400 by 800 screen gives 320, and a 1000 by 1400 one gives 500 instead
  // of 800.
  const float width = std::min(config.popupMaxWidth(type), std::min(screen.x, screen.y) * config.popupRelativeWidth(type));
  Extensions::SetWidth(*popupContainer, width);
  // The rest places pieces relative to one another, so if one is missing only the card's width is
  // set.
  if (!title || !subtitle || !lineSeparator || !cancelButton || !validateButton) return;
  auto& titleRect = title->GetRectTransform();
  Extensions::SetHeight(titleRect, config.confirmationTitleZoneHeight);
  titleRect.SetAnchoredPosition({0, 0});
  Loc::LocalisationPackageExtensions::SetFontStyle(*title, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  // Each MoveUnder relies on the piece above having its final height and position, so these steps
  // must stay in this order.
  Extensions::MoveUnder(*lineSeparator, titleRect, config.confirmationBottomSeparatorMargin);
  auto& subtitleRect = subtitle->GetRectTransform();
  Extensions::SetHeight(subtitleRect, config.confirmationSubTitleZoneHeight);
  Extensions::SetWidth(subtitleRect, width - 2 * config.confirmationButtonSpacingFromContainer);
  Extensions::MoveUnder(subtitleRect, *lineSeparator, 0);
  Loc::LocalisationPackageExtensions::SetFontStyle(*subtitle, FontStyleName(FontStyle::LinealMedium));
  // Half the card less the outer margin and half the gap. For a width of 320, a margin of 20 and a
  // gap of 10 this is 160 - 20 - 5 = 135, and 20 + 135 + 10 + 135 + 20 fills the 320.
  const float buttonWidth =
      width * 0.5f - config.confirmationButtonSpacingFromContainer - config.confirmationInterButtonSpacing * 0.5f;
  for (UI::VelmoButton* button : {cancelButton.Get(), validateButton.Get()}) {
    auto& rect = button->GetRectFrame();
    rect.SetSizeDelta({buttonWidth, kButtonHeight});
    Extensions::MoveUnder(rect, subtitleRect, 0);
    if (button->TextComponent())
      Loc::LocalisationPackageExtensions::SetFontStyle(*button->TextComponent(), FontStyleName(FontStyle::ScriptLarge));
  }
  Extensions::MoveToLeftMargin(cancelButton->GetRectFrame(), config.confirmationButtonSpacingFromContainer);
  Extensions::MoveToRightMargin(validateButton->GetRectFrame(), config.confirmationButtonSpacingFromContainer);
  // Both labels at the smaller of their sizes, once the buttons have laid themselves out.
  for (UI::VelmoButton* button : {cancelButton.Get(), validateButton.Get()}) {
    button->UpdateLayout();
    button->graphicsOutdated = false;  // laid out: no second pass to undo the common size
  }
  std::array<Engine::UI::Label*, 2> labels{cancelButton->TextComponent(), validateButton->TextComponent()};
  // Must follow the layout of both buttons, and needs both labels to have something to compare.
  if (labels[0] && labels[1]) Extensions::ScaleTexts(labels);
  // Both buttons share a top and a height, so the cancel button's bottom edge stands for both.
  Extensions::ExpandHeightUnderChild(*popupContainer, cancelButton->GetRectFrame(), config.confirmationButtonSpacingFromContainer);
  // The corners depend on the card's size, so they are rounded after its height is final.
  if (containerShape) PopupCard::RoundCorners(*containerShape, popupContainer->Size());
}

}  // namespace Velmo::Sparvo
