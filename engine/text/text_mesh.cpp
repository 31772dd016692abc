/*
 * Turns a layout's glyphs and underlines into coloured quads through one walk, which looks each
 * glyph up in its face's atlas and hands the quad to a callback. AppendText's callback tints the
 * quad, places it with the matrix and adds it to a draw list; BuildGlyphQuads' callback stores it
 * in layout units. Sharing the walk keeps both in the same order.
 */
#include "engine/text/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/text/glyph_atlas.h"

namespace Engine {
namespace {

Vector2 ToTarget(const Matrix4x4& m, float x, float y) {
  const Vector3 p = m.MultiplyPoint({x, y, 0});
  return {p.x, p.y};
}

void AddQuad(Render::DrawList& list, const Render::DrawState& state, const Matrix4x4& m, const Rect& r, const Rect& uv,
             Color32 color) {
  const Vector2 corners[4] = {ToTarget(m, r.XMin(), r.YMin()), ToTarget(m, r.XMin(), r.YMax()),
                              ToTarget(m, r.XMax(), r.YMax()), ToTarget(m, r.XMax(), r.YMin())};
  // Same corner order as above, from (XMin, YMin) by way of YMax, so each corner gets its own
  // texel.
  const Vector2 uvs[4] = {{uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
  list.AddQuad(state, corners, uvs, color);
}

}  // namespace

int GlyphPixelSize(float glyphSize, float pixelsPerUnit) {
  // The lower bound of 1 keeps the division by the pixel size finite, even for a glyph of size 0.
  return std::clamp(static_cast<int>(std::lround(glyphSize * pixelsPerUnit)), 1, GlyphAtlas::kMaxPixelSize);
}

namespace {

// Hands `emit(rect, uv, texture, color)` each quad of the layout at the pixel scale, outlines
// first, so that no glyph's outline covers its neighbour's face.
template <class Emit>
void ForEachGlyphQuad(const TextLayout& layout, float pixelsPerUnit, Emit&& emit) {
  auto addGlyph = [&](const LayoutGlyph& g, int pixelSize, int outline, Color32 color) {
    GlyphAtlas& atlas = g.face->Atlas();
    const AtlasGlyph& glyph = atlas.Get(g.code, pixelSize, outline);
    if (glyph.page < 0) return;
    // Atlas pixels back to layout units at this glyph's size.
    const float unitsPerPixel = g.size / static_cast<float>(pixelSize);
    // The rect starts at its bottom edge: with size 14 at 28 pixels a pixel is 0.5 units, so top
    // 20 and height 24 put it 2 units below the baseline.
    const Rect rect{g.pen.x + glyph.left * unitsPerPixel, g.pen.y + (glyph.top - glyph.height) * unitsPerPixel,
                    glyph.width * unitsPerPixel, glyph.height * unitsPerPixel};
    emit(rect, glyph.uv, atlas.Page(glyph.page).get(), color);
  };

  for (const LayoutGlyph& g : layout.Glyphs()) {
    if (!g.material || !(g.material->outlineWidth > 0)) continue;
    const int pixelSize = GlyphPixelSize(g.size, pixelsPerUnit);
    const int outline = std::min(static_cast<int>(std::lround(g.material->outlineWidth * pixelSize)), GlyphAtlas::kMaxOutline);
    // A thin outline can round away: 0.01 em at 28 pixels is 0.28, so 0, and no quad is emitted.
    if (outline <= 0) continue;
    Color outlineColor = g.material->outlineColor;
    outlineColor.a *= g.color.a / 255.0f;
    addGlyph(g, pixelSize, outline, ToColor32(outlineColor));
  }

  const auto& lines = layout.Lines();
  for (const LayoutGlyph& g : layout.Glyphs()) {
    const Color32 color = g.material ? Tinted(g.color, g.material->faceColor) : g.color;
    addGlyph(g, GlyphPixelSize(g.size, pixelsPerUnit), 0, color);
    if (g.underline) {
      const LayoutLine& line = lines[static_cast<size_t>(g.line)];
      // The line's width leaves out trailing spaces, so the bar stops at the last visible
      // character and a trailing space gets none.
      const float end = std::min(g.pen.x + g.advance, line.x + line.width);
      if (end > g.pen.x) {
        // At least one target pixel thick: size 14 gives 0.84 units, raised to 1 at one pixel per
        // unit. The 1e-3 guards against a scale of 0.
        const float thickness = std::max(g.size * 0.06f, 1.0f / std::max(pixelsPerUnit, 1e-3f));
        emit(Rect{g.pen.x, g.pen.y - g.size * 0.12f - thickness, end - g.pen.x, thickness}, Rect{0, 0, 1, 1}, nullptr, color);
      }
    }
  }
}

}  // namespace

void AppendText(const TextLayout& layout, const TextDrawParams& params, Render::DrawList& list) {
  ForEachGlyphQuad(layout, params.pixelsPerUnit, [&](const Rect& rect, const Rect& uv, const Texture* texture, Color32 color) {
    Render::DrawState state = params.state;
    state.texture = texture;
    AddQuad(list, state, params.layoutToTarget, rect, uv, Tinted(color, params.tint));
  });
}

void BuildGlyphQuads(const TextLayout& layout, float pixelsPerUnit, std::vector<GlyphQuad>& quads) {
  ForEachGlyphQuad(layout, pixelsPerUnit, [&](const Rect& rect, const Rect& uv, const Texture* texture, Color32 color) {
    quads.push_back({rect, uv, texture, color});
  });
}

}  // namespace Engine
