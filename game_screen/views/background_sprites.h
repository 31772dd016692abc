#pragma once
// The game background's pictures, painted once when first asked for by name:
// "GameBackgroundPattern" (a tile of soft gem-cut diamonds on cream, for the tiled default) and
// "GameBackgroundNight" (a deep violet gradient, for the dark theme's covering image).
namespace Velmo::Sparvo::BackgroundSprites {

void Register();

}  // namespace Velmo::Sparvo::BackgroundSprites
