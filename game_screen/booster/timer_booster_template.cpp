// The booster's template:
//
//   TimerBooster (the two timers)
//     ButtonContainer (own canvas; pivot at its right end's centre, where the fuse's outline
//       starts and ends)
//       Mascot (behind the pill, from its middle up), Background (the pill's rim,
//       running on past the right edge), the four gauge images, Button
#include "game_screen/booster/timer_booster_template.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/graphic_raycaster.h"
#include "game_screen/booster/timer_booster.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {

namespace {

using namespace Velmo::Components::TemplateBuilding;
using Engine::UI::Image;
using UI::Extensions;

constexpr float kStroke = 5;
// Of the ring picture's half size, the radius of its stroke's middle.
constexpr float kRingRadiusRatio = 42.0f / 48.0f;
constexpr float kRimInset = 5;

Engine::UI::RectTransform& Anchored(Engine::Transform& parent, const char* name, Engine::Vector2 anchor,
                                    Engine::Vector2 pivot, Engine::Vector2 size) {
  auto& rect = Child(parent, name);
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  return rect;
}

Image& HalfRing(Engine::Transform& parent, const char* name) {
  auto& image = AddImage(Anchored(parent, name, {0, 0.5f}, {0.5f, 0.5f}, {60, 60}).GetGameObject(),
                         UI::PackagedSprites::Load("UIRing"), Engine::Color::White());
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Radial360);
  image.SetFillOrigin(static_cast<int>(Image::Origin360::Bottom));
  image.SetFillClockwise(true);
  return image;
}

}  // namespace

void BuildTimerBooster(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  root.SetActive(false);
  auto& rootRect = Engine::UI::RequireRectTransform(root);
  rootRect.SetSizeDelta({170, 56});
  auto& booster = root.AddComponent<TimerBooster>();
  booster._interactionTimer = &root.AddComponent<TimerTrigger>();
  booster._globalTimer = &root.AddComponent<TimerTrigger>();

  auto& container = Anchored(root.GetTransform(), "ButtonContainer", {1, 0.5f}, {1, 0.5f}, {170, 56});
  booster._buttonContainer = &container;
  booster._buttonContainerCanvas = &container.GetGameObject().AddComponent<Engine::UI::Canvas>();
  container.GetGameObject().AddComponent<Engine::UI::GraphicRaycaster>();

  // The mascot stands behind the pill, from its middle up.
  auto& mascot = Anchored(container, "Mascot", {0, 0.5f}, {0.5f, 0}, {110, 110});
  mascot.SetAnchoredPosition({66, 0});
  booster._puppetContainer = &mascot;

  auto& rim = Stretched(container, "Background");
  rim.SetOffsetMax({60, 0});  // the right end lies past the screen's edge
  auto& rimImage = AddImage(rim.GetGameObject(), nullptr, Engine::Color::White());
  auto& pill = rim.GetGameObject().AddComponent<UI::Oblong>();
  pill.SetImage(&rimImage);
  booster._background = &pill;

  booster._topGauge = &AddImage(Anchored(container, "TopGauge", {0, 1}, {0, 0.5f}, {0, kStroke}).GetGameObject(),
                                nullptr, Engine::Color::White());
  booster._circleGauge = &HalfRing(container, "CircleGauge");
  booster._bottomGauge = &AddImage(Anchored(container, "BottomGauge", {1, 0}, {1, 0.5f}, {0, kStroke}).GetGameObject(),
                                   nullptr, Engine::Color::White());
  booster._hiddenCircleGauge = &HalfRing(container, "HiddenCircleGauge");
  booster._hiddenCircleGauge->GetGameObject().SetActive(false);

  Engine::GameObject& button = Engine::Templates::Instantiate("VelmoButtonT", &container);
  auto& buttonRect = Fill(Engine::UI::RequireRectTransform(button));
  buttonRect.SetOffsetMin({kRimInset, kRimInset});
  buttonRect.SetOffsetMax({-kRimInset, -kRimInset});
  booster._button = button.GetComponent<Components::VelmoButtonT>();
  root.SetActive(true);
}

void PlaceGauges(TimerBooster& booster, const TimerBoosterFuse& fuse) {
  const float r = fuse.radius;
  booster._topGauge->GetRectTransform().SetAnchoredPosition({r, 0});
  booster._bottomGauge->GetRectTransform().SetAnchoredPosition({0, 0});
  for (Image* ring : {booster._circleGauge.Get(), booster._hiddenCircleGauge.Get()}) {
    auto& rect = ring->GetRectTransform();
    const float size = 2 * r / kRingRadiusRatio;  // the stroke's middle on the outline
    rect.SetSizeDelta({size, size});
    rect.SetAnchoredPosition({r, 0});
  }
}

}  // namespace Velmo::Sparvo
