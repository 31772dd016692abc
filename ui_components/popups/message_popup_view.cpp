/*
 * Builds and lays out the card of the message popup. Static initialisers register the template and
 * the parameter type by name, so both can be created from data. Read fills the parameters, Init
 * colours the card, and SetLayout sizes everything: widths go from the safe area down to the
 * texts, then heights come back up from the texts to the card. Because of that two-way flow, the
 * order of the steps in SetLayout matters.
 */
#include "ui_components/popups/message_popup_view.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "ui/buttons/oblong.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;

// In layout units; SetLayout turns it into the relative roundness the shape expects.
constexpr float kCardCornerRadius = 16;

// Stretched across the content's width, hung from its top.
void HangFromTop(UI::RectFrame& rect, float height) {
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  // With the pivot on the top edge, a change of height moves only the bottom edge.
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, 0});
}

// SafeArea (top-left anchored) > Popup (the card, centred) > Content > Title, Text, Button.
const Engine::TemplateRegistration kTemplate("MessagePopupView", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  ComponentSprites::Register();
  Engine::UI::RequireRectTransform(root);
  auto& view = root.AddComponent<MessagePopupView>();
  auto& rootRect = Engine::UI::RequireRectTransform(root);
  rootRect.SetAnchorMin({0, 0});
  rootRect.SetAnchorMax({1, 1});
  rootRect.SetSizeDelta({0, 0});
  // The sizes of the safe area, card and content are starting values that SetLayout replaces.
  auto& safeArea = At(root.GetTransform(), "SafeArea", {0, 1}, {300, 600});
  auto& card = At(safeArea, "Popup", {0.5f, 0.5f}, {280, 200});
  // The card is a rounded box rendered at its size (white: the image's colour is the card's).
  auto& background = AddImage(Stretched(card, "Background").GetGameObject(), nullptr, Engine::Color::White());
  auto& shape = background.GetGameObject().AddComponent<UI::Oblong>();
  shape.SetImage(&background);
  shape.SetTopColor(Engine::Color::White());
  shape.SetBottomColor(Engine::Color::White());
  auto& content = At(card, "Content", {0, 1}, {240, 160});
  // Creates a sub-view from another registered template, so "TextView" and "VelmoButtonT" must be
  // registered by the time this template is built.
  const auto subView = [&](const char* templateName, float height) -> Engine::GameObject& {
    Engine::GameObject& go = Engine::Templates::Instantiate(templateName, &content);
    HangFromTop(Engine::UI::RequireRectTransform(go), height);
    return go;
  };
  // The texts start high: their heights shrink to the text at each layout.
  view._title = subView("TextView", 400).GetComponent<TextView>();
  view._text = subView("TextView", 600).GetComponent<TextView>();
  view._button = subView("VelmoButtonT", 56).GetComponent<VelmoButtonT>();
  view._safeAreaContainer = &safeArea;
  view._popupContainer = &card;
  view._popupContentContainer = &content;
  view._messageBackground = &background;
});

// The constant exists so that the registration runs during static initialisation, before a
// parameter set can refer to the type by name.
const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewMessagePopup>("ParamViewMessagePopup");
  return true;
}();

}  // namespace

void ParamViewMessagePopup::Read(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("CustomizeId", CustomizeId);
  Assets::Get(r, "PopupInternalPadding", PopupInternalPadding);
  Assets::Get(r, "PopupWidth", PopupWidth);
  r.Get("BackgroundColor", BackgroundColor);
  r.Get("TitleBottomMargin", TitleBottomMargin);
  r.Get("ButtonTopMargin", ButtonTopMargin);
  r.GetReference("TitleParams", TitleParams);
  r.GetReference("TextParams", TextParams);
  r.GetReference("ButtonParams", ButtonParams);
  // Objects to keys left over, so it stays last and each new field needs its own read above.
  r.RejectUnread();
}

void MessagePopupView::Init() {
  const ParamViewMessagePopup& p = *Params();
  // The box is drawn white, so this one colour decides how the card looks. The parameter set's
  // BackgroundColor is passed along with the customize ids.
  _messageBackground->SetColor(
      UI::CustomizeId::GetColor(this, p.CustomizeId, CustomizeIdFallback, p.BackgroundColor, "background"));
  UIView::Init();
}

void MessagePopupView::SetLayout() {
  const ParamViewMessagePopup& params = *Params();
  const UI::UIUtils::Padding p = params.PopupInternalPadding.Value();
  // 1. The safe area.
  const Engine::Rect safe = Utility::DeviceUtility::SafeAreaRect();
  const Utility::DeviceUtility::Inset inset = Utility::DeviceUtility::SafeAreaInset();
  UI::RectFrame& safeArea = *_safeAreaContainer;
  Extensions::SetSize(safeArea, safe.width, safe.height);
  Extensions::MoveToTopMargin(safeArea, inset.top);
  Extensions::MoveToLeftMargin(safeArea, inset.left);
  // 2, 3. The card's width and the content inside its padding.
  UI::RectFrame& card = *_popupContainer;
  UI::RectFrame& content = *_popupContentContainer;
  // For example, a width of 320 with 20 of padding on each side leaves 280 for the content. The
  // texts stretch across the content, so this must be settled before they are laid out.
  Extensions::SetWidth(card, params.PopupWidth.Value().GetSize(Extensions::Width(safeArea)));
  Extensions::SetWidth(content, Extensions::Width(card) - p.Left() - p.Right());
  Extensions::MoveToLeftMargin(content, p.Left());
  Extensions::MoveToTopMargin(content, p.Top());
  // 4. The message and the button.
  TextView& text = *_text;
  VelmoButtonT& button = *_button;
  // The heights are read right below, and they are only right after each sub-view has laid itself
  // out at the new width.
  text.SetLayout();
  button.SetLayout();
  // Message 60, margin 20 and button 56 give 136. A title of 24 with its margin of 15 makes it
  // 175, and 20 of padding above and below makes the card 215 high.
  float h = Extensions::Height(text.RectFrame()) + params.ButtonTopMargin + Extensions::Height(button.RectFrame());
  // 5. The title, when it has a text.
  TextView& title = *_title;
  // Tests the text the label really holds, so a title that came from the parameter set counts too.
  if (title.Text()->Text().empty()) {
    title.GetGameObject().SetActive(false);
    Extensions::MoveToTopMargin(text.RectFrame(), 0);
  } else {
    // Undoes an earlier layout that hid the title while it was empty.
    title.GetGameObject().SetActive(true);
    title.SetLayout();
    Extensions::MoveToTopMargin(title.RectFrame(), 0);
    Extensions::MoveUnder(text.RectFrame(), title.RectFrame(), params.TitleBottomMargin);
    h += Extensions::Height(title.RectFrame()) + params.TitleBottomMargin;
  }
  // 6, 7. The button under the message; the card around the content.
  Extensions::MoveUnder(button.RectFrame(), text.RectFrame(), params.ButtonTopMargin);
  Extensions::SetHeight(content, h);
  Extensions::SetHeight(card, h + p.Top() + p.Bottom());
  // Placed again because the heights of both the content and the card have just changed.
  Extensions::MoveToTopMargin(content, p.Top());
  if (auto* shape = _messageBackground->GetGameObject().GetComponent<UI::Oblong>()) {
    const float shortSide = std::min(Extensions::Width(card), Extensions::Height(card));
    // Roundness is relative to half the short side, so a fixed radius has to be converted on each
    // layout: 16 * 2 / 215 is about 0.15 for a card 215 high. The check avoids dividing by zero on
    // a collapsed card.
    if (shortSide > 0) shape->SetRoundness(kCardCornerRadius * 2 / shortSide);
  }
}

}  // namespace Velmo::Components
