#pragma once
// "Velmo/Unlit-Back": draws a picture tiled over an image's rectangle, the pattern following
// the board. It reads "_TexUVMod" = (tiles across, view width, view height, aspect), the main
// texture scale (the board's world position) and offset (1 / the board's scale, or 0; the
// board's rotation in degrees). Tiles are drawn as turned quads clipped to the rectangle.
namespace Velmo::Sparvo {

// Registers the shader once per process.
void RegisterTiledBackgroundShader();

}  // namespace Velmo::Sparvo
