/*
 * Copies the mesh's vertices to the draw list and changes only their colours, with both gradient
 * colours read once per draw.
 */
#include "ui/buttons/image_gradient_shader.h"

#include "engine/render/material.h"

namespace Velmo::UI {

void ImageGradientShader::Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh,
                               Engine::Render::DrawList& out) const {
  const Engine::Color bottom = material.GetColor(kColor0), top = material.GetColor(kColor1);
  const float y0 = mesh.sourceUV.y, height = mesh.sourceUV.height;
  Engine::Render::Vertex* vertices = Engine::AllocateLike(mesh, mesh.state, out);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    Engine::Render::Vertex v = mesh.vertices[i];
    // For a picture starting at 0.25 with height 0.5, a coordinate of 0.5 gives t = 0.5. Zero
    // height takes the bottom colour instead of dividing by zero.
    const float t = height != 0 ? Engine::Mathf::Clamp01((v.uv.y - y0) / height) : 0.0f;
    v.color = Engine::Tinted(v.color, Engine::Color::LerpUnclamped(bottom, top, t));
    vertices[i] = v;
  }
}

}  // namespace Velmo::UI
