#pragma once
// Drawing a text layout: one textured quad per glyph from the glyph atlases of its face, at
// the pixel size the text shows at, into a draw list. A glyph's material multiplies its colour
// by the face colour; its outline (width in em, rounded to whole pixels at the drawn size) is
// drawn behind every glyph of the layout in the outline colour, faded with the glyph's alpha.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_layout.h"

namespace Engine {

struct TextDrawParams {
  // Layout space to target pixels (the label's placement: translation, scale, rotation).
  Matrix4x4 layoutToTarget;
  // Target pixels per layout unit: picks the pixel size glyphs are rasterised at.
  float pixelsPerUnit = 1;
  // Multiplies every glyph's colour (the label's colour and alpha).
  Color tint = Color::White();
  // Blend mode, sorting layer and order, clip; the texture is set per glyph.
  Render::DrawState state;
};

// Appends the layout's glyphs (and underlines) to the list. Glyphs rasterised for the first
// time are added to their atlas; afterwards drawing the same text allocates nothing.
void AppendText(const TextLayout& layout, const TextDrawParams& params, Render::DrawList& list);

// One quad AppendText draws, in layout units, before placement and tint.
struct GlyphQuad {
  Rect rect;
  Rect uv;
  const Texture* texture = nullptr;  // null: an untextured bar (an underline)
  Color32 color;
};
// The quads of a layout drawn at a pixel scale, in AppendText's order (outlines first), for a
// producer that places the same layout many times (appended to `quads`).
void BuildGlyphQuads(const TextLayout& layout, float pixelsPerUnit, std::vector<GlyphQuad>& quads);
// The atlas pixel size a glyph of the given layout size is drawn at.
int GlyphPixelSize(float glyphSize, float pixelsPerUnit);

}  // namespace Engine
