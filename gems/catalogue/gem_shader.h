#pragma once
// The gem shader "Unlit/vroskFX3D". A gem's texture array ("_DataTex") holds one picture per
// rotation frame, a whole turn over its slices (16 for the catalogue's gems). The shader draws
// the mesh with the slice of the frame the gem shows:
//
//   frame = round((global "frameIndex" + vertex red) * slices) modulo slices
//
// where the global "frameIndex" is the shared rotation and the vertex red the gem's own
// rotation offset, both fractions of a turn. Each vertex's texture coordinates, measured
// against the mesh's source rect, are remapped into that slice of the array's atlas; the
// colour is white with the vertex alpha. A material without a texture array draws nothing.
#include <cmath>
#include <string_view>

#include "engine/render/shader.h"

namespace Velmo::Gems {

class GemShader final : public Engine::Shader {
 public:
  static constexpr std::string_view ShaderName = "Unlit/vroskFX3D";
  static constexpr std::string_view TextureProperty = "_DataTex";
  static constexpr std::string_view FrameIndexProperty = "frameIndex";

  GemShader() : Shader(std::string(ShaderName)) {}
  void Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh,
            Engine::Render::DrawList& out) const override;

  // The slice shown for a shared rotation and a gem offset (fractions of a turn). Inline: the
  // batched gem shaders choose one per quad.
  static int Frame(float frameIndex, float offset, int slices) {
    if (slices <= 1) return 0;
    const float turns = frameIndex + offset;
    if (!std::isfinite(turns)) return 0;
    // The fraction of a turn in [0, 1), to the nearest slice; a whole turn is slice 0.
    const float fraction = turns - std::floor(turns);
    const int frame = static_cast<int>(fraction * static_cast<float>(slices) + 0.5f);
    return frame >= slices ? frame - slices : frame;
  }
};

// Registers the gem shader; later calls do nothing. The catalogue calls it when made.
void RegisterGemShaders();

}  // namespace Velmo::Gems
