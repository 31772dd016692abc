/*
 * Checks materials first as stores of named, typed values, then as what decides the pixels of a
 * sprite. The first group reads values back, copies them, compares checksums and looks shaders up
 * by name. The second puts a material on a sprite renderer, runs a frame without a window and
 * reads one pixel of the result. PaintShader serves both as a shader other than the default, and
 * is reached through PaintShaderInstance, which registers it on first use.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Material;
using Engine::Shader;

// Paints every vertex in "_Paint", whatever the geometry's own colours.
class PaintShader final : public Shader {
 public:
  PaintShader() : Shader("Test/Paint") {}
  // Copies the mesh into space reserved in the draw list under the mesh's own state, so positions
  // and the other vertex fields pass through and only the colour is replaced.
  void Draw(const Material& material, const Engine::ShadedMesh& mesh, Engine::Render::DrawList& out) const override {
    const Color c = material.GetColor("_Paint");
    // Channels must lie in 0 to 1, since a float outside the byte's range has no defined
    // conversion. The cast drops fractions: 0.5 gives 127. Alpha is fixed at 255, whatever
    // "_Paint" holds.
    const Color32 paint{static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                        static_cast<uint8_t>(c.b * 255), 255};
    const auto space = out.AllocateTriangles(mesh.state, static_cast<int>(mesh.vertices.size()),
                                             static_cast<int>(mesh.indices.size()));
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      space.vertices[i] = mesh.vertices[i];
      space.vertices[i].color = paint;
    }
    // Mesh indices count from the mesh's first vertex, the list's from its own, hence the added
    // base: with a base of 4, index 2 becomes 6.
    for (size_t i = 0; i < mesh.indices.size(); ++i) space.indices[i] = space.base + mesh.indices[i];
  }
};

// Looks the name up before registering, so repeated calls from several tests add one shader only.
// Register takes ownership; the returned pointer is borrowed.
const Shader* PaintShaderInstance() {
  if (!Shader::Find("Test/Paint")) Shader::Register(std::make_unique<PaintShader>());
  return Shader::Find("Test/Paint");
}

class MaterialTest : public Testing::EngineTest {};

TEST_F(MaterialTest, ValuesReadBackAndUnsetOnesAreZero) {
  Material m(nullptr);
  EXPECT_EQ(&m.GetShader(), &Shader::Default());
  m.SetFloat("_FillAmount", 0.25f);
  m.SetInt("_CounterClockwise", 1);
  m.SetColor("_Color", {1, 0.5f, 0, 1});
  m.SetVector("_halfDim", {250, 100, 1, 2});
  auto texture = Engine::Texture2D::Create(2, 2);
  m.SetTexture("_DataTex", texture);
  EXPECT_FLOAT_EQ(m.GetFloat("_FillAmount"), 0.25f);
  EXPECT_EQ(m.GetInt("_CounterClockwise"), 1);
  EXPECT_EQ(m.GetColor("_Color"), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(m.GetVector("_halfDim"), (Engine::Vector4{250, 100, 1, 2}));
  EXPECT_EQ(m.GetTexture("_DataTex"), texture);
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
  EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
  EXPECT_FALSE(m.HasProperty("_Missing"));
  m.EnableKeyword("USELUT");
  // Enabled twice but disabled once below: a keyword is on or off, not counted.
  m.EnableKeyword("USELUT");
  EXPECT_TRUE(m.IsKeywordEnabled("USELUT"));
  m.DisableKeyword("USELUT");
  EXPECT_FALSE(m.IsKeywordEnabled("USELUT"));
}

TEST_F(MaterialTest, CopiesAreIndependentAndChecksumsFollowValues) {
  auto original = Material::Create(PaintShaderInstance());
  original->SetColor("_Color0", Color::Black());
  original->SetFloat("_A", 1);
  auto copy = Material::Copy(*original);
  EXPECT_NE(copy->InstanceId(), original->InstanceId());
  EXPECT_EQ(&copy->GetShader(), &original->GetShader());
  // The instance ids differ while the checksums agree, so the id is no part of the checksum.
  EXPECT_EQ(copy->ComputeCRC(), original->ComputeCRC());

  copy->SetColor("_Color0", Color::White());
  EXPECT_EQ(original->GetColor("_Color0"), Color::Black());
  EXPECT_NE(copy->ComputeCRC(), original->ComputeCRC());

  // The order values were set in does not change the checksum.
  Material a(nullptr), b(nullptr);
  a.SetFloat("_X", 1);
  a.SetFloat("_Y", 2);
  b.SetFloat("_Y", 2);
  b.SetFloat("_X", 1);
  EXPECT_EQ(a.ComputeCRC(), b.ComputeCRC());
  b.EnableKeyword("USECLIP");
  EXPECT_NE(a.ComputeCRC(), b.ComputeCRC());
}

TEST_F(MaterialTest, MatchingPropertiesCopyByNameAndType) {
  Material target(nullptr), source(nullptr);
  target.SetColor("_Color", Color::White());
  target.SetFloat("_Glow", 0);
  target.SetInt("_Stencil", 1);
  source.SetColor("_Color", Color(1, 0, 0, 1));
  source.SetColor("_Glow", Color(0, 0, 1, 1));  // same name, other type
  source.SetFloat("_Extra", 5);             // not on the target
  target.CopyMatchingPropertiesFrom(source);
  EXPECT_EQ(target.GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(target.GetFloat("_Glow"), 0);
  // A property the source lacks keeps the target's value; copying does not reset it.
  EXPECT_EQ(target.GetInt("_Stencil"), 1);
  EXPECT_FALSE(target.HasProperty("_Extra"));
}

TEST_F(MaterialTest, UnknownShaderNameDrawsWithTheDefaultAndSaysSo) {
  auto m = Material::Create("No/Such/Shader");
  EXPECT_EQ(&m->GetShader(), &Shader::Default());
  EXPECT_TRUE(log.Contains("No/Such/Shader"));
  EXPECT_EQ(Shader::Find("UI/Default"), &Shader::Default());
  EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
}

TEST_F(MaterialTest, GlobalFloatsAreSharedByName) {
  Shader::SetGlobalFloat("frameIndex", 3.5f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("frameIndex"), 3.5f);
  Shader::SetGlobalFloat("frameIndex", 0);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("frameIndex"), 0);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("neverSet"), 0);
}

// Sprite renderers draw through their shared material.
class SpriteMaterialTest : public Testing::EngineTest {
 protected:
  // An orthographic size of 4 is half the view's height, so 8 units span 64 pixels. The black
  // clear colour tells a sprite that was not drawn from the white one expected.
  SpriteMaterialTest() : renderer(Engine::Render::Renderer::Get()) {
    Engine::Device::Current().SetResolution(64, 64);
    renderer.CreateHeadless(64, 64);
    renderer.SetClearColor(Color::Black());
    auto& go = Engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.GetTransform().SetLocalPosition({0, 0, -10});
    go.AddComponent<Engine::Camera>().SetOrthographicSize(4);  // 8 px per unit
    auto texture = Engine::Texture2D::Create(2, 2);
    texture->Fill({255, 255, 255, 255});
    texture->Apply();
    auto& sprite = Engine::GameObject::Create("Sprite");
    spriteRenderer = &sprite.AddComponent<Engine::SpriteRenderer>();
    spriteRenderer->SetSprite(Engine::Sprite::FromTexture(texture, 1));  // 2 x 2 units: 16 px
  }
  // Runs a frame before capturing, so each call shows the material as it stands now.
  Color32 Centre() {
    Frame();
    return renderer.CaptureScreen()->GetPixel32(32, 32);
  }

  Engine::Render::Renderer& renderer;
  Engine::SpriteRenderer* spriteRenderer;
};

TEST_F(SpriteMaterialTest, SharedMaterialShadesTheSprite) {
  EXPECT_EQ(Centre(), (Color32{255, 255, 255, 255}));

  // The default shader tints by "_Color" and takes "_MainTex" in place of the sprite's picture.
  auto tinted = Material::Create("Sprites/Default");
  tinted->SetColor("_Color", {1, 0, 0, 1});
  spriteRenderer->SetSharedMaterial(tinted);
  // White picture times red tint: the green and blue channels fall to 0.
  EXPECT_EQ(Centre(), (Color32{255, 0, 0, 255}));
  auto green = Engine::Texture2D::Create(2, 2);
  green->Fill({0, 255, 0, 255});
  green->Apply();
  // The tint goes back to white first; red times the green texture would give black.
  tinted->SetColor("_Color", Color::White());
  tinted->SetMainTexture(green);
  EXPECT_EQ(Centre(), (Color32{0, 255, 0, 255}));

  // A shader of our own; changing the shared material shows in the next frame.
  auto painted = Material::Create(PaintShaderInstance());
  painted->SetColor("_Paint", {0, 0, 1, 1});
  spriteRenderer->SetSharedMaterial(painted);
  EXPECT_EQ(Centre(), (Color32{0, 0, 255, 255}));
  // With no shared material the sprite shows its own white picture again, so nothing of the
  // earlier materials stays on the renderer.
  spriteRenderer->SetSharedMaterial(nullptr);
  EXPECT_EQ(Centre(), (Color32{255, 255, 255, 255}));
}

}  // namespace
