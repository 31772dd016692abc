/*
 * Builds, styles, fills and measures a popup card whose object tree comes from a registered
 * template. The template creates the parts and stores them in the view's references; Init then
 * wires the clicks and fonts, SetData copies a record into texts and colours, and SetLayout sizes
 * the card around the result. SetLayout measures the current texts and reads the stored record, so
 * a layout pass has to follow SetData before new content fits. The parts are null-checked, so a
 * card that lacks one is laid out without it.
 */
#include "browsing/library/popups/duzorozu_popup_view.h"

#include <algorithm>

#include "browsing/popups/popup_card.h"
#include "engine/core/templates.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using UI::Extensions;
using Utility::ColorExtensions;

// Wrapping is on because SetLayout fixes the label's width and asks it for the height it needs at
// that width.
Engine::UI::Label& HangingLabel(Engine::UI::RectTransform& card, const char* name) {
  auto& label = PopupCard::AddHangingLabel(card, name, 22);
  label.SetEnableWordWrapping(true);
  return label;
}

// Full screen (its own canvas) > Card (a white rounded box in the middle) > Title, Subtitle,
// Accept, Refuse.
const Engine::TemplateRegistration kTemplate("DuzorozuPopupView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<DuzorozuPopupView>();
  view.canvas = &root.AddComponent<Engine::UI::Canvas>();
  // 320 by 240 is just a starting size: SetLayout replaces both the width and the height.
  auto& card = At(rootRect, "Card", {0.5f, 0.5f}, {320, 240});
  view.cardShape = &PopupCard::AddBackground(card);
  view.notificationCard = &card;
  view.titleText = &HangingLabel(card, "Title");
  view.subTitleText = &HangingLabel(card, "Subtitle");
  view.buttonAccept = &PopupCard::AddHangingButton(card);
  view.buttonRefuse = &PopupCard::AddHangingButton(card);
});

void Colorize(UI::VelmoButton& button, const std::string& top, const std::string& bottom) {
  button.SetGradient(ColorExtensions::ToColor(top), ColorExtensions::ToColor(bottom));
}

}  // namespace

void DuzorozuPopupView::Init() {
  // The handlers hold a Ref and test it before use, so they do not rely on a bare pointer to the
  // view. The action is looked up inside the handler, so it can be assigned or replaced after this
  // subscription.
  Engine::Ref<DuzorozuPopupView> self(this);
  if (buttonAccept)
    buttonAccept->OnClick.Subscribe([self] {
      if (self && self->OnButtonAcceptClickAction) self->OnButtonAcceptClickAction();
    });
  if (buttonRefuse)
    buttonRefuse->OnClick.Subscribe([self] {
      if (self && self->OnButtonRefuseClickAction) self->OnButtonRefuseClickAction();
    });
  UIView::Init();
  const auto style = [](Engine::UI::Label* label, FontStyle font) {
    if (!label) return;
    LocalisationPackageExtensions::SetFontStyle(*label, FontStyleName(font));
    LocalisationPackageExtensions::SetLocalizedContent(*label, "placeholder");
  };
  style(titleText.Get(), FontStyle::ScriptLargeOutline_Colored);
  style(subTitleText.Get(), FontStyle::LinealLight_Colored);
  for (auto [button, font] : {std::pair{buttonAccept.Get(), FontStyle::ScriptLarge},
                              std::pair{buttonRefuse.Get(), FontStyle::ScriptLargeOutline_Colored}}) {
    if (!button) continue;
    button->SetIconOption(UI::VelmoButton::IconOption::None);
    UI::VelmoButtonExtensions::SetLocalizedContent(*button, "placeholder", font);
    button->SetTextColor(Engine::Color::White());
  }
}

void DuzorozuPopupView::SetData(const DuzorozuPopupData& value) {
  data = value;
  if (titleText) {
    // An empty key leaves the label's current text in place, while the colour below is applied
    // either way.
    if (data.HasTitle()) LocalisationPackageExtensions::SetLocalizedContent(*titleText, data.Title);
    titleText->SetColor(ColorExtensions::ToColor(data.TitleColor));
  }
  if (subTitleText) {
    if (data.HasSubtitle()) LocalisationPackageExtensions::SetLocalizedContent(*subTitleText, data.Subtitle);
    subTitleText->SetColor(ColorExtensions::ToColor(data.SubtitleColor));
  }
  if (buttonAccept && data.HasAcceptButton()) {
    buttonAccept->SetText(LocalisationPackageExtensions::Localized(data.ButtonAcceptKey));
    Colorize(*buttonAccept, data.ButtonAcceptTopColor, data.ButtonAcceptBottomColor);
  }
  if (buttonRefuse && data.HasRefuseButton()) {
    buttonRefuse->SetText(LocalisationPackageExtensions::Localized(data.ButtonRefuseKey));
    // Replaces the white set in Init, so the refuse text matches the title; the accept text stays
    // white.
    buttonRefuse->SetTextColor(ColorExtensions::ToColor(data.TitleColor));
    Colorize(*buttonRefuse, data.ButtonRefuseTopColor, data.ButtonRefuseBottomColor);
  }
}

void DuzorozuPopupView::SetLayout() {
  UIView::SetLayout();
  if (!notificationCard) return;
  const Engine::Vector2 screen = RectFrame().Size();
  // Uses the shorter side, so turning the screen does not change the width. On 390 by 844 this
  // gives 0.79 * 390 = 308.1; on 1024 by 768 it would give 606.72 and is capped at 400, which
  // leaves an inner width of 352.
  const float width = std::min(CardRelativeWidth * std::min(screen.x, screen.y), MaxCardWidth);
  Extensions::SetWidth(*notificationCard, width);
  const float inner = width - 2 * HorizontalPadding;
  PopupCard::Stack stack;
  if (titleText) stack.Place(titleText->GetRectTransform(), {inner, titleText->GetPreferredValues(inner, 0).y}, 19);
  if (subTitleText) stack.Place(subTitleText->GetRectTransform(), {inner, subTitleText->GetPreferredValues(inner, 0).y}, 9);
  if (buttonAccept) stack.Place(buttonAccept->GetRectFrame(), {inner, ButtonHeight}, 21);
  if (buttonRefuse) {
    // A record without a refuse key hides the button, and skipping Place keeps it from taking up
    // height in the stack.
    buttonRefuse->GetGameObject().SetActive(data.HasRefuseButton());
    if (data.HasRefuseButton()) stack.Place(buttonRefuse->GetRectFrame(), {inner, ButtonHeight}, 9);
  }
  // The height can be set only once every part is placed, and the corners come after it because
  // they are computed from the final card size.
  Extensions::SetHeight(*notificationCard, stack.bottom + 17);
  if (cardShape) PopupCard::RoundCorners(*cardShape, notificationCard->Size());
}

}  // namespace Velmo::Sparvo
