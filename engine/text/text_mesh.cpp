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
  const Vector2 uvs[4] = {{uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
  list.AddQuad(state, corners, uvs, color);
}

}  // namespace

void AppendText(const TextLayout& layout, const TextDrawParams& params, Render::DrawList& list) {
  auto pixelSizeOf = [&](const LayoutGlyph& g) {
    return std::clamp(static_cast<int>(std::lround(g.size * params.pixelsPerUnit)), 1, GlyphAtlas::kMaxPixelSize);
  };
  auto addGlyph = [&](const LayoutGlyph& g, int pixelSize, int outline, Color32 color) {
    GlyphAtlas& atlas = g.face->Atlas();
    const AtlasGlyph& glyph = atlas.Get(g.code, pixelSize, outline);
    if (glyph.page < 0) return;
    // Atlas pixels back to layout units at this glyph's size.
    const float unitsPerPixel = g.size / static_cast<float>(pixelSize);
    const Rect rect{g.pen.x + glyph.left * unitsPerPixel, g.pen.y + (glyph.top - glyph.height) * unitsPerPixel,
                    glyph.width * unitsPerPixel, glyph.height * unitsPerPixel};
    Render::DrawState state = params.state;
    state.texture = atlas.Page(glyph.page).get();
    AddQuad(list, state, params.layoutToTarget, rect, glyph.uv, color);
  };

  // Outlines first, so that no glyph's outline covers its neighbour's face.
  for (const LayoutGlyph& g : layout.Glyphs()) {
    if (!g.material || !(g.material->outlineWidth > 0)) continue;
    const int pixelSize = pixelSizeOf(g);
    const int outline = std::min(static_cast<int>(std::lround(g.material->outlineWidth * pixelSize)), GlyphAtlas::kMaxOutline);
    if (outline <= 0) continue;
    Color outlineColor = g.material->outlineColor;
    outlineColor.a *= g.color.a / 255.0f;
    addGlyph(g, pixelSize, outline, Tinted(ToColor32(outlineColor), params.tint));
  }

  const auto& lines = layout.Lines();
  for (const LayoutGlyph& g : layout.Glyphs()) {
    const Color32 color = Tinted(g.material ? Tinted(g.color, g.material->faceColor) : g.color, params.tint);
    addGlyph(g, pixelSizeOf(g), 0, color);
    if (g.underline) {
      const LayoutLine& line = lines[static_cast<size_t>(g.line)];
      const float end = std::min(g.pen.x + g.advance, line.x + line.width);
      if (end > g.pen.x) {
        const float thickness = std::max(g.size * 0.06f, 1.0f / std::max(params.pixelsPerUnit, 1e-3f));
        const Rect bar{g.pen.x, g.pen.y - g.size * 0.12f - thickness, end - g.pen.x, thickness};
        Render::DrawState state = params.state;
        state.texture = nullptr;
        AddQuad(list, state, params.layoutToTarget, bar, {0, 0, 1, 1}, color);
      }
    }
  }
}

}  // namespace Engine
