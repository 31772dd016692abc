/*
 * Builds the child objects that the icon-button templates have in common and hands them back as
 * plain pointers. Build in the header calls BuildParts, then adds the view component and stores
 * the pointers in it; PinBullet is a separate step for templates that want a counter on the icon.
 */
#include "ui_components/controls/icon_button_templates.h"

#include "engine/core/templates.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components::IconButtonTemplates {

Parts BuildParts(Engine::GameObject& root, Engine::Vector2 size) {
  using namespace TemplateBuilding;
  ComponentSprites::Register();
  Engine::UI::RequireRectTransform(root).SetSizeDelta(size);
  auto& padding = At(root.GetTransform(), "PaddingContainer", {0, 1}, size);
  auto& box = Child(padding, "ButtonContainer");
  auto& buttonRect = Stretched(box, "Button");
  // The button's target graphic is its own image with alpha 0, apart from Background, which
  // IconButtonDetail::Init switches off when HasBackground is false.
  auto& target = buttonRect.GetGameObject().AddComponent<Engine::UI::Image>();
  target.SetColor({1, 1, 1, 0});
  auto& button = buttonRect.GetGameObject().AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&target);
  auto& background = AddImage(Stretched(buttonRect, "Background").GetGameObject(), nullptr, Engine::Color::White());
  auto& icon = At(buttonRect, "IconContainer", {0.5f, 0.5f}, size);
  return {&padding, &box, &icon, &button, &background};
}

PinnedBullet PinBullet(Engine::Transform& icon, const char* name, Engine::Vector2 point, const char* templateName) {
  using namespace TemplateBuilding;
  auto& container = At(icon, name, point, {20, 20});
  container.SetPivot({0.5f, 0.5f});
  Engine::GameObject& bullet = Engine::Templates::Instantiate(templateName, &container);
  Fill(Engine::UI::RequireRectTransform(bullet));
  return {&container, &bullet};
}

}  // namespace Velmo::Components::IconButtonTemplates
