#pragma once
// CaptureRaster: a CPU rasteriser for off-screen captures. It draws a DrawList into RGBA32 rows
// (top row first) the way the software back-end draws it, and it can do so on several threads,
// one horizontal band of rows each.
//
// What it reproduces of the back-end: commands in the renderer's sort order (layer, order, inner
// layer and order, submission); vertex positions truncated to whole pixels, a pixel drawn when
// its centre lies inside a triangle (top-left rule: an edge shared by two triangles is drawn
// once); nearest texels found from the corners' truncated texel coordinates; vertex colours
// interpolated in integers; the four blend modes with the back-end's integer formulas; clip
// rectangles; an untextured one-colour rectangle of two triangles filled as a rectangle. A
// pixel's value depends only on the draw list, never on the band it falls in, so the picture is
// the same for any number of bands.
//
// Textures are read from their CPU pixels (Texture2D, which texture arrays draw through). A
// render texture has none: Drawable() tells whether a list can be drawn here at all.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace Engine::Render {

struct CaptureRasterTarget {
  uint8_t* rgba = nullptr;  // area.height rows of area.width RGBA32 pixels, top row first
  int stride = 0;           // bytes from one row to the next
  int targetHeight = 0;     // the height of the target the list's positions are in
  PixelRect area;           // the part of the target drawn (from the bottom-left)
};

// Whether every textured command of the list reads a texture with CPU pixels (or one that is
// gone, which is skipped).
bool Drawable(const DrawList& list);

// Fills the area with `clear`, then draws the list over it, in `bands` bands of rows at once
// (the caller's thread takes the first). Commands whose texture has no CPU pixels draw nothing.
void Rasterise(const DrawList& list, const CaptureRasterTarget& target, Color32 clear, int bands);

}  // namespace Engine::Render
