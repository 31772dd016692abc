/*
 * Fills an image's rectangle with a grid of turned copies of its sprite. Draw takes the rectangle
 * from the mesh's bounds, works out tile size, angle and shift from the material, then emits
 * clipped quads around the shifted centre. Registration hands the engine one instance, under the
 * name the background view also uses.
 */
#include "game_screen/views/tiled_background_shader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game_screen/views/sparvo_background_view.h"

namespace Velmo::Sparvo {

namespace {

class TiledBackgroundShader final : public Engine::Shader {
 public:
  TiledBackgroundShader() : Shader(SparvoBackgroundView::TiledShaderName) {}

  void Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh,
            Engine::Render::DrawList& out) const override {
    if (mesh.vertices.empty()) return;
    float minX = mesh.vertices[0].position.x, maxX = minX, minY = mesh.vertices[0].position.y, maxY = minY;
    for (const auto& v : mesh.vertices) {
      minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    const float width = maxX - minX, height = maxY - minY;
    const Engine::Vector4 mod = material.GetVector("_TexUVMod");
    // An unset or non-positive count falls back to 10 tiles across, which also keeps the division
    // below away from zero.
    const float tilesAcross = mod.x > 0 ? mod.x : 10;
    const Engine::Vector2 zoomRotation = material.MainTextureOffset();
    // The offset's x is a reciprocal, so it is inverted back; 0 means no zoom. With width 1000, 10
    // tiles and x = 0.5, zoom is 2 and a tile is 200 wide.
    const float zoom = zoomRotation.x > 0 ? 1 / zoomRotation.x : 1;
    // The floor of 4 bounds the quad count, which grows with the square of reach / tile.
    const float tile = std::max(width / tilesAcross * zoom, 4.0f);
    const float angle = zoomRotation.y * std::numbers::pi_v<float> / 180;
    const float c = std::cos(angle), s = std::sin(angle);
    // One world unit of the board moves the pattern a tenth of a tile.
    const Engine::Vector2 shift = material.MainTextureScale() * (tile / 10);
    const Engine::Vector2 centre{minX + width / 2 + shift.x, minY + height / 2 + shift.y};

    Engine::Render::DrawState state = mesh.state;
    const auto area = Engine::Render::PixelRect::Enclosing({minX, minY, width, height});
    // Tiles overrun the rectangle, so they are cut to it; intersecting keeps a clip set by a
    // parent.
    state.clipRect = state.clipped ? Engine::Render::PixelRect::Intersect(state.clipRect, area) : area;
    state.clipped = true;
    const Engine::Rect uv = mesh.sourceUV;
    const Engine::Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height},
                                    {uv.x + uv.width, uv.y}};
    const Engine::Color32 colour = mesh.vertices[0].color;
    // Half the diagonal covers the rectangle at any angle, and the shift's length makes up for the
    // moved centre. A 300 by 400 area with no shift and tiles of 100 gives 250 + 100 = 350, so n =
    // 4 and 64 quads.
    const float reach = std::hypot(width, height) / 2 + std::hypot(shift.x, shift.y) + tile;
    const int n = static_cast<int>(std::ceil(reach / tile));
    for (int i = -n; i < n; ++i)
      for (int j = -n; j < n; ++j) {
        // Each tile reaches one pixel into the next: the rasteriser leaves a pixel's gap along
        // some shared edges, through which the clear colour showed as a dark line.
        const float x0 = i * tile, y0 = j * tile, x1 = x0 + tile + 1, y1 = y0 + tile + 1;
        const Engine::Vector2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        Engine::Vector2 corners[4];
        for (int k = 0; k < 4; ++k)
          corners[k] = {centre.x + local[k].x * c - local[k].y * s, centre.y + local[k].x * s + local[k].y * c};
        out.AddQuad(state, corners, uvs, colour);
      }
  }
};

}  // namespace

void RegisterTiledBackgroundShader() {
  static const bool registered = [] {
    Engine::Shader::Register(std::make_unique<TiledBackgroundShader>());
    return true;
  }();
  (void)registered;
}

}  // namespace Velmo::Sparvo
