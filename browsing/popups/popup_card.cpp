#include "browsing/popups/popup_card.h"

#include <algorithm>

#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo::PopupCard {

UI::Oblong& AddBackground(Engine::UI::RectTransform& card) {
  using namespace Components::TemplateBuilding;
  auto& background = AddImage(Stretched(card, "Background").GetGameObject(), nullptr, Engine::Color::White());
  auto& shape = background.GetGameObject().AddComponent<UI::Oblong>();
  shape.SetImage(&background);
  shape.SetTopColor(Engine::Color::White());
  shape.SetBottomColor(Engine::Color::White());
  return shape;
}

void RoundCorners(UI::Oblong& shape, Engine::Vector2 cardSize) {
  const float shortSide = std::min(cardSize.x, cardSize.y);
  if (shortSide > 0) shape.SetRoundness(kCornerRadius * 2 / shortSide);
}

Engine::UI::RectTransform& HangFromTop(Engine::UI::RectTransform& rect, float x) {
  rect.SetAnchorMin({x, 1});
  rect.SetAnchorMax({x, 1});
  rect.SetPivot({x, 1});
  return rect;
}

}  // namespace Velmo::Sparvo::PopupCard
