/*
 * Registers the template of the result message card, fills it with a message and lays it out. The
 * template only wires the objects together; SetData gives them colours, texts and the button's
 * action, and SetLayout then derives the card's width from the screen and its height from the
 * wrapped description. The description and the button hang from the card's top edge, so their
 * positions stay valid when the card's height is set last.
 */
#include "browsing/popups/result_message_popup_view.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "foundation/config/color_theme.h"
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

// Full screen > Card (a white rounded box in the middle) > Description, Button.
const Engine::TemplateRegistration kTemplate("ResultMessagePopupView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<ResultMessagePopupView>();
  // The 300 by 200 size is only a starting value: SetLayout replaces both dimensions.
  auto& cardRect = At(rootRect, "Card", {0.5f, 0.5f}, {300, 200});
  auto& shape = PopupCard::AddBackground(cardRect);
  auto& description = Child(cardRect, "Description");
  // Anchored across the card's whole top edge with a top pivot, so the text grows downwards from a
  // fixed upper line.
  description.SetAnchorMin({0, 1});
  description.SetAnchorMax({1, 1});
  description.SetPivot({0.5f, 1});
  auto& label = AddLabel(description.GetGameObject(), 20, Engine::Color::Black());
  label.SetEnableWordWrapping(true);
  Engine::GameObject& buttonObject = Engine::Templates::Instantiate("VelmoButton", &cardRect);
  auto& buttonRect = Engine::UI::RequireRectTransform(buttonObject);
  buttonRect.SetAnchorMin({0.5f, 1});
  buttonRect.SetAnchorMax({0.5f, 1});
  buttonRect.SetPivot({0.5f, 1});
  view.descriptionText = &label;
  view.button = buttonObject.GetComponent<UI::VelmoButton>();
  view.card = &cardRect;
  view.cardShape = &shape;
});

}  // namespace

void ResultMessagePopupView::SetData(Engine::Color color, ResultMessage resultMessage, std::function<void()> onButtonClick) {
  if (descriptionText) {
    // The card is the light theme colour: a description given that colour would vanish on
    // it, so it takes the light theme's text colour instead.
    descriptionText->SetColor(ColorTheme::IsLight(color) ? ColorTheme::ButtonColor(color) : color);
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*descriptionText,
                                                            ResultMessageExtensions::LocalisationKey(resultMessage));
    Loc::LocalisationPackageExtensions::SetFontStyle(*descriptionText, FontStyleName(FontStyle::LinealLight_Colored));
  }
  if (button) {
    button->SetTopColor(color);
    button->SetBottomColor(color);
    // A label that reads on the button: the light theme's text colour on a white button.
    button->SetTextColor(ColorTheme::ButtonColor(color));
    UI::VelmoButtonExtensions::SetLocalizedContent(
        *button, ResultMessageExtensions::ShouldAllowRetry(resultMessage) ? "button.tryagain" : "sparvocn.button.confirm",
        FontStyle::ScriptLarge);
    // The handler owns the callback, and an empty callback makes the tap do nothing here.
    button->OnClick.Subscribe([onButtonClick = std::move(onButtonClick)] {
      if (onButtonClick) onButtonClick();
    });
  }
}

void ResultMessagePopupView::SetLayout() {
  UIView::SetLayout();
  if (!card) return;
  const MainConfig& config = Facade::mainConfig();
  const auto& type = typeid(ResultMessagePopupView);
  const Engine::Vector2 screen = RectFrame().Size();
  // The relative width applies to the shorter screen side, so turning the device keeps the card's
  // width. With a maximum of 400 and a ratio of 0.8, a 390 by 844 screen gives 312, while a 768 by
  // 1024 one is capped at 400.
  const float width = std::min(config.popupMaxWidth(type), std::min(screen.x, screen.y) * config.popupRelativeWidth(type));
  Extensions::SetWidth(*card, width);
  const float inner = width - 2 * kPadding;
  float bottom = kPadding;
  if (descriptionText) {
    auto& rect = descriptionText->GetRectTransform();
    Extensions::SetWidth(rect, inner);
    // The height is measured for text wrapped at the inner width, so a longer translation makes
    // the card taller instead of overflowing it.
    Extensions::SetHeight(rect, descriptionText->GetPreferredValues(inner, 0).y);
    rect.SetAnchoredPosition({0, -kPadding});
    bottom = kPadding + rect.Size().y;
  }
  if (button) {
    auto& rect = button->GetRectFrame();
    // Both horizontal anchors coincide, as do the vertical ones, so the size delta is the button's
    // actual size.
    rect.SetSizeDelta({inner, kButtonHeight});
    rect.SetAnchoredPosition({0, -(bottom + kPadding)});
    bottom += kPadding + kButtonHeight;
  }
  // With a description 40 high, bottom is 64 after the text, the button hangs at -88, bottom
  // becomes 140 and the card is 164 high. Without a description the button moves up to -48 and the
  // card is 124 high.
  Extensions::SetHeight(*card, bottom + kPadding);
  // Comes after the height is set, because the roundness depends on the card's final short side.
  if (cardShape) PopupCard::RoundCorners(*cardShape, card->Size());
}

}  // namespace Velmo::Sparvo
