#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/buttons/image_gradient.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/oblong_sprite_cache.h"
#include "ui/buttons/sprite_renderer_radial_fill.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Velmo::UI::ImageGradient;
using Velmo::UI::Oblong;
using Velmo::UI::OblongSpriteCache;
using Velmo::UI::SpriteRendererRadialFill;

class OblongTest : public Testing::UITest {
 protected:
  OblongTest() { Engine::Device::Current().SetScaleFactor(2.5f); }

  Oblong& MakeOblong(Vector2 size) {
    Engine::UI::Image& image = ImageAt(canvas.GetTransform(), "Oblong", size);
    return image.GetGameObject().AddComponent<Oblong>();
  }
  static const Engine::Texture2D& TextureOf(Oblong& oblong) {
    return static_cast<const Engine::Texture2D&>(*oblong.Image()->GetSprite()->GetTexture());
  }
  int Renders() { return OblongSpriteCache::Current().RenderCount(); }

  Engine::UI::Canvas& canvas = RootCanvas();
};

TEST_F(OblongTest, SettersClampAndMarkDirty) {
  Oblong& oblong = MakeOblong({100, 40});
  Frame();
  EXPECT_FALSE(oblong.IsDirty());
  oblong.SetRoundness(1.7f);
  EXPECT_FLOAT_EQ(oblong.Roundness(), 1);
  oblong.SetRoundness(-0.2f);
  EXPECT_FLOAT_EQ(oblong.Roundness(), 0);
  oblong.SetAlphaWidth(-3);
  EXPECT_FLOAT_EQ(oblong.AlphaWidth(), 0);
  Frame();
  oblong.SetTopColor(oblong.TopColor());  // an unchanged value still asks for a render
  EXPECT_TRUE(oblong.IsDirty());
}

TEST_F(OblongTest, ItRendersAtItsPixelSizeAtTheEndOfTheFrame) {
  Oblong& oblong = MakeOblong({100, 40});
  oblong.SetRoundness(0.5f);
  oblong.SetAlphaWidth(3);
  EXPECT_EQ(oblong.Image()->GetSprite(), nullptr);
  Frame();
  const Engine::Texture2D& texture = TextureOf(oblong);
  EXPECT_EQ(texture.Width(), 250);
  EXPECT_EQ(texture.Height(), 100);
  EXPECT_EQ(oblong.SavedMaterial()->ShaderName(), "Unlit/OblongShader");
  EXPECT_EQ(oblong.SavedMaterial()->GetVector("_halfDim"), (Engine::Vector4{250, 100, 0.5f, 3}));
  EXPECT_EQ(oblong.SavedMaterial()->GetColor("_topColor"), Color::White());
  EXPECT_EQ(oblong.SavedMaterial()->GetColor("_bottomColor"), Color::Black());
  EXPECT_EQ(texture.Name(), "oblong250x100-RGBA(1.000, 1.000, 1.000, 1.000)toRGBA(0.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(oblong.Image()->GetSprite()->Name(), texture.Name());
  EXPECT_EQ(oblong.Image()->GetSprite()->NormalizedPivot(), (Vector2{0.5f, 0.5f}));
}

TEST_F(OblongTest, SeveralChangesInOneFrameRenderOnce) {
  Oblong& oblong = MakeOblong({100, 40});
  Frame();
  const int before = Renders();
  oblong.SetTopColor({1, 0, 0, 1});
  oblong.SetTopColor({0, 1, 0, 1});
  oblong.SetBottomColor({0, 0, 1, 1});
  Frames(3);
  EXPECT_EQ(Renders(), before + 1);
  EXPECT_EQ(oblong.SavedMaterial()->GetColor("_topColor"), (Color{0, 1, 0, 1}));
}

TEST_F(OblongTest, ThePixelsShadeFromBottomToTopInsideARoundedEdge) {
  Oblong& pill = MakeOblong({100, 40});  // 250 x 100 pixels
  pill.SetBottomColor({1, 0, 0, 1});
  pill.SetTopColor({0, 0, 1, 1});
  pill.SetAlphaWidth(2);
  Frame();
  const Engine::Texture2D& t = TextureOf(pill);
  auto expect = [&](int x, int y, Color32 c) {
    const Color32 p = t.GetPixel32(x, y);
    EXPECT_NEAR(p.r, c.r, 1) << x << "," << y;
    EXPECT_NEAR(p.g, c.g, 1) << x << "," << y;
    EXPECT_NEAR(p.b, c.b, 1) << x << "," << y;
    EXPECT_NEAR(p.a, c.a, 1) << x << "," << y;
  };
  // The colour at row y is the blend at (y + 0.5) / 100.
  expect(125, 49, {129, 0, 126, 255});
  expect(125, 2, {249, 0, 6, 255});
  expect(125, 97, {6, 0, 249, 255});
  // A pill: the corners are empty; the outermost 2 pixels fade out.
  expect(0, 0, {254, 0, 1, 0});
  expect(3, 96, {9, 0, 246, 0});
  EXPECT_NEAR(t.GetPixel32(125, 0).a, 64, 1);
  EXPECT_NEAR(t.GetPixel32(0, 50).a, 63, 1);
  EXPECT_EQ(t.GetPixel32(2, 50).a, 255);
  // The colours' alpha multiplies the shape's.
  pill.SetTopColor({0, 0, 1, 0.5f});
  Frame();
  EXPECT_NEAR(TextureOf(pill).GetPixel32(125, 49).a, 192, 1);

  // Square corners with a hard edge fill the whole texture.
  Oblong& box = MakeOblong({20, 20});
  box.SetRoundness(0);
  box.SetAlphaWidth(0);
  Frame();
  EXPECT_EQ(TextureOf(box).GetPixel32(0, 0).a, 255);
  EXPECT_EQ(TextureOf(box).GetPixel32(49, 49).a, 255);
}

TEST_F(OblongTest, AnEmptyPixelSizeShowsNothing) {
  Engine::Device::Current().SetScaleFactor(3);
  Oblong& oblong = MakeOblong({40, 40});
  Frame();
  ASSERT_NE(oblong.Image()->GetSprite(), nullptr);
  oblong.GetRectTransform().SetSizeDelta({0.3f, 40});  // 0.9 pixels wide
  EXPECT_TRUE(oblong.IsDirty());
  Frame();
  EXPECT_EQ(oblong.Image()->GetSprite(), nullptr);
  oblong.GetRectTransform().SetSizeDelta({10, 40});
  Frame();
  EXPECT_EQ(TextureOf(oblong).Width(), 30);
}

TEST_F(OblongTest, OblongsWithEqualInputsShareOneRender) {
  Oblong& a = MakeOblong({100, 40});
  Oblong& b = MakeOblong({100, 40});
  Frame();
  EXPECT_EQ(Renders(), 1);
  EXPECT_EQ(a.Image()->GetSprite(), b.Image()->GetSprite());
  b.SetTopColor({1, 0, 0, 1});
  Frame();
  EXPECT_NE(a.Image()->GetSprite(), b.Image()->GetSprite());
  // Back to the first inputs, and a re-render of unchanged inputs: nothing new is drawn.
  b.SetTopColor(Color::White());
  a.SetRoundness(1);
  Frame();
  EXPECT_EQ(Renders(), 2);
  EXPECT_EQ(a.Image()->GetSprite(), b.Image()->GetSprite());
  EXPECT_EQ(OblongSpriteCache::Current().LiveCount(), 1u);
}

TEST_F(OblongTest, DestroyingTheOblongTakesItsRenderOffTheImage) {
  Oblong& oblong = MakeOblong({100, 40});
  Frame();
  Engine::UI::Image* image = oblong.Image();
  Engine::Destroy(oblong);
  Frame();
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_EQ(OblongSpriteCache::Current().LiveCount(), 0u);
}

class ImageGradientTest : public Testing::UITest {
 protected:
  // A white sprite of 4 x 8 pixels whose left column is transparent.
  static std::shared_ptr<Engine::Sprite> WhiteSprite() {
    auto texture = Engine::Texture2D::Create(4, 8);
    texture->Fill({255, 255, 255, 255});
    for (int y = 0; y < 8; ++y) texture->SetPixel32(0, y, {255, 255, 255, 0});
    texture->Apply();
    return Engine::Sprite::Create(texture, {0, 0, 4, 8}, {0.5f, 0.5f}, 100, {1, 2, 1, 2});
  }
  // A gradient as a template would make it: the editor colours set before wake-up.
  ImageGradient& MakeGradient(std::shared_ptr<Engine::Sprite> sprite, Color black, Color white) {
    Engine::UI::Image& image = ImageAt(canvas.GetTransform(), "Gradient", {40, 80});
    image.SetSprite(std::move(sprite));
    image.GetGameObject().SetActive(false);
    ImageGradient& gradient = image.GetGameObject().AddComponent<ImageGradient>();
    gradient.blackColor = black;
    gradient.whiteColor = white;
    image.GetGameObject().SetActive(true);
    return gradient;
  }
  static Color32 ShownPixel(ImageGradient& gradient, int x, int y) {
    const auto& sprite = gradient.image->ActiveSprite();
    return static_cast<const Engine::Texture2D&>(*sprite->GetTexture()).GetPixel32(x, y);
  }

  Engine::UI::Canvas& canvas = RootCanvas();
};

TEST_F(ImageGradientTest, TheSpriteIsShadedFromTheBlackColourAtTheBottomToTheWhiteAtTheTop) {
  ImageGradient& gradient = MakeGradient(WhiteSprite(), {1, 0, 0, 1}, {0, 0, 1, 1});
  EXPECT_EQ(gradient.TempMaterial()->ShaderName(), "UI/ImageGradient");
  EXPECT_EQ(gradient.TempMaterial()->GetColor("_Color0"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(gradient.TempMaterial()->GetColor("_Color1"), (Color{0, 0, 1, 1}));
  Frame();
  EXPECT_EQ(ShownPixel(gradient, 2, 0), (Color32{239, 0, 16, 255}));  // (0 + 0.5) / 8
  EXPECT_EQ(ShownPixel(gradient, 2, 7), (Color32{16, 0, 239, 255}));
  EXPECT_EQ(ShownPixel(gradient, 0, 4).a, 0);  // the sprite's own alpha stays
  // The shaded copy keeps the sprite's pivot, scale and borders.
  const auto& shown = gradient.image->ActiveSprite();
  EXPECT_EQ(shown->Border(), (Engine::Vector4{1, 2, 1, 2}));
  EXPECT_EQ(gradient.image->GetSprite()->GetTexture()->Width(), 4);
}

TEST_F(ImageGradientTest, TwoGradientsOfOneTemplateKeepTheirOwnColours) {
  auto sprite = WhiteSprite();
  ImageGradient& a = MakeGradient(sprite, Color::Black(), Color::White());
  ImageGradient& b = MakeGradient(sprite, Color::Black(), Color::White());
  b.SetWhiteColor({0, 1, 0, 1});
  b.SetBlackColor({0, 1, 0, 1});
  Frame();
  EXPECT_NE(a.TempMaterial(), b.TempMaterial());
  EXPECT_EQ(a.TempMaterial()->GetColor("_Color1"), Color::White());
  EXPECT_EQ(ShownPixel(a, 2, 7), (Color32{239, 239, 239, 255}));
  EXPECT_EQ(ShownPixel(b, 2, 7), (Color32{0, 255, 0, 255}));
}

TEST_F(ImageGradientTest, ANewSpriteOrNewPixelsAreShadedAgain) {
  ImageGradient& gradient = MakeGradient(WhiteSprite(), Color::Black(), Color::Black());
  Frame();
  EXPECT_EQ(ShownPixel(gradient, 2, 7), (Color32{0, 0, 0, 255}));
  gradient.SetWhiteColor(Color::White());
  auto texture = Engine::Texture2D::Create(2, 2);
  texture->Fill({255, 0, 0, 255});
  gradient.image->SetSprite(Engine::Sprite::FromTexture(texture));
  Frame();
  EXPECT_EQ(ShownPixel(gradient, 0, 1), (Color32{191, 0, 0, 255}));
  texture->Fill({0, 0, 255, 255});
  texture->Apply();
  Frame();
  EXPECT_EQ(ShownPixel(gradient, 0, 1), (Color32{0, 0, 191, 255}));
  // Without a sprite the gradient alone shows.
  gradient.image->SetSprite(nullptr);
  Frame();
  ASSERT_NE(gradient.image->OverrideSprite(), nullptr);
  EXPECT_EQ(ShownPixel(gradient, 0, 63), (Color32{253, 253, 253, 255}));
}

TEST_F(ImageGradientTest, DestroyingTheGradientLeavesThePlainSprite) {
  ImageGradient& gradient = MakeGradient(WhiteSprite(), Color::Black(), Color::White());
  Frame();
  Engine::UI::Image* image = gradient.image.Get();
  ASSERT_NE(image->OverrideSprite(), nullptr);
  Engine::Destroy(gradient);
  Frame();
  EXPECT_EQ(image->OverrideSprite(), nullptr);
}

TEST(RadialFillTest, TheFanCoversTheSweptPartOfTheRectangle) {
  using Points = std::vector<Vector2>;
  struct Case {
    float fill, start;
    bool ccw;
    Points points;
  };
  const Case cases[] = {
      {0.25f, 0, false, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
      {0.125f, 0, false, {{0, 0}, {0, 1}, {1, 1}}},
      {0.5f, 90, true, {{0, 0}, {1, 0}, {1, 1}, {-1, 1}, {-1, 0}}},
      {0.25f, 45, false, {{0, 0}, {1, 1}, {1, -1}}},
      {1, 180, false, {{0, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {0, -1}}},
      {0, 0, false, {}},
  };
  Velmo::UI::RadialFillFan fan;
  for (const Case& c : cases) {
    Velmo::UI::BuildRadialFill({-1, -1, 2, 2}, {0, 0, 1, 1}, c.fill, c.start, c.ccw, fan);
    ASSERT_EQ(fan.positions.size(), c.points.size()) << c.fill << " from " << c.start;
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(fan.positions[i].x, c.points[i].x, 1e-5) << c.fill << " from " << c.start << " #" << i;
      EXPECT_NEAR(fan.positions[i].y, c.points[i].y, 1e-5) << c.fill << " from " << c.start << " #" << i;
      EXPECT_NEAR(fan.uvs[i].x, (c.points[i].x + 1) / 2, 1e-5);
      EXPECT_NEAR(fan.uvs[i].y, (c.points[i].y + 1) / 2, 1e-5);
    }
  }
  // Angles follow the rectangle's proportions: a quarter ends at the middle of the right edge.
  Velmo::UI::BuildRadialFill({0, 0, 40, 10}, {0, 0, 1, 1}, 0.25f, 0, false, fan);
  EXPECT_NEAR(fan.positions.back().x, 40, 1e-4);
  EXPECT_NEAR(fan.positions.back().y, 5, 1e-4);
  EXPECT_EQ(fan.positions[0], (Vector2{20, 5}));
}

class RadialFillRendererTest : public Testing::EngineTest {
 protected:
  RadialFillRendererTest() {
    Engine::Device::Current().SetResolution(400, 800);
    Engine::Render::Renderer::Get().CreateHeadless(400, 800);
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Engine::Camera>().SetOrthographicSize(5);  // 80 pixels per unit
    auto texture = Engine::Texture2D::Create(100, 100);
    texture->Fill({255, 255, 255, 255});
    texture->Apply();
    fill.SetSprite(Engine::Sprite::FromTexture(texture));
  }
  SpriteRendererRadialFill& fill = Engine::GameObject::Create("Fill").AddComponent<SpriteRendererRadialFill>();
};

TEST_F(RadialFillRendererTest, SettersClampAndWriteTheMaterial) {
  const Velmo::UI::WidgetMaterial& material = *fill.SharedMaterial();
  EXPECT_EQ(material.ShaderName(), "Velmo/SpriteRendererRadialFill");
  EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), 1);
  EXPECT_EQ(material.GetColor("_Color"), Color::White());
  fill.SetFillAmount(1.2f);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
  EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), 1);
  fill.SetStartAngle(400);
  EXPECT_FLOAT_EQ(fill.StartAngle(), 360);
  EXPECT_FLOAT_EQ(material.GetFloat("_StartAngle"), 360);
  fill.SetStartAngle(-5);
  EXPECT_FLOAT_EQ(material.GetFloat("_StartAngle"), 0);
  fill.SetCounterClockwise(true);
  EXPECT_EQ(material.GetInt("_CounterClockwise"), 1);
  fill.SetColor({1, 0, 0, 0.5f});
  EXPECT_EQ(material.GetColor("_Color"), (Color{1, 0, 0, 0.5f}));
}

TEST_F(RadialFillRendererTest, HalfAFillFromTheTopDrawsTheRightHalf) {
  fill.SetFillAmount(0.5f);
  fill.SetColor({0, 1, 0, 1});
  Frame();
  auto screen = Engine::Render::Renderer::Get().CaptureScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetPixel32(230, 430), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(screen->GetPixel32(230, 370), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(screen->GetPixel32(170, 430), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(screen->GetPixel32(250, 400), (Color32{0, 0, 0, 255}));  // beyond the sprite
  fill.SetCounterClockwise(true);
  Frame();
  screen = Engine::Render::Renderer::Get().CaptureScreen();
  EXPECT_EQ(screen->GetPixel32(230, 430), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(screen->GetPixel32(170, 430), (Color32{0, 255, 0, 255}));
}

}  // namespace
