#pragma once
// The object trees of the packaged templates "LoadingRing" and "VelmoButton", built in code.
//
// LoadingRing: a canvas group and the ring on the root; children "Background" (the full
// circle), "Progress" (the arc, a radially filled image from the top), "StaticDot" (a dot at
// the top) and "MovingDot" (the same dot, turned about the ring's centre). The images keep
// their aspect, so the ring is a circle centred in any rect.
// VelmoButton: on the root the button's image (its target graphic), the Oblong and the button;
// children "Label" (auto-sized, centred text; anchored and pivoted on the left, as the button's
// layout expects), "Icon" and a "LoadingRing". White on a pink gradient
// until a screen restyles it.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace Velmo::UI::ButtonTemplates {

void BuildLoadingRing(Engine::GameObject& root);
void BuildVelmoButton(Engine::GameObject& root);

// The ring's pictures (white on transparent, 128 pixels square), made once per run.
const std::shared_ptr<Engine::Sprite>& RingSprite();
const std::shared_ptr<Engine::Sprite>& DotSprite();

}  // namespace Velmo::UI::ButtonTemplates
