#pragma once
// The gem tab's pictures, painted in code and found by name through PackagedSprites (white on
// transparent, so images tint them): "MyGemsGift", a wrapped box with its bow, the gift of a
// full gauge. Idempotent.
#include "engine/core/math.h"

namespace Velmo::Sparvo::MyGemsSprites {

void Register();

// The tab's titles, cut names and count, deep pink on the light background.
inline constexpr Engine::Color kTextColor{0.85f, 0.27f, 0.5f, 1};

}  // namespace Velmo::Sparvo::MyGemsSprites
