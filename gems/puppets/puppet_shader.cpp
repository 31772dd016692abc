/*
 * Draws character sprites by adjusting a copy of the incoming mesh and passing it to the base
 * shader. The gradient tint comes first, then the clip rectangle, and each applies only when the
 * material asks for it. RegisterPuppetShader makes the shader known to the engine.
 */
#include "gems/puppets/puppet_shader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace Velmo::Puppet {

namespace {

class PuppetShader final : public Engine::Shader {
 public:
  PuppetShader() : Shader(kPuppetShaderName) {}

  void Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh, Engine::Render::DrawList& out) const override {
    Engine::ShadedMesh shaded = mesh;
    if (material.HasProperty("_Color0") && material.HasProperty("_Color1")) {
      // Reused between calls: no allocation once grown.
      thread_local std::vector<Engine::Render::Vertex> tinted;
      Gradient(material, mesh, tinted);
      shaded.vertices = tinted;
    }
    if (material.IsKeywordEnabled("USECLIP")) {
      // The vector holds two corners while PixelRect takes a corner and a size: (100, 50, 300,
      // 250) becomes x 100, y 50, width 200, height 200. Fractions are cut off after the
      // subtraction.
      const Engine::Vector4 r = material.GetVector("_PuppetClipRect");
      const Engine::Render::PixelRect clip{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z - r.x),
                                           static_cast<int>(r.w - r.y)};
      // A mesh that is already clipped keeps its own limit too, so only the overlap shows.
      shaded.state.clipRect = mesh.state.clipped ? Engine::Render::PixelRect::Intersect(mesh.state.clipRect, clip) : clip;
      shaded.state.clipped = true;
      if (shaded.state.clipRect.Empty()) return;
    }
    Shader::Draw(material, shaded, out);
  }

 private:
  // The vertices tinted from "_Color0" at the picture's bottom to "_Color1" at its top.
  static void Gradient(const Engine::Material& material, const Engine::ShadedMesh& mesh, std::vector<Engine::Render::Vertex>& out) {
    out.assign(mesh.vertices.begin(), mesh.vertices.end());
    const Engine::Color bottom = material.GetColor("_Color0"), top = material.GetColor("_Color1");
    // The sprite may be one region of a larger texture, so v is measured within that region: with
    // v0 0.25 and height 0.5, a v of 0.5 lies halfway up. A height of zero becomes 1 to avoid
    // dividing by zero.
    const float v0 = mesh.sourceUV.y, height = mesh.sourceUV.height > 0 ? mesh.sourceUV.height : 1;
    // The factor is held to 0..1, so tinting can darken a channel but not brighten it: 200 times
    // 0.5 gives 100.
    auto channel = [](uint8_t value, float k) { return static_cast<uint8_t>(static_cast<float>(value) * std::clamp(k, 0.0f, 1.0f)); };
    for (auto& v : out) {
      const Engine::Color c = bottom + (top - bottom) * std::clamp((v.uv.y - v0) / height, 0.0f, 1.0f);
      // Alpha stays the vertex's own; the alpha of the two gradient colors is not used.
      v.color = {channel(v.color.r, c.r), channel(v.color.g, c.g), channel(v.color.b, c.b), v.color.a};
    }
  }
};

}  // namespace

void RegisterPuppetShader() {
  static const bool registered = [] {
    Engine::Shader::Register(std::make_unique<PuppetShader>());
    return true;
  }();
  (void)registered;
}

}  // namespace Velmo::Puppet
