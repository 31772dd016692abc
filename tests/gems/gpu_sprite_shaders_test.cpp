// The batched sprite shaders drawing with a renderer's memo: what they keep from one pass to the
// next never shows in what they draw.
#include "gems/gpu/gpu_sprite_shaders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/texture_array.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::Gems;
using Engine::Vector4;

constexpr int kQuads = 3;

std::shared_ptr<Engine::Mesh> Quads() {
  std::vector<Engine::Vector3> vertices;
  std::vector<int> triangles;
  for (int q = 0; q < kQuads; ++q) {
    for (Engine::Vector3 corner : {Engine::Vector3{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}})
      vertices.push_back({corner.x, corner.y, static_cast<float>(q)});
    for (int i : {0, 2, 1, 2, 3, 1}) triangles.push_back(4 * q + i);
  }
  auto mesh = Engine::Mesh::Create();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

class GPUSpriteShadersTest : public Testing::EngineTest {
 protected:
  GPUSpriteShadersTest() {
    sparkle->SetMainTexture(Engine::Texture2D::Create(4, 4));
    gem->SetMainTexture(Engine::Texture2DArray::Create(4, 4, 8));
  }

  // The quads drawn for these angles, with the memo or without one.
  std::vector<Engine::Render::Vertex> Draw(const Engine::Material& material, std::string_view family,
                                           const std::vector<float>& angles, Engine::ShaderMemo* memo) {
    std::vector<Vector4> prs, sizeAlpha;
    for (size_t q = 0; q < angles.size(); ++q) {
      prs.push_back({10.0f * static_cast<float>(q), 3, angles[q], 1.5f});
      sizeAlpha.push_back({1, 8, 6, 0.25f});  // sparkle: alpha, w, h; gem: alpha, w, h, offset
    }
    Engine::MaterialPropertyBlock block;
    block.SetVectorArray("_PRS_" + std::string(family), prs);
    block.SetVectorArray("_SizeAlpha_" + std::string(family), sizeAlpha);
    Engine::Render::DrawList list;
    Engine::Matrix4x4 toTarget = Engine::Matrix4x4::RotateZ(30);  // a turned camera: every quad turns
    material.GetShader().DrawMesh(material, Engine::MeshDraw{*mesh, block, toTarget, toTarget, {}, memo}, list);
    return {list.Vertices().begin(), list.Vertices().end()};
  }

  const bool registered = (RegisterGPUSpriteShaders(), true);  // before the materials find their shaders
  std::shared_ptr<Engine::Mesh> mesh = Quads();
  std::shared_ptr<Engine::Material> sparkle = Engine::Material::Create(GPUSpriteShaders::Sparkle),
                                    gem = Engine::Material::Create(GPUSpriteShaders::Gem);
};

bool SameBits(const std::vector<Engine::Render::Vertex>& a, const std::vector<Engine::Render::Vertex>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
}

// One memo through passes whose angles change, stay, go to zero, come back, and through the
// other shader family: each pass draws what a pass without a memo draws.
TEST_F(GPUSpriteShadersTest, AMemoKeptBetweenPassesNeverChangesTheQuads) {
  struct Pass {
    const char* family;
    std::vector<float> angles;
  };
  const std::vector<Pass> passes = {
      {"Sparkle", {0.5f, 1.0f, 0}},  {"Sparkle", {0.5f, 2.0f, 0}}, {"Sparkle", {0.5f, 2.0f, 0}},
      {"Sparkle", {0, 2.0f, 3.0f}},   {"Gem", {0.5f, 2.5f, 3.0f}},  {"Sparkle", {0.5f, 2.5f, 3.0f}},
      {"Sparkle", {0.5f, 2.5f}},      {"Sparkle", {0.5f, 2.5f, 1.0f}},
  };
  Engine::ShaderMemo memo;
  for (size_t p = 0; p < passes.size(); ++p) {
    const Engine::Material& material = std::string(passes[p].family) == "Gem" ? *gem : *sparkle;
    const auto kept = Draw(material, passes[p].family, passes[p].angles, &memo);
    const auto fresh = Draw(material, passes[p].family, passes[p].angles, nullptr);
    ASSERT_EQ(fresh.size(), 4 * passes[p].angles.size()) << p;
    EXPECT_TRUE(SameBits(kept, fresh)) << "pass " << p;
  }
}

}  // namespace
