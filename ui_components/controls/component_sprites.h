#pragma once
// The components' pictures, painted in code and found by name through PackagedSprites (white
// on transparent, so images tint them):
//   "UICircle"       a disc: counter-bubble and gauge-disc backgrounds
//   "UIRoundedBar"   a bar with round ends: text backgrounds, gauge embossing
//   "IconLightbulb"  the hint
//   "IconGem"        a cut gem seen from the front
//   "IconStar"       a five-pointed star
//   "IconPalette"    the free-painting palette
//   "IconClose"      a cross
//   "IconArrow"      an arrow to the right: next
//   "IconSkip"       two chevrons: skip
//   "IconCheck"      a tick
//   "UIRing"         a circle's outline: checkbox outlines
//   "eye_on"         an open eye: a password shown
//   "eye_off"        a slashed eye: a password hidden
//   "CalloutBubble"  a bar with round ends under a clear band: the callouts' text backdrops
//   "UIHoleCircle", "UIHoleRoundedSquare"  mask holes (transparent inside): the highlights
//   "IconError"      an exclamation mark in a disc: a field in error
//   "HandFingerUp", "HandFingerDown", "HandZoom0" .. "HandZoom2"  the tutorial hand (outlined, untinted)
//   "GemShapeHexagon", "GemShapeDiamond", "GemShapeCushion"  gem silhouettes: the loading ring
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace Velmo::Components::ComponentSprites {

using Distance = std::function<float(Engine::Vector2 p)>;  // pixels, negative inside

// A white picture whose alpha is the coverage of the shape at each pixel centre; pivot in the
// middle, 100 pixels per unit, with the nine-slice border.
std::shared_ptr<Engine::Sprite> Paint(int width, int height, const Distance& distance, Engine::Vector4 border = {});

// Registers the painters (idempotent; every component that names a sprite calls it).
void Register();

}  // namespace Velmo::Components::ComponentSprites
