// The check button: a 64 x 64 root (the view, with the canvas group) > Button (the squeezed
// part, catching the touches) > Embosse (the coloured disc with its gradient), Check (the mark)
// and Text (the label, under the disc; hidden without a text).
#include "engine/core/templates.h"
#include "gem_collection/check_button/animated_check_button.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Glyptar {

namespace TB = Components::TemplateBuilding;

void BuildAnimatedCheckButton(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetSizeDelta({64, 64});
  auto& view = root.AddComponent<AnimatedCheckButton>();
  view.checkCanvasGroup = &root.AddComponent<Engine::UI::CanvasGroup>();

  auto& button = TB::Stretched(root.GetTransform(), "Button");
  TB::AddImage(button.GetGameObject(), nullptr, Engine::Color{1, 1, 1, 0}).SetRaycastTarget(true);
  view.checkButton = &button.GetGameObject().AddComponent<UI::BetterButton>();

  auto& embosse = TB::Stretched(button, "Embosse");
  view.coloredEmbosseImage =
      &TB::AddImage(embosse.GetGameObject(), UI::PackagedSprites::Load("UICircle"), Engine::Color::White());
  view.coloredEmbosseImageGradient = &embosse.GetGameObject().AddComponent<UI::ImageGradient>();

  auto& check = TB::At(button, "Check", {0.5f, 0.5f}, {34, 34});
  view.checkImage = &TB::AddImage(check.GetGameObject(), UI::PackagedSprites::Load("IconCheck"),
                                  Engine::Color::White(), true);

  auto& text = TB::At(root.GetTransform(), "Text", {0.5f, 0}, {200, 28});
  text.SetPivot({0.5f, 1});
  text.SetAnchoredPosition({0, -6});
  view.checkText = &TB::AddLabel(text.GetGameObject(), 18, Engine::Color::Black());
}

}  // namespace Velmo::Glyptar
