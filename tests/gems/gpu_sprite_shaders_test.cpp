// The batched sprite shaders drawing with a renderer's memo (what they keep from one pass to the
// next never shows in what they draw), in object space, and the gem shaders bringing a kept
// drawing up to a new turn in place.
#include "gems/gpu/gpu_sprite_shaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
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

std::shared_ptr<Engine::Mesh> Quads(int count = kQuads) {
  std::vector<Engine::Vector3> vertices;
  std::vector<int> triangles;
  for (int q = 0; q < count; ++q) {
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

// The PRS shaders place the shown quads of a renderer four at a time where they can: each quad is
// drawn, to the bit, as it is alone (one quad is always placed by itself). Quads turned and not
// (zero of either sign, with the unturned ones among the turned), hidden and transparent ones
// between them, negative scales, on placements unturned and turned.
TEST_F(GPUSpriteShadersTest, QuadsPlacedTogetherAreEachTheQuadDrawnAlone) {
  auto basic = Engine::Material::Create(GPUSpriteShaders::Basic);
  basic->SetMainTexture(Engine::Texture2D::Create(4, 4));
  constexpr int kCount = 19;
  std::vector<Vector4> prs, sparkleSizes, basicSizes;
  for (int q = 0; q < kCount; ++q) {
    const float angle = q % 7 == 3 ? 0.0f : q % 7 == 5 ? -0.0f : 0.37f * static_cast<float>(q) - 2.1f;
    prs.push_back({3.1f * static_cast<float>(q) - 20, q % 4 == 0 ? -0.0f : 1.7f - 0.9f * static_cast<float>(q), angle,
                   q % 5 == 2 ? -1.25f : 0.75f + 0.1f * static_cast<float>(q)});
    const float alpha = q % 6 == 1 ? 0.0f : q % 6 == 4 ? 0.001f : 1.0f - 0.04f * static_cast<float>(q);
    sparkleSizes.push_back({alpha, 2.5f + static_cast<float>(q % 3), 1.5f + 0.5f * static_cast<float>(q % 4), 0});
    basicSizes.push_back({q % 9 == 7 ? 0.0f : 1.0f, alpha, 2.5f + static_cast<float>(q % 3), 1.75f});
  }
  const Engine::Matrix4x4 placements[] = {
      Engine::Matrix4x4{}, Engine::Matrix4x4::Translate({300, 200, 0}) * Engine::Matrix4x4::Scale({2.5f, 2.5f, 1}),
      Engine::Matrix4x4::Translate({40, -7, 0}) * Engine::Matrix4x4::RotateZ(30)};
  struct Family {
    const char* name;
    const Engine::Material* material;
    const std::vector<Vector4>* sizes;
  };
  for (const Family& family : {Family{"Sparkle", sparkle.get(), &sparkleSizes}, Family{"Basic", basic.get(), &basicSizes}})
    for (const Engine::Matrix4x4& placement : placements) {
      SCOPED_TRACE(std::string(family.name) + " on " + std::to_string(placement.m[0][0]) + ", " +
                   std::to_string(placement.m[0][1]));
      auto draw = [&](size_t first, size_t count, Engine::ShaderMemo* memo) {
        Engine::MaterialPropertyBlock block;
        block.SetVectorArray("_PRS_" + std::string(family.name), std::span(prs).subspan(first, count));
        block.SetVectorArray("_SizeAlpha_" + std::string(family.name), std::span(*family.sizes).subspan(first, count));
        const auto quads = Quads(static_cast<int>(count));
        Engine::Render::DrawList list;
        family.material->GetShader().DrawMesh(*family.material,
                                              Engine::MeshDraw{*quads, block, placement, placement, {}, memo}, list);
        return std::vector<Engine::Render::Vertex>(list.Vertices().begin(), list.Vertices().end());
      };
      Engine::ShaderMemo memo;
      const auto together = draw(0, kCount, &memo);
      std::vector<Engine::Render::Vertex> alone;
      for (size_t q = 0; q < kCount; ++q) {
        const auto one = draw(q, 1, nullptr);
        alone.insert(alone.end(), one.begin(), one.end());
      }
      ASSERT_GE(together.size(), 4u * 12);  // three fours at least
      EXPECT_TRUE(SameBits(together, alone));
      EXPECT_TRUE(SameBits(draw(0, kCount, &memo), together)) << "again with the memo kept";
    }
}

// The shaders that draw in object space, their drawing then placed by object-to-target, land where
// a drawing through it does but for rounding: positions within 1e-3 px, texture coordinates,
// colours, indices and commands the same. Poses and views that move, scale (a pinch) and turn.
TEST_F(GPUSpriteShadersTest, AnObjectSpaceDrawingPlacedOnTheTargetIsTheDrawingThroughThePlacement) {
  using Engine::Matrix4x4;
  using Engine::Quaternion;
  using Engine::Vector3;
  auto emboss = Engine::Material::Create(GPUSpriteShaders::Emboss);
  emboss->SetMainTexture(Engine::Texture2D::Create(4, 4));
  auto basic = Engine::Material::Create(GPUSpriteShaders::Basic);
  basic->SetMainTexture(Engine::Texture2D::Create(4, 4));
  auto plain = Engine::Material::Create("Sprites/Default");
  auto blur = Engine::Material::Create(GPUSpriteShaders::GemBlur);
  EXPECT_FALSE(blur->GetShader().MeshDrawInputs().objectSpace) << "the streak is measured in target pixels";

  std::vector<Engine::Vector2> uv;
  for (int q = 0; q < kQuads; ++q)
    for (Engine::Vector2 corner : {Engine::Vector2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) uv.push_back(corner);
  mesh->SetUV(uv);
  Engine::MaterialPropertyBlock block;
  std::vector<Vector4> prs, sizeAlpha, visibleAlpha, alphas;
  for (int q = 0; q < kQuads; ++q) {
    prs.push_back({1.25f * static_cast<float>(q) - 1.1f, 0.7f * static_cast<float>(q), q == 1 ? 0.6f : 0.0f, 0.9f});
    sizeAlpha.push_back({0.8f, 1.5f, 1.25f, 0.3f});    // gem, sparkle: alpha, w, h (gem: offset)
    visibleAlpha.push_back({1, 0.7f, 1.5f, 1.25f});  // basic: visible, alpha, w, h
    alphas.push_back({1, 0.6f, 0, 0});               // emboss: shown, alpha
  }
  block.SetVectorArray("_PRS_Gem", prs);
  block.SetVectorArray("_SizeAlpha_Gem", sizeAlpha);
  block.SetVectorArray("_PRS_Sparkle", prs);
  block.SetVectorArray("_SizeAlpha_Sparkle", sizeAlpha);
  block.SetVectorArray("_PRS_Basic", prs);
  block.SetVectorArray("_SizeAlpha_Basic", visibleAlpha);
  block.SetVectorArray("_Alphas_Emboss", alphas);

  const std::pair<const char*, const Engine::Material*> shaders[] = {
      {"gem", gem.get()}, {"sparkle", sparkle.get()}, {"basic", basic.get()}, {"emboss", emboss.get()},
      {"default", plain.get()}};
  const std::pair<const char*, Matrix4x4> poses[] = {
      {"in place", Matrix4x4::Identity()},
      {"moved and scaled", Matrix4x4::TRS({3.5f, -2.25f, 0}, Quaternion::Euler(0, 0, 0), {1.5f, 1.5f, 1})},
      {"turned", Matrix4x4::TRS({-1.75f, 0.5f, 0}, Quaternion::Euler(0, 0, 25), {0.8f, 0.8f, 1})}};
  const Matrix4x4 onScreen = Matrix4x4::Translate({540, 1170, 0});
  const std::pair<const char*, Matrix4x4> views[] = {
      {"camera", onScreen * Matrix4x4::Scale({96, 96, 1}) * Matrix4x4::Translate({-0.4f, 0.3f, 0})},
      {"pinched", onScreen * Matrix4x4::Scale({217.37f, 217.37f, 1}) * Matrix4x4::Translate({1.3f, -2.1f, 0})},
      {"turned camera", onScreen * Matrix4x4::RotateZ(-17) * Matrix4x4::Scale({140.5f, 140.5f, 1})}};
  for (const auto& [shaderName, material] : shaders)
    for (const auto& [poseName, pose] : poses)
      for (const auto& [viewName, view] : views) {
        SCOPED_TRACE(std::string(shaderName) + ", " + poseName + ", " + viewName);
        const Engine::Shader& shader = material->GetShader();
        ASSERT_TRUE(shader.MeshDrawInputs().objectSpace);
        Engine::Render::DrawState state;
        state.clipped = true;
        state.clipRect = {10, 20, 900, 1800};
        Engine::Render::DrawList throughView, inObject, placed;
        shader.DrawMesh(*material, Engine::MeshDraw{*mesh, block, view * pose, view, state, nullptr}, throughView);
        shader.DrawMesh(*material, Engine::MeshDraw{*mesh, block, {}, {}, state, nullptr}, inObject);
        placed.Append(inObject, Engine::Render::Affine2D::FromMatrix(view * pose));
        const auto want = throughView.Vertices(), got = placed.Vertices();
        ASSERT_EQ(got.size(), want.size());
        ASSERT_FALSE(want.empty());
        for (size_t i = 0; i < want.size(); ++i) {
          EXPECT_NEAR(got[i].position.x, want[i].position.x, 1e-3f) << i;
          EXPECT_NEAR(got[i].position.y, want[i].position.y, 1e-3f) << i;
          EXPECT_EQ(std::memcmp(&got[i].color, &want[i].color, sizeof(got[i].color)), 0) << i;
          EXPECT_EQ(std::memcmp(&got[i].uv, &want[i].uv, sizeof(got[i].uv)), 0) << i;
        }
        EXPECT_TRUE(std::ranges::equal(placed.Indices(), throughView.Indices()));
        ASSERT_EQ(placed.Commands().size(), throughView.Commands().size());
        for (size_t c = 0; c < placed.Commands().size(); ++c) {
          const auto &a = placed.Commands()[c], &b = throughView.Commands()[c];
          EXPECT_EQ(a.texture.Get(), b.texture.Get());
          EXPECT_EQ(a.blend, b.blend);
          EXPECT_EQ(a.clipRect, b.clipRect);
          EXPECT_EQ(a.firstIndex, b.firstIndex);
          EXPECT_EQ(a.indexCount, b.indexCount);
        }
      }
}

// A kept gem drawing brought in place from one turn ("frameIndex") to the next is, vertex for
// vertex, what the shader draws fresh at the new turn: over a table of turns (steps within a
// slice, across one, a whole turn, backwards, far), with hidden and transparent quads not drawn,
// turned quads, and blurred gems drawn once or along their streak.
TEST_F(GPUSpriteShadersTest, AKeptGemDrawingRedrawnInPlaceForANewTurnIsTheFreshDrawing) {
  constexpr int kGems = 11;
  const auto quads = Quads(kGems);
  // (alpha, w, h, offset): gems 1 and 10 hidden, gem 3 too faint to draw, gem 6 transparent.
  const std::vector<Vector4> sizeAlpha = {{1, 8, 6, 0},         {-1, 8, 6, 0.03f},    {0.6f, 8, 6, 0.47f},
                                          {0.001f, 8, 6, 0.9f}, {1, 4, 4, 0.031f},    {0.3f, 8, 6, 0.5f},
                                          {0, 8, 6, 0.25f},     {0.9f, 5, 7, 0.999f}, {1, 6, 6, 0.0625f},
                                          {0.5f, 6, 6, 0.7f},   {-0.2f, 6, 6, 0.1f}};
  std::vector<Vector4> prs, streaks;
  for (int q = 0; q < kGems; ++q) {
    prs.push_back({10.0f * static_cast<float>(q), -3.0f * static_cast<float>(q), q % 3 == 1 ? 0.7f : 0.0f, 1.5f});
    streaks.push_back(q % 2 == 0 ? Vector4{2, 1, 0, 0} : Vector4{0.01f, 0, 0, 0});  // along it, or once
  }
  Engine::MaterialPropertyBlock block;
  for (const char* family : {"Gem", "GemBlur"}) {
    block.SetVectorArray("_PRS_" + std::string(family), prs);
    block.SetVectorArray("_SizeAlpha_" + std::string(family), sizeAlpha);
  }
  block.SetVectorArray("_BlurData_GemBlur", streaks);
  const std::vector<float> weights = {0.1f, 0.3f, 0.6f, 0.9f, 1, 0.9f, 0.6f, 0.3f, 0.1f};
  block.SetFloatArray("_BlurAlphaArray", weights);
  auto blur = Engine::Material::Create(GPUSpriteShaders::GemBlur);
  blur->SetMainTexture(gem->MainTexture());
  const Engine::Matrix4x4 view = Engine::Matrix4x4::Translate({300, 200, 0}) * Engine::Matrix4x4::Scale({2, 2, 1});

  // 0.031 to 0.04 moves gem 4 alone to its next slice (of 8); then turns far out, not finite, and
  // on a slice's edge.
  const float nan = std::nanf(""), infinity = std::numeric_limits<float>::infinity();
  const std::vector<float> turns = {0,     0.004f, 0.02f, 0.031f, 0.04f, 0.5f,     0.5f,  1.0f,  1.03f,   -0.26f,
                                    7.77f, 0.1f,   1e9f,  -3e7f,  nan,   infinity, 0.25f, 0.0f,  0.0625f, 0.1f};
  for (const Engine::Material* material : {gem.get(), blur.get()}) {
    const Engine::Shader& shader = material->GetShader();
    ASSERT_TRUE(shader.MeshDrawInputs().redrawsInPlace);
    const Engine::Matrix4x4 toTarget = material == blur.get() ? view : Engine::Matrix4x4{};
    const Engine::Render::DrawState state{.sortingOrder = 3, .clipped = true, .clipRect = {1, 2, 300, 400}};
    Engine::ShaderMemo memo;
    const Engine::MeshDraw draw{*quads, block, toTarget, toTarget, state, &memo};
    auto drawAt = [&](float turn) {
      Engine::Shader::SetGlobalFloat("frameIndex", turn);
      Engine::Render::DrawList list;
      shader.DrawMesh(*material, draw, list);
      return std::vector<Engine::Render::Vertex>(list.Vertices().begin(), list.Vertices().end());
    };
    int moved = 0;
    for (size_t t = 1; t < turns.size(); ++t) {
      SCOPED_TRACE(shader.Name() + " from " + std::to_string(turns[t - 1]) + " to " + std::to_string(turns[t]));
      std::vector<Engine::Render::Vertex> kept = drawAt(turns[t - 1]);
      const std::vector<Engine::Render::Vertex> fresh = drawAt(turns[t]);
      ASSERT_EQ(kept.size(), fresh.size());
      moved += !SameBits(kept, fresh);
      const float last = turns[t - 1];
      ASSERT_TRUE(shader.RedrawInPlace(*material, draw, {&last, 1}, kept));
      EXPECT_TRUE(SameBits(kept, fresh));
      // A kept drawing of other quads than the arrays give is declined.
      EXPECT_FALSE(shader.RedrawInPlace(*material, draw, {&last, 1}, std::span(kept).first(kept.size() - 4)));
    }
    EXPECT_GE(moved, 5) << "the table moves slices";
    EXPECT_LE(moved, static_cast<int>(turns.size()) - 3) << "and steps that move none";
    // Seven gems drawn, the even ones (0, 2, 4, 8) along their streak.
    EXPECT_EQ(drawAt(0).size(), material == blur.get() ? 4u * (4 * 9 + 3) : 4u * 7);
  }
}

}  // namespace
