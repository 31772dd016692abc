#include "gems/catalogue/gem_shader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_array.h"
#include "gems/catalogue/gem_db.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Color32;
using Engine::Render::Vertex;
using namespace Velmo::Gems;

// Texel (x, y) of slice s: red tells the slice, green the quadrant of the slice (0 bottom-left,
// 1 bottom-right, 2 top-left, 3 top-right), blue a constant the vertex colours must not touch.
Color32 Texel(int s, int quadrant) {
  return {static_cast<uint8_t>(s * 16 + 8), static_cast<uint8_t>(quadrant * 80), 200, 255};
}

class GemShaderTest : public Testing::EngineTest {
 protected:
  GemShaderTest() : renderer(Engine::Render::Renderer::Get()) {
    RegisterGemShaders();
    renderer.CreateHeadless(32, 32);
    array = Engine::Texture2DArray::Create(8, 8, 16);
    for (int s = 0; s < 16; ++s)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) array->SetPixel32(x, y, s, Texel(s, (x < 4 ? 0 : 1) + (y < 4 ? 0 : 2)));
    array->Atlas()->SetFilterMode(Engine::FilterMode::Point);
    array->Apply();
    material = Engine::Material::Create(GemDB::GemShaderName);
    material->SetTexture("_DataTex", array);
  }
  ~GemShaderTest() override { Engine::Shader::SetGlobalFloat("frameIndex", 0); }

  // A 16 x 16 quad whose vertices carry the gem's offset in red and its alpha; texture
  // coordinates over `uv`, measured against the same source rect.
  std::shared_ptr<Engine::Texture2D> Draw(uint8_t red, uint8_t alpha = 255, Engine::Rect uv = {0, 0, 1, 1}) {
    const Color32 colour{red, 77, 99, alpha};
    const Vertex vertices[4] = {{{0, 0}, colour, {uv.x, uv.y}},
                                {{0, 16}, colour, {uv.x, uv.YMax()}},
                                {{16, 16}, colour, {uv.XMax(), uv.YMax()}},
                                {{16, 0}, colour, {uv.XMax(), uv.y}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Engine::ShadedMesh mesh{vertices, indices, {}, uv};
    Engine::Render::DrawList list;
    material->GetShader().Draw(*material, mesh, list);
    auto target = Engine::RenderTexture::Create(16, 16);
    renderer.Render(list, *target, Engine::Color::Black());
    auto out = Engine::Texture2D::Create(16, 16);
    EXPECT_TRUE(renderer.ReadPixels(target.get(), {0, 0, 16, 16}, *out, 0, 0));
    return out;
  }

  Engine::Render::Renderer& renderer;
  std::shared_ptr<Engine::Texture2DArray> array;
  std::shared_ptr<Engine::Material> material;
};

TEST_F(GemShaderTest, DrawsTheSliceOfTheSharedRotationPlusTheGemOffset) {
  ASSERT_EQ(material->GetShader().Name(), "Unlit/vroskFX3D");
  const struct {
    float frameIndex;
    uint8_t red;
    int slice;
  } cases[] = {
      {0, 0, 0},       {0.25f, 0, 4},     {0, 128, 8},      // 128 / 255 of a turn: 8.03 frames
      {0.5f, 191, 4},  {0.97f, 0, 0},     {0.02f, 0, 0},    // 15.52 rounds to 16, which is 0
      {0.04f, 0, 1},   {0.75f, 217, 10},  {1.25f, 0, 4},    {-0.25f, 0, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frameIndex " << c.frameIndex << ", red " << int(c.red));
    Engine::Shader::SetGlobalFloat("frameIndex", c.frameIndex);
    const auto out = Draw(c.red);
    // Each quadrant of the quad shows the same quadrant of the slice, in white light.
    EXPECT_EQ(out->GetPixel32(4, 4), Texel(c.slice, 0));
    EXPECT_EQ(out->GetPixel32(12, 4), Texel(c.slice, 1));
    EXPECT_EQ(out->GetPixel32(4, 12), Texel(c.slice, 2));
    EXPECT_EQ(out->GetPixel32(12, 12), Texel(c.slice, 3));
  }
}

TEST_F(GemShaderTest, TakesTheVertexAlphaAndTheSourceRect) {
  Engine::Shader::SetGlobalFloat("frameIndex", 0.125f);  // slice 2
  const Color32 half = Draw(0, 128)->GetPixel32(12, 12);
  EXPECT_NEAR(half.r, Texel(2, 3).r * 128 / 255, 2);
  EXPECT_NEAR(half.g, Texel(2, 3).g * 128 / 255, 2);
  EXPECT_EQ(Draw(0, 0)->GetPixel32(12, 12), (Color32{0, 0, 0, 255}));
  // A picture lying in part of its texture (a sprite's rect) still maps onto the whole slice.
  const auto part = Draw(0, 255, {0.5f, 0.25f, 0.5f, 0.75f});
  EXPECT_EQ(part->GetPixel32(4, 4), Texel(2, 0));
  EXPECT_EQ(part->GetPixel32(12, 12), Texel(2, 3));
}

TEST_F(GemShaderTest, DrawsNothingWithoutATextureArray) {
  const Vertex vertices[3] = {{{0, 0}, {}, {}}, {{0, 16}, {}, {}}, {{16, 0}, {}, {}}};
  const int indices[3] = {0, 1, 2};
  const Engine::ShadedMesh mesh{vertices, indices, {}, {0, 0, 1, 1}};
  Engine::Render::DrawList list;
  auto plain = Engine::Material::Create(GemDB::GemShaderName);
  plain->GetShader().Draw(*plain, mesh, list);
  plain->SetTexture("_DataTex", Engine::Texture2D::Create(4, 4));
  plain->GetShader().Draw(*plain, mesh, list);
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

}  // namespace
