// The description sheet: a root filling the screen (the view) > PopupContainer (the sheet,
// shaded after the gem, its rounded mask on tablets) > Emboss (a soft disc) > GemContainer (taps play the
// drop effect); Title (a pill round the gem's name); Description (the scroll area: Content >
// Paragraphs, and a thin scrollbar); Footer (the check button); CloseButton (top left).
#include "engine/core/templates.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scrollbar.h"
#include "gem_collection/description/gem_description_view.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Glyptar {

namespace TB = Components::TemplateBuilding;

namespace {
// Starting colours only: the view's SetData recolours the sheet, the title text and the cross from
// the gem's catalogue colours. The emboss, pill and scrollbar whites keep their low alpha, so the
// sheet's colour shows through them.
const Engine::Color kSheetColor{0.996f, 0.988f, 0.99f, 1};
const Engine::Color kEmbossColor{1, 1, 1, 0.22f};
const Engine::Color kTitlePillColor{1, 1, 1, 0.18f};
const Engine::Color kScrollbarColor{1, 1, 1, 0.45f};

// Hung from the parent's top, centred.
Engine::UI::RectTransform& TopCentre(Engine::Transform& parent, const char* name, Engine::Vector2 size) {
  auto& rect = TB::At(parent, name, {0.5f, 1}, size);
  // With the pivot on the top edge, a change of height extends the part downwards and leaves its
  // top where it is.
  rect.SetPivot({0.5f, 1});
  return rect;
}
}  // namespace

void BuildGemDescriptionView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& rootRect = TB::Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<GemDescriptionView>();

  auto& popup = TB::Stretched(rootRect, "PopupContainer");
  view.popupBackground = &TB::AddRoundedBox(popup, 0.06f, kSheetColor, kSheetColor);
  // SetLayout switches this mask on for tablets and off for phones, where the sheet covers the
  // whole screen.
  view.roundedMask = &popup.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  view.popupContainer = &popup;

  auto& emboss = TopCentre(popup, "Emboss", {150, 150});
  TB::AddImage(emboss.GetGameObject(), UI::PackagedSprites::Load("UICircle"), kEmbossColor, true);
  // The view sizes the gem from this container when it creates it, so 110 inside the 150 disc
  // leaves a rim of 20 units all round.
  auto& gemContainer = TB::At(emboss, "GemContainer", {0.5f, 0.5f}, {110, 110});
  // An image with no sprite and zero alpha draws nothing but still gives the raycast a target,
  // which the tap handler added in SetData relies on.
  TB::AddImage(gemContainer.GetGameObject(), nullptr, {1, 1, 1, 0}).SetRaycastTarget(true);
  view.embossContainer = &emboss;
  view.gemContainer = &gemContainer;

  // The width of 240 is provisional, as SetLayout fits the pill to the gem's name; the height of
  // 52 stays.
  auto& title = TopCentre(popup, "Title", {240, 52});
  TB::AddRoundedBox(title, 0.5f, kTitlePillColor, kTitlePillColor);
  view.titleCanvasGroup = &title.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& titleText = TB::Stretched(title, "TitleText");
  // The text is stretched over the pill, so it follows when the pill is resized.
  view.titleText = &TB::AddLabel(titleText.GetGameObject(), 30, Engine::Color::Black());
  view.titleContainer = &title;

  auto& description = TB::Child(popup, "Description");
  description.SetAnchorMin({0, 0.5f});
  description.SetAnchorMax({1, 0.5f});
  description.SetPivot({0.5f, 0.5f});
  // With the anchors at both sides, -56 leaves 28 units free on the left and right. The height of
  // 300 is a placeholder until SetLayout spans the area between title and footer.
  description.SetSizeDelta({-56, 300});
  description.SetAnchoredPosition({0, 0});
  TB::AddImage(description.GetGameObject(), nullptr, {1, 1, 1, 0}).SetRaycastTarget(true);  // catches the drags
  // Clips the paragraphs that are scrolled beyond the area.
  description.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  auto& content = TB::AlongTop(description, "Content", 300);
  // Stretched over Content, so the view only has to set Content's height for this parent to
  // follow. Content is also what the scroll area and the introduction move.
  auto& paragraphs = TB::Stretched(content, "Paragraphs");
  auto& barRect = TB::Child(description, "Scrollbar");
  barRect.SetAnchorMin({1, 0});
  barRect.SetAnchorMax({1, 1});
  barRect.SetPivot({1, 0.5f});
  barRect.SetSizeDelta({4, -8});
  barRect.SetAnchoredPosition({8, 0});
  TB::AddImage(barRect.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), kScrollbarColor);
  auto& bar = barRect.GetGameObject().AddComponent<Engine::UI::Scrollbar>();
  bar.SetDirection(Engine::UI::Scrollbar::Direction::BottomToTop);
  auto& scroll = description.GetGameObject().AddComponent<UI::VelmoScrollRect>();
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  scroll.SetVertical(true);
  // Clamped stops the content at its ends, without overshoot.
  scroll.SetMovementType(UI::VelmoScrollRect::MovementType::Clamped);
  // SetLayout reaches the bar through the scroll area to hide it when everything fits.
  scroll.SetVerticalScrollbar(&bar);
  view.descriptionScrollRect = &scroll;
  view.descriptionContainer = &description;
  view.descriptionContent = &content;
  view.descriptionParent = &paragraphs;

  auto& footer = TB::At(popup, "Footer", {0.5f, 0}, {200, 110});
  footer.SetPivot({0.5f, 0});
  // Created by name, so the template "AnimatedCheckButton" has to be registered before this
  // builder runs.
  Engine::GameObject& check = Engine::Templates::Instantiate("AnimatedCheckButton", &footer);
  auto& checkRect = Engine::UI::RequireRectTransform(check);
  checkRect.SetAnchorMin({0.5f, 0.5f});
  checkRect.SetAnchorMax({0.5f, 0.5f});
  // Raised 10 units above the footer's middle, which leaves more room below for the label that
  // hangs under the disc.
  checkRect.SetAnchoredPosition({0, 10});
  view.checkButton = check.GetComponent<AnimatedCheckButton>();
  view.footerContainer = &footer;

  auto& close = TB::At(popup, "CloseButton", {0, 1}, {28, 28});
  // The top-left pivot matches the anchor, so the resize in SetLayout extends the icon right and
  // down from its corner.
  close.SetPivot({0, 1});
  view.closeImage = &TB::AddImage(close.GetGameObject(), UI::PackagedSprites::Load("IconClose"), Engine::Color::Black(), true);
  view.closeImage->SetRaycastTarget(true);
  auto& closeButton = close.GetGameObject().AddComponent<UI::BetterButton>();
  // Asks for a touch area of at least 60 by 60 units, since the 28-unit icon alone is a small
  // target for a finger.
  closeButton.minTouchWidth = closeButton.minTouchHeight = 60;
  view.closeButton = &closeButton;
  view.closeButtonContainer = &close;
}

}  // namespace Velmo::Glyptar
