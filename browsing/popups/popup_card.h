#pragma once
// The white rounded card of the browsing popups: a background image with an Oblong shape that
// fills the card, and the roundness that gives it a fixed corner radius at its current size.
#include "engine/ui/rect_transform.h"
#include "ui/buttons/oblong.h"

namespace Velmo::Sparvo::PopupCard {

constexpr float kCornerRadius = 16;

UI::Oblong& AddBackground(Engine::UI::RectTransform& card);
void RoundCorners(UI::Oblong& shape, Engine::Vector2 cardSize);

}  // namespace Velmo::Sparvo::PopupCard
