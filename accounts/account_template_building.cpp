/*
 * Builds the pieces of the account screens as objects under a given parent. Part and Text are the
 * base that the composite builders extend, and InvisibleButton supplies the touch target wherever
 * the visible part is only text or an icon. The composites return structs of plain pointers into
 * the built tree, which do not own what they point to. Sizes given here are starting values that
 * the screens' layouts may replace.
 */
#include "accounts/account_template_building.h"

#include "engine/core/templates.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Connect::AccountTemplates {

using namespace Components::TemplateBuilding;

Engine::UI::RectTransform& Part(Engine::Transform& parent, const std::string& name, Engine::Vector2 size) {
  return At(parent, name, {0.5f, 1}, size);
}

// With the anchors on opposite corners the size delta is measured against the parent's own size,
// so zero makes the root follow the parent whenever that is resized.
Engine::UI::RectTransform& FullRoot(Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

// Auto sizing is off so that the text keeps the given font size and wraps instead of shrinking.
// Its height therefore depends on its width: set the width first, then fit the height.
Engine::UI::Label& Text(Engine::Transform& parent, const std::string& name, float fontSize, Engine::Color color,
                        Engine::HorizontalAlignment alignment) {
  auto& label = AddLabel(Part(parent, name, {300, 24}).GetGameObject(), fontSize, color);
  label.SetEnableAutoSizing(false);
  label.SetEnableWordWrapping(true);
  label.SetAlignment(alignment, Engine::VerticalAlignment::Middle);
  return label;
}

// Top and bottom get the same colour, which makes the gradient a flat fill. The Oblong is returned
// so that a caller can still change either one.
UI::Oblong& Card(Engine::Transform& parent, const std::string& name, float roundness, Engine::Color color) {
  auto& rect = Stretched(parent, name);
  auto& image = AddImage(rect.GetGameObject(), nullptr, Engine::Color::White());
  auto& oblong = rect.GetGameObject().AddComponent<UI::Oblong>();
  oblong.SetImage(&image);
  oblong.SetTopColor(color);
  oblong.SetBottomColor(color);
  oblong.SetRoundness(roundness);
  return oblong;
}

// The image has zero alpha, so nothing is seen, yet the button has a graphic as its target. Both
// components go on the given object itself and not on a child, so pass a rect made for the button.
UI::BetterButton& InvisibleButton(Engine::UI::RectTransform& rect) {
  auto& target = rect.GetGameObject().AddComponent<Engine::UI::Image>();
  target.SetColor({1, 1, 1, 0});
  auto& button = rect.GetGameObject().AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&target);
  return button;
}

// The name is a prefix: "Help" gives "HelpContainer", "HelpText" and "HelpButton".
Link MakeLink(Engine::Transform& parent, const std::string& name, float fontSize, Engine::Color color) {
  Link link;
  link.container = &Part(parent, name + "Container", {300, 24});
  link.text = &Text(*link.container, name + "Text", fontSize, color);
  // Text hangs its label from the top centre at a fixed size. These calls stretch it over the
  // container instead, so that label and button both follow when a layout resizes the container.
  Engine::UI::RequireRectTransform(link.text->GetGameObject()).SetAnchorMin({0, 0});
  Engine::UI::RequireRectTransform(link.text->GetGameObject()).SetAnchorMax({1, 1});
  Engine::UI::RequireRectTransform(link.text->GetGameObject()).SetPivot({0.5f, 0.5f});
  Engine::UI::RequireRectTransform(link.text->GetGameObject()).SetSizeDelta({0, 0});
  link.button = &InvisibleButton(Stretched(*link.container, name + "Button"));
  return link;
}

Button MakeButton(Engine::Transform& parent, const std::string& name, Engine::Vector2 size) {
  Button made;
  made.container = &Part(parent, name + "Container", size);
  // The template must carry a UI::VelmoButton, because the returned pointer is taken straight from
  // the instance. The instance is stretched, so its size is set through the container.
  auto& object = Engine::Templates::Instantiate("VelmoButton", made.container);
  auto& rect = Engine::UI::RequireRectTransform(object);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  object.SetName(name);
  made.button = object.GetComponent<UI::VelmoButton>();
  return made;
}

// Register comes first because the cross is loaded by name further down. The touch area is 44 wide
// and the icon 18, which leaves 13 of tappable margin on each side.
Close MakeClose(Engine::Transform& parent) {
  Components::ComponentSprites::Register();
  Close close;
  close.container = &At(parent, "CloseButtonContainer", {1, 1}, {44, 44});
  auto& buttonRect = Stretched(*close.container, "CloseButton");
  close.button = &InvisibleButton(buttonRect);
  auto& icon = At(buttonRect, "Icon", {0.5f, 0.5f}, {18, 18});
  AddImage(icon.GetGameObject(), UI::PackagedSprites::Load("IconClose"), Utility::ColorExtensions::ToColor("#9E9E9E"), true);
  return close;
}

Components::TextLinkButton& MakeTextLinkButton(Engine::Transform& parent, const std::string& name, float fontSize,
                                               Engine::Color color) {
  auto& label = Text(parent, name, fontSize, color);
  // Link tags are read as markup only in rich text; without this they would show as plain
  // characters.
  label.SetRichText(true);
  label.SetRaycastTarget(true);  // the label is the button's target: its links are hit on it
  auto& button = label.GetGameObject().AddComponent<Components::TextLinkButton>();
  button.SetTargetGraphic(&label);
  button.text = &label;
  return button;
}

}  // namespace Velmo::Connect::AccountTemplates

#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scrollbar.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace Velmo::Connect::AccountTemplates {

// The rect carries the touch target, the mask and the scroll component, while the content and the
// scrollbar are its children. The scroll component is added last and then wired to both, so they
// have to exist by then.
ScrollArea MakeScrollArea(Engine::Transform& parent, const std::string& name) {
  using namespace Components::TemplateBuilding;
  ScrollArea area;
  area.rect = &Part(parent, name, {300, 400});
  auto& target = area.rect->GetGameObject().AddComponent<Engine::UI::Image>();
  target.SetColor({1, 1, 1, 0});  // catches the drags between the items
  area.rect->GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  area.content = &Part(*area.rect, "Content", {240, 400});
  auto& barRect = Child(*area.rect, "Scrollbar");
  barRect.SetAnchorMin({1, 0});
  barRect.SetAnchorMax({1, 1});
  barRect.SetPivot({1, 0.5f});
  // The bar is anchored along the right edge, so -8 is taken off the parent's height: an area 400
  // high gets a bar of 392, with 4 free above and below. The position below leaves 3 free on its
  // right.
  barRect.SetSizeDelta({4, -8});
  barRect.SetAnchoredPosition({-3, 0});
  Components::ComponentSprites::Register();
  AddImage(barRect.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), {0.86f, 0.86f, 0.88f, 1});
  area.scrollbar = &barRect.GetGameObject().AddComponent<Engine::UI::Scrollbar>();
  area.scrollbar->SetDirection(Engine::UI::Scrollbar::Direction::BottomToTop);
  area.scroll = &area.rect->GetGameObject().AddComponent<UI::VelmoScrollRect>();
  area.scroll->SetContent(area.content);
  area.scroll->SetHorizontal(false);
  area.scroll->SetVertical(true);
  // Clamped stops the content at its ends instead of letting it be dragged past them.
  area.scroll->SetMovementType(UI::VelmoScrollRect::MovementType::Clamped);
  area.scroll->SetVerticalScrollbar(area.scrollbar);
  return area;
}

}  // namespace Velmo::Connect::AccountTemplates
