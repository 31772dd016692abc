#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Color32;

// Draws the geometry with the texture coordinates as colours (red = u, green = v, measured
// against the picture's place in its texture), to show what a shader is handed.
class UVShader final : public Engine::Shader {
 public:
  UVShader() : Shader("Test/UV") {}
  void Draw(const Engine::Material&, const Engine::ShadedMesh& mesh, Engine::Render::DrawList& out) const override {
    Engine::Render::DrawState state = mesh.state;
    state.texture = nullptr;
    const auto space = out.AllocateTriangles(state, static_cast<int>(mesh.vertices.size()),
                                             static_cast<int>(mesh.indices.size()));
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      Engine::Render::Vertex v = mesh.vertices[i];
      const float u = (v.uv.x - mesh.sourceUV.x) / mesh.sourceUV.width;
      const float w = (v.uv.y - mesh.sourceUV.y) / mesh.sourceUV.height;
      v.color = {static_cast<uint8_t>(u * 255 + 0.5f), static_cast<uint8_t>(w * 255 + 0.5f), 0, 255};
      space.vertices[i] = v;
    }
    for (size_t i = 0; i < mesh.indices.size(); ++i) space.indices[i] = space.base + mesh.indices[i];
  }
};

class ImageMaterialTest : public Testing::UITest {
 protected:
  ImageMaterialTest() : renderer(Engine::Render::Renderer::Get()) {
    renderer.CreateHeadless(400, 800);
    renderer.SetClearColor({0, 0, 0, 1});
    if (!Engine::Shader::Find("Test/UV")) Engine::Shader::Register(std::make_unique<UVShader>());
  }
  Color32 Pixel(int x, int y) { return renderer.CaptureScreen()->GetPixel32(x, y); }

  Engine::Render::Renderer& renderer;
};

TEST_F(ImageMaterialTest, AnImageWithAMaterialIsDrawnThroughItsShader) {
  auto& canvas = RootCanvas();
  // The right half of a 4 x 2 texture: the shader measures uvs against that half.
  auto texture = Engine::Texture2D::Create(4, 2);
  texture->Apply();
  auto& image = ImageAt(canvas.GetTransform(), "Image", {100, 100});  // 200 x 200 px around (200, 400)
  image.SetSprite(Engine::Sprite::Create(texture, {2, 0, 2, 2}));
  image.SetMaterial(Engine::Material::Create("Test/UV"));
  Frame();
  const Color32 bottomLeft = Pixel(101, 301), topRight = Pixel(298, 498);
  EXPECT_LT(bottomLeft.r, 8);
  EXPECT_LT(bottomLeft.g, 8);
  EXPECT_GT(topRight.r, 247);
  EXPECT_GT(topRight.g, 247);

  // Without the material the image draws its (transparent black) picture: nothing shows.
  image.SetMaterial(nullptr);
  Frame();
  EXPECT_EQ(Pixel(298, 498), (Color32{0, 0, 0, 255}));
}

}  // namespace
