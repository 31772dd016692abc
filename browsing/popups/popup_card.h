#pragma once
// The white rounded card of the browsing popups: a background image with an Oblong shape that
// fills the card, and the roundness that gives it a fixed corner radius at its current size.
#include "engine/ui/rect_transform.h"
#include "ui/buttons/oblong.h"

namespace Velmo::Sparvo::PopupCard {

constexpr float kCornerRadius = 16;

UI::Oblong& AddBackground(Engine::UI::RectTransform& card);
void RoundCorners(UI::Oblong& shape, Engine::Vector2 cardSize);
// Anchors and pivot at a point of the parent's top edge (x: 0 left, 0.5 middle, 1 right), so
// that the card's layout places the rect by its distance from that point.
Engine::UI::RectTransform& HangFromTop(Engine::UI::RectTransform& rect, float x);

}  // namespace Velmo::Sparvo::PopupCard
