/*
 * Copies a gem's mesh into the draw list with the array's atlas as its texture, moving each
 * vertex's coordinates into the slice to show. Registration hands the engine one instance, whose
 * Draw keeps no state between calls.
 */
#include "gems/catalogue/gem_shader.h"

#include <cmath>
#include <memory>
#include <mutex>

#include "engine/render/material.h"
#include "engine/render/texture_array.h"

namespace Velmo::Gems {

void GemShader::Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh,
                     Engine::Render::DrawList& out) const {
  const auto* array = dynamic_cast<const Engine::Texture2DArray*>(material.GetTexture(TextureProperty).get());
  if (array == nullptr || mesh.vertices.empty() || mesh.indices.empty()) return;
  const int slices = array->Depth();
  const float frameIndex = Shader::GetGlobalFloat(FrameIndexProperty);
  const Engine::Rect source = mesh.sourceUV;
  // A source rect without width or height would divide by zero below; 1 keeps the plain offset
  // instead.
  const float sourceW = source.width != 0 ? source.width : 1.0f, sourceH = source.height != 0 ? source.height : 1.0f;

  Engine::Render::DrawState state = mesh.state;
  state.texture = array->Atlas().get();
  Engine::Render::Vertex* vertices = Engine::AllocateLike(mesh, state, out);
  // The vertices of one gem share its offset: the slice is found once per run of equal reds.
  int lastRed = -1;
  Engine::Rect slice;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Engine::Render::Vertex& in = mesh.vertices[i];
    // -1 matches no red from 0 to 255, so the first vertex always fills slice before it is used.
    if (in.color.r != lastRed) {
      lastRed = in.color.r;
      // With frameIndex 0.25, red 128 and 16 slices, the sum is about 0.752 turns, which gives
      // slice 12.
      slice = array->SliceUVRect(Frame(frameIndex, static_cast<float>(in.color.r) / 255.0f, slices));
    }
    const float u = (in.uv.x - source.x) / sourceW, v = (in.uv.y - source.y) / sourceH;
    Engine::Render::Vertex& o = vertices[i];
    o.position = in.position;
    o.color = {255, 255, 255, in.color.a};
    o.uv = {slice.x + u * slice.width, slice.y + v * slice.height};
  }
}

void RegisterGemShaders() {
  static std::once_flag once;
  std::call_once(once, [] { Engine::Shader::Register(std::make_unique<GemShader>()); });
}

}  // namespace Velmo::Gems
