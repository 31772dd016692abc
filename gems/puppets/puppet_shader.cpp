#include "gems/puppets/puppet_shader.h"

#include <cmath>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace Velmo::Puppet {

namespace {

class PuppetShader final : public Engine::Shader {
 public:
  PuppetShader() : Shader(kPuppetShaderName) {}

  void Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh, Engine::Render::DrawList& out) const override {
    if (!material.IsKeywordEnabled("USECLIP")) {
      Shader::Draw(material, mesh, out);
      return;
    }
    const Engine::Vector4 r = material.GetVector("_PuppetClipRect");
    const Engine::Render::PixelRect clip{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z - r.x),
                                         static_cast<int>(r.w - r.y)};
    Engine::ShadedMesh clipped = mesh;
    clipped.state.clipRect = mesh.state.clipped ? Engine::Render::PixelRect::Intersect(mesh.state.clipRect, clip) : clip;
    clipped.state.clipped = true;
    if (clipped.state.clipRect.Empty()) return;
    Shader::Draw(material, clipped, out);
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
