/*
 * Runs three widgets through real frames and checks the materials, sprites and pixels that come
 * out. A fixture's constructor sets up the scene, a test changes properties through setters, and a
 * frame then does the deferred work: rendering an oblong, drawing the screen, removing a destroyed
 * component. Values that setters write to a material can be read back at once, without a frame.
 * The device scale, the sprite cache and the renderer are reached through global accessors, so
 * expected pixel positions depend on the scale and resolution in force. The last test calls the
 * shaders directly, with no scene, to count allocations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/allocation_counter.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/buttons/image_gradient.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/oblong_sprite_cache.h"
#include "ui/buttons/sprite_renderer_radial_fill.h"
#include "ui/buttons/widget_shaders.h"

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
  // The canvas member is created before this body runs, so the scale changes on a canvas that
  // already exists. At 2.5 a 100 x 40 oblong covers 250 x 100 pixels.
  OblongTest() { Engine::Device::Current().SetScaleFactor(2.5f); }

  // The component goes on the same object as the image it renders into. No sprite exists until a
  // frame has passed.
  Oblong& MakeOblong(Vector2 size) {
    Engine::UI::Image& image = ImageAt(canvas.GetTransform(), "Oblong", size);
    return image.GetGameObject().AddComponent<Oblong>();
  }
  // Dereferences the sprite and its texture without a check, so call it only after a frame in
  // which the oblong rendered.
  static const Engine::Texture2D& TextureOf(Oblong& oblong) {
    return static_cast<const Engine::Texture2D&>(*oblong.Image()->GetSprite()->GetTexture());
  }
  // A running total of renders; an oblong that finds its sprite in the cache does not raise it.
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
  // Clears the dirt left by the setters above, so the flag checked next can only come from the
  // setter in between.
  Frame();
  oblong.SetTopColor(oblong.TopColor());  // an unchanged value still asks for a render
  EXPECT_TRUE(oblong.IsDirty());
}

TEST_F(OblongTest, ItRendersAtItsPixelSizeAtTheEndOfTheFrame) {
  Oblong& oblong = MakeOblong({100, 40});
  oblong.SetRoundness(0.5f);
  oblong.SetAlphaWidth(3);
  // Setting properties only marks the oblong dirty; the image has no sprite until the frame ends.
  EXPECT_EQ(oblong.Image()->GetSprite(), nullptr);
  Frame();
  const Engine::Texture2D& texture = TextureOf(oblong);
  EXPECT_EQ(texture.Width(), 250);
  EXPECT_EQ(texture.Height(), 100);
  EXPECT_EQ(&oblong.SavedMaterial()->GetShader(), Engine::Shader::Find("Unlit/OblongShader"));
  // Despite its name the vector holds the full pixel size in x and y, followed by roundness and
  // alpha width.
  EXPECT_EQ(oblong.SavedMaterial()->GetVector("_halfDim"), (Engine::Vector4{250, 100, 0.5f, 3}));
  EXPECT_EQ(oblong.SavedMaterial()->GetColor("_topColor"), Color::White());
  EXPECT_EQ(oblong.SavedMaterial()->GetColor("_bottomColor"), Color::Black());
  // The name is built from the pixel size, the top colour and then the bottom colour; roundness
  // and alpha width are not part of it.
  EXPECT_EQ(texture.Name(), "oblong250x100-RGBA(1.000, 1.000, 1.000, 1.000)toRGBA(0.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(oblong.Image()->GetSprite()->Name(), texture.Name());
  EXPECT_EQ(oblong.Image()->GetSprite()->NormalizedPivot(), (Vector2{0.5f, 0.5f}));
}

TEST_F(OblongTest, SeveralChangesInOneFrameRenderOnce) {
  Oblong& oblong = MakeOblong({100, 40});
  Frame();
  // The first frame has already rendered once, so the test counts from here.
  const int before = Renders();
  oblong.SetTopColor({1, 0, 0, 1});
  oblong.SetTopColor({0, 1, 0, 1});
  oblong.SetBottomColor({0, 0, 1, 1});
  // One frame would do for the render; the other two show that it is not repeated while nothing
  // changes.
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
  // Compares one texel with a tolerance of 1 per channel for rounding. Row 0 is the bottom of the
  // texture.
  auto expect = [&](int x, int y, Color32 c) {
    const Color32 p = t.GetPixel32(x, y);
    EXPECT_NEAR(p.r, c.r, 1) << x << "," << y;
    EXPECT_NEAR(p.g, c.g, 1) << x << "," << y;
    EXPECT_NEAR(p.b, c.b, 1) << x << "," << y;
    EXPECT_NEAR(p.a, c.a, 1) << x << "," << y;
  };
  // The colour at row y is the blend at (y + 0.5) / 100.
  expect(125, 49, {129, 0, 126, 255});
  // Row 2 blends at 0.025: blue is 0.025 * 255, about 6, and red is 0.975 * 255, about 249.
  expect(125, 2, {249, 0, 6, 255});
  expect(125, 97, {6, 0, 249, 255});
  // A pill: the corners are empty; the outermost 2 pixels fade out.
  expect(0, 0, {254, 0, 1, 0});
  // Row 96 blends at 0.965, which gives red 9 and blue 246. The colour is still written where the
  // shape's alpha is 0.
  expect(3, 96, {9, 0, 246, 0});
  // The centre of row 0 lies half a pixel inside the edge, a quarter of the 2-pixel fade, so alpha
  // is about 0.25 * 255 = 64.
  EXPECT_NEAR(t.GetPixel32(125, 0).a, 64, 1);
  EXPECT_NEAR(t.GetPixel32(0, 50).a, 63, 1);
  // The centre of column 2 is 2.5 pixels inside, past the fade, so the alpha is full.
  EXPECT_EQ(t.GetPixel32(2, 50).a, 255);
  // The colours' alpha multiplies the shape's.
  pill.SetTopColor({0, 0, 1, 0.5f});
  Frame();
  // Alpha blends like the other channels: at 0.495 between 1 and 0.5 it is 0.7525, or 192 of 255.
  EXPECT_NEAR(TextureOf(pill).GetPixel32(125, 49).a, 192, 1);

  // Square corners with a hard edge fill the whole texture.
  Oblong& box = MakeOblong({20, 20});
  box.SetRoundness(0);
  box.SetAlphaWidth(0);
  Frame();
  EXPECT_EQ(TextureOf(box).GetPixel32(0, 0).a, 255);
  // 20 units at scale 2.5 make 50 pixels, so this is the corner opposite to (0, 0).
  EXPECT_EQ(TextureOf(box).GetPixel32(49, 49).a, 255);
}

TEST_F(OblongTest, AnEmptyPixelSizeShowsNothing) {
  Engine::Device::Current().SetScaleFactor(3);
  Oblong& oblong = MakeOblong({40, 40});
  Frame();
  // Makes sure a sprite was there first; otherwise the null check below would also pass for an
  // oblong that never rendered.
  ASSERT_NE(oblong.Image()->GetSprite(), nullptr);
  oblong.GetRectTransform().SetSizeDelta({0.3f, 40});  // 0.9 pixels wide
  // A change of size alone marks the oblong dirty, with no setter of its own called.
  EXPECT_TRUE(oblong.IsDirty());
  Frame();
  // A width of 0.9 pixels counts as empty and is not rounded up to 1. The old sprite is taken off,
  // so no stale picture stays on the image.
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
  // Changes only one of the two, which must leave the sprite that the other still shows untouched.
  b.SetTopColor({1, 0, 0, 1});
  Frame();
  EXPECT_NE(a.Image()->GetSprite(), b.Image()->GetSprite());
  // Back to the first inputs, and a re-render of unchanged inputs: nothing new is drawn.
  b.SetTopColor(Color::White());
  // Sets the value it already has, which marks the oblong dirty without changing any input of the
  // render.
  a.SetRoundness(1);
  Frame();
  // One render for the white pair and one for the red oblong; the return to white reuses the
  // sprite that the first oblong kept alive.
  EXPECT_EQ(Renders(), 2);
  EXPECT_EQ(a.Image()->GetSprite(), b.Image()->GetSprite());
  // The red sprite left the cache once no oblong showed it, so only the shared one counts as live.
  EXPECT_EQ(OblongSpriteCache::Current().LiveCount(), 1u);
}

TEST_F(OblongTest, AMaterialThatCannotDrawAnOblongShowsNothing) {
  Engine::UI::Image& image = ImageAt(canvas.GetTransform(), "Plain", {100, 40});
  // Calls the extension directly with a material of another shader; no oblong component and no
  // frame are involved.
  auto plain = Engine::Material::Create("Sprites/Default");
  EXPECT_EQ(Velmo::UI::OblongExtension::UpdateOblong(image, *plain, Color::Black(), Color::White(), 1, 2), nullptr);
  EXPECT_EQ(image.GetSprite(), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Oblong] The shader \"Sprites/Default\" cannot draw an oblong"));
  // The refused call must not leave an entry behind in the cache.
  EXPECT_EQ(OblongSpriteCache::Current().LiveCount(), 0u);
}

TEST_F(OblongTest, DestroyingTheOblongTakesItsRenderOffTheImage) {
  Oblong& oblong = MakeOblong({100, 40});
  Frame();
  // Taken before the destruction because the oblong can't be asked afterwards. Only the component
  // is destroyed, so the image lives on.
  Engine::UI::Image* image = oblong.Image();
  Engine::Destroy(oblong);
  Frame();
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_EQ(OblongSpriteCache::Current().LiveCount(), 0u);
}

// Channels within a few units: the back-end interpolates vertex colours per pixel.
::testing::AssertionResult Near(Color32 actual, Color expected, int tolerance = 3) {
  // Scales the expected colour to bytes with rounding, so 0.997 becomes 254 and can be compared
  // with a captured pixel.
  const int e[4] = {static_cast<int>(std::lround(expected.r * 255)), static_cast<int>(std::lround(expected.g * 255)),
                    static_cast<int>(std::lround(expected.b * 255)), static_cast<int>(std::lround(expected.a * 255))};
  const int a[4] = {actual.r, actual.g, actual.b, actual.a};
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - e[i]) > tolerance)
      return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
                                           << ") is not (" << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3] << ")";
  return ::testing::AssertionSuccess();
}

class ImageGradientTest : public Testing::UITest {
 protected:
  ImageGradientTest() : renderer(Engine::Render::Renderer::Get()) {
    renderer.CreateHeadless(400, 800);
    // With a black background a transparent texel reads back as opaque black, which is what the
    // tests look for in the picture's left column.
    renderer.SetClearColor(Color::Black());
  }
  // A white sprite of 4 x 8 pixels whose left column is transparent, with borders (1, 2, 1, 2).
  static std::shared_ptr<Engine::Sprite> WhiteSprite() {
    auto texture = Engine::Texture2D::Create(4, 8);
    texture->Fill({255, 255, 255, 255});
    // Column 0 alone is transparent. On a simple image 80 pixels wide each texel covers 20, so x
    // 160..179 is empty while x 200 falls on a white texel.
    for (int y = 0; y < 8; ++y) texture->SetPixel32(0, y, {255, 255, 255, 0});
    // Point filtering keeps the edge of the transparent column hard; smoothing would mix it into
    // its neighbours.
    texture->SetFilterMode(Engine::FilterMode::Point);
    texture->Apply();
    return Engine::Sprite::Create(texture, {0, 0, 4, 8}, {0.5f, 0.5f}, 100, {1, 2, 1, 2});
  }
  // A gradient as a template makes it: the editor's material and colours set before wake-up.
  // The image is 80 x 160 pixels on screen, x 160..240 and y 320..480.
  ImageGradient& MakeGradient(std::shared_ptr<Engine::Sprite> sprite, Color black, Color white,
                              std::shared_ptr<Engine::Material> material = nullptr) {
    Engine::UI::Image& image = ImageAt(canvas.GetTransform(), "Gradient", {40, 80});
    image.SetSprite(std::move(sprite));
    image.SetMaterial(std::move(material));
    // Adding a component to an active object would wake it at once, with default colours.
    // Inactive, it waits until the colours are set and the object is switched on again below.
    image.GetGameObject().SetActive(false);
    ImageGradient& gradient = image.GetGameObject().AddComponent<ImageGradient>();
    gradient.blackColor = black;
    gradient.whiteColor = white;
    image.GetGameObject().SetActive(true);
    return gradient;
  }
  // Reads the screen as the last frame left it; run a frame first to see a change.
  Color32 Pixel(int x, int y) { return renderer.CaptureScreen()->GetPixel32(x, y); }
  // Every row of the column x against the blend at the gradient position `at(row)` (0 to 1
  // from the image's bottom row to its top row).
  template <class At>
  void ExpectColumn(int x, Color black, Color white, At at) {
    // Captures once for all 160 rows rather than once per pixel.
    auto screen = renderer.CaptureScreen();
    for (int row = 0; row < 160; ++row)
      EXPECT_TRUE(Near(screen->GetPixel32(x, 320 + row), Color::LerpUnclamped(black, white, at(row)))) << "row " << row;
  }

  Engine::Render::Renderer& renderer;
  Engine::UI::Canvas& canvas = RootCanvas();
};

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

TEST_F(ImageGradientTest, APlainImageShadesFromTheBlackColourAtTheBottomToTheWhiteAtTheTop) {
  ImageGradient& gradient = MakeGradient(WhiteSprite(), kRed, kBlue);
  Engine::UI::Image& image = *gradient.image;
  ASSERT_NE(gradient.TempMaterial(), nullptr);
  // The gradient found the image on its own object and put its material there while waking, before
  // any frame.
  EXPECT_EQ(image.GetMaterial(), gradient.TempMaterial());
  EXPECT_EQ(gradient.TempMaterial()->GetShader().Name(), "UI/ImageGradient");
  EXPECT_EQ(gradient.TempMaterial()->GetColor("_Color0"), kRed);
  EXPECT_EQ(gradient.TempMaterial()->GetColor("_Color1"), kBlue);
  Frame();
  // Samples lie at pixel centres: row 0 is at 0.5 / 160 = 0.003 and row 159 at 0.997.
  ExpectColumn(200, kRed, kBlue, [](int row) { return (row + 0.5f) / 160; });
  EXPECT_EQ(Pixel(160, 400), (Color32{0, 0, 0, 255}));  // the picture's transparent column stays so
  EXPECT_EQ(image.ActiveSprite()->GetTexture()->Width(), 4);  // the picture itself is not copied

  // A colour set later shows in the next frame; without a picture the gradient alone shows.
  gradient.SetWhiteColor(kGreen);
  // Without the sprite its transparent column is gone too, so x 160, black until now, must show
  // the gradient.
  image.SetSprite(nullptr);
  Frame();
  EXPECT_EQ(gradient.WhiteColor(), kGreen);
  ExpectColumn(160, kRed, kGreen, [](int row) { return (row + 0.5f) / 160; });
}

TEST_F(ImageGradientTest, ASlicedImageShadesOverItsWholePicture) {
  ImageGradient& gradient = MakeGradient(WhiteSprite(), kRed, kBlue);
  gradient.image->SetType(Engine::UI::Image::Type::Sliced);
  Frame();
  // The 2-texel borders (a quarter of the picture each) keep 4 pixels; the middle stretches.
  ExpectColumn(200, kRed, kBlue, [](int row) {
    // The expected position follows the sliced picture, not the screen height. Row 0 gives 0.5 / 4
    // * 0.25 = 0.031, and row 80 gives 0.25 + 76.5 / 152 * 0.5 = 0.502.
    const float y = row + 0.5f;
    if (y < 4) return y / 4 * 0.25f;
    if (y > 156) return 0.75f + (y - 156) / 4 * 0.25f;
    return 0.25f + (y - 4) / 152 * 0.5f;
  });
  // The 1-texel left border keeps its 2 pixels, x 160 and 161, and stays transparent.
  EXPECT_EQ(Pixel(160, 400), (Color32{0, 0, 0, 255}));
}

TEST_F(ImageGradientTest, TwoGradientsOfOneTemplateShowTheirOwnColours) {
  // The shared material is created by shader name before any gradient exists, so the shader has to
  // be registered first.
  Velmo::UI::RegisterWidgetShaders();
  auto shared = Engine::Material::Create(ImageGradient::ShaderName);
  shared->SetColor("_Color0", Color::Black());
  shared->SetColor("_Color1", Color::White());
  // A property that the gradient's colours do not touch; finding it later on a gradient's material
  // shows that the material was copied.
  shared->SetFloat("_Authored", 7);
  auto sprite = WhiteSprite();
  ImageGradient& a = MakeGradient(sprite, Color::Black(), Color::White(), shared);
  ImageGradient& b = MakeGradient(sprite, Color::Black(), Color::White(), shared);
  // 100 units are 200 pixels here, so the two images do not overlap.
  b.image->GetRectTransform().SetAnchoredPosition({0, -100});  // y 120..280 on screen
  b.SetWhiteColor(kGreen);
  b.SetBlackColor(kGreen);
  Frame();
  EXPECT_NE(a.TempMaterial(), shared);
  EXPECT_NE(a.TempMaterial(), b.TempMaterial());
  EXPECT_FLOAT_EQ(b.TempMaterial()->GetFloat("_Authored"), 7);  // a copy of the template's material
  // Writing through one gradient must not reach the template's material, or every other image
  // using it would change colour.
  EXPECT_EQ(shared->GetColor("_Color1"), Color::White());
  EXPECT_EQ(a.TempMaterial()->GetColor("_Color1"), Color::White());
  EXPECT_TRUE(Near(Pixel(200, 479), {0.997f, 0.997f, 0.997f, 1}));
  EXPECT_TRUE(Near(Pixel(200, 279), kGreen));
  EXPECT_TRUE(Near(Pixel(200, 121), kGreen));
}

TEST_F(ImageGradientTest, ColoursGoToTheImagesCurrentMaterialAndDestroyingLetsGoOfTheOwnOne) {
  ImageGradient& gradient = MakeGradient(WhiteSprite(), kRed, kBlue);
  Engine::UI::Image* image = gradient.image.Get();
  // A weak pointer, so that the test itself does not keep the material alive and can see it being
  // released.
  std::weak_ptr<Engine::Material> own = gradient.TempMaterial();

  // A material given to the image later receives the colours; the gradient's own copy does not.
  auto other = Engine::Material::Create(ImageGradient::ShaderName);
  image->SetMaterial(other);
  gradient.SetBlackColor(kGreen);
  EXPECT_EQ(other->GetColor("_Color0"), kGreen);
  // The gradient still holds its own material, so the lock succeeds, and the colour there is the
  // one from wake-up.
  EXPECT_EQ(own.lock()->GetColor("_Color0"), kRed);
  // Destroying the gradient leaves a material it does not own on the image.
  Engine::Destroy(gradient);
  Frame();
  EXPECT_EQ(image->GetMaterial(), other);
  EXPECT_TRUE(own.expired());

  // While the image still shows the gradient's copy, destroying takes it off: the image draws plainly.
  ImageGradient& second = MakeGradient(WhiteSprite(), kRed, kBlue);
  Engine::UI::Image* plain = second.image.Get();
  Engine::Destroy(second);
  Frame();
  // The image was built without a material, so after the removal it has none.
  EXPECT_EQ(plain->GetMaterial(), nullptr);
  // The removal happened at the end of the previous frame; this one draws the image without the
  // gradient.
  Frame();
  EXPECT_EQ(Pixel(200, 470), (Color32{255, 255, 255, 255}));
}

// A sprite renderer seen by an 80 px per unit camera on a 400 x 800 screen: the 1 x 1 unit
// sprite covers x 160..240, y 360..440 around the centre (200, 400).
class RadialFillTest : public Testing::EngineTest {
 protected:
  RadialFillTest() : renderer(Engine::Render::Renderer::Get()) {
    Engine::Device::Current().SetResolution(400, 800);
    renderer.CreateHeadless(400, 800);
    renderer.SetClearColor(Color::Black());
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    // The size is half the visible height: 10 units over 800 pixels make 80 pixels per unit.
    cameraObject.AddComponent<Engine::Camera>().SetOrthographicSize(5);
    auto texture = Engine::Texture2D::Create(100, 100);
    texture->Fill({255, 255, 255, 255});
    texture->Apply();
    // 100 texels at 100 per unit make a sprite of 1 x 1 unit. The borders matter only when it is
    // drawn sliced.
    sprite = Engine::Sprite::Create(texture, {0, 0, 100, 100}, {0.5f, 0.5f}, 100, {20, 20, 20, 20});
    Engine::GameObject& object = Engine::GameObject::Create("Fill");
    spriteRenderer = &object.AddComponent<Engine::SpriteRenderer>();
    spriteRenderer->SetSprite(sprite);
    // Added after the renderer, because the fill needs a sprite renderer on its object to work on.
    fill = &object.AddComponent<SpriteRendererRadialFill>();
  }
  // Runs a frame before capturing, so changes made just before the call are visible.
  std::shared_ptr<Engine::Texture2D> Screen() {
    Frame();
    return renderer.CaptureScreen();
  }
  // The screen point at `radius` pixels from the centre, `degrees` clockwise from the top.
  static std::pair<int, int> At(float degrees, float radius = 30) {
    // Sine for x and cosine for y put 0 degrees at the top and turn clockwise: 90 degrees at
    // radius 30 is (230, 400).
    const float r = degrees * Engine::Mathf::Deg2Rad;
    return {static_cast<int>(std::lround(200 + radius * std::sin(r))),
            static_cast<int>(std::lround(400 + radius * std::cos(r)))};
  }
  // Which eighths of the turn are drawn, clockwise from the top ("1" lit): sampled in their middle.
  std::string Octants() {
    auto screen = Screen();
    std::string lit;
    for (int k = 0; k < 8; ++k) {
      // The samples sit at 22.5, 67.5 and so on, well away from sector edges at multiples of 45
      // degrees, where rounding could decide the result.
      const auto [x, y] = At(22.5f + 45.0f * static_cast<float>(k));
      // Any colour other than the background counts as lit, so this checks coverage and not tint.
      lit += screen->GetPixel32(x, y) == Color32{0, 0, 0, 255} ? '0' : '1';
    }
    return lit;
  }

  Engine::Render::Renderer& renderer;
  std::shared_ptr<Engine::Sprite> sprite;
  Engine::SpriteRenderer* spriteRenderer = nullptr;
  SpriteRendererRadialFill* fill = nullptr;
};

TEST_F(RadialFillTest, SettersClampAndWriteTheRenderersMaterial) {
  Engine::Material* material = spriteRenderer->SharedMaterial().get();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetShader().Name(), "Velmo/SpriteRendererRadialFill");
  EXPECT_FLOAT_EQ(material->GetFloat("_FillAmount"), 1);
  EXPECT_FLOAT_EQ(material->GetFloat("_StartAngle"), 0);
  EXPECT_EQ(material->GetInt("_CounterClockwise"), 0);
  EXPECT_EQ(material->GetColor("_Color"), Color::White());
  fill->SetFillAmount(1.2f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
  EXPECT_FLOAT_EQ(material->GetFloat("_FillAmount"), 1);
  fill->SetFillAmount(-1);
  EXPECT_FLOAT_EQ(material->GetFloat("_FillAmount"), 0);
  // The angle is clamped to 0..360 and not wrapped: 400 becomes 360 rather than 40, and -5 becomes
  // 0 rather than 355.
  fill->SetStartAngle(400);
  EXPECT_FLOAT_EQ(fill->StartAngle(), 360);
  EXPECT_FLOAT_EQ(material->GetFloat("_StartAngle"), 360);
  fill->SetStartAngle(-5);
  EXPECT_FLOAT_EQ(material->GetFloat("_StartAngle"), 0);
  fill->SetCounterClockwise(true);
  EXPECT_EQ(material->GetInt("_CounterClockwise"), 1);
  fill->SetColor({1, 0, 0, 0.5f});
  EXPECT_EQ(material->GetColor("_Color"), (Color{1, 0, 0, 0.5f}));

  // Setters write to whatever material the renderer shows.
  auto other = Engine::Material::Create(SpriteRendererRadialFill::ShaderName);
  spriteRenderer->SetSharedMaterial(other);
  fill->SetFillAmount(0.25f);
  EXPECT_FLOAT_EQ(other->GetFloat("_FillAmount"), 0.25f);
  // The first material keeps the 0 that the clamped -1 left there.
  EXPECT_FLOAT_EQ(material->GetFloat("_FillAmount"), 0);
}

TEST_F(RadialFillTest, TheSweptSectorIsDrawn) {
  struct Case {
    float fill, start;
    bool ccw;
    const char* octants;
  };
  // The digits run clockwise from the top whichever way the sweep goes. Half a turn
  // counter-clockwise from 90 passes the top and ends at 270, lighting the first two and last two
  // eighths: "11000011". A start of 360 gives the same as 0.
  const Case cases[] = {
      {0.25f, 0, false, "11000000"},  {0.5f, 0, false, "11110000"},  {0.75f, 0, false, "11111100"},
      {0.25f, 0, true, "00000011"},   {0.5f, 0, true, "00001111"},   {0.75f, 0, true, "00111111"},
      {0.25f, 90, false, "00110000"}, {0.5f, 90, false, "00111100"}, {0.75f, 90, false, "00111111"},
      {0.25f, 90, true, "11000000"},  {0.5f, 90, true, "11000011"},  {0.75f, 90, true, "11001111"},
      {0, 0, false, "00000000"},      {1, 90, true, "11111111"},     {0.5f, 360, false, "11110000"},
  };
  for (const Case& c : cases) {
    fill->SetFillAmount(c.fill);
    fill->SetStartAngle(c.start);
    fill->SetCounterClockwise(c.ccw);
    EXPECT_EQ(Octants(), c.octants) << c.fill << " from " << c.start << (c.ccw ? " counter-clockwise" : "");
  }

  // The edge of the sector is where the angle says, also inside a sweep of several wedges
  // (0.3 ends at 108 degrees); the colour tints the sprite's.
  fill->SetStartAngle(0);
  fill->SetCounterClockwise(false);
  fill->SetFillAmount(0.3f);
  fill->SetColor({0, 1, 0, 1});
  // Half alpha over the black background turns full green into (0, 0.5, 0).
  spriteRenderer->SetColor({1, 1, 1, 0.5f});
  auto screen = Screen();
  // The samples lie 4 degrees either side of the edge at 108, about 2.5 pixels at radius 36, which
  // is still inside the sprite's 40-pixel half width.
  const auto [x0, y0] = At(104, 36);
  const auto [x1, y1] = At(112, 36);
  const auto [x2, y2] = At(2, 36);
  EXPECT_TRUE(Near(screen->GetPixel32(x0, y0), {0, 0.5f, 0, 1}));
  EXPECT_TRUE(Near(screen->GetPixel32(x2, y2), {0, 0.5f, 0, 1}));
  EXPECT_EQ(screen->GetPixel32(x1, y1), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(screen->GetPixel32(245, 430), (Color32{0, 0, 0, 255}));  // beyond the sprite
}

TEST_F(RadialFillTest, ASlicedSpriteFillsAsItsPicture) {
  // 2 x 1 units in nine pieces: x 120..280, y 360..440.
  spriteRenderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
  spriteRenderer->SetSize({2, 1});
  struct Case {
    float fill;
    std::vector<std::pair<int, int>> lit, dark;
  };
  // The sweep turns around the centre of the whole sprite, (200, 400), not of each piece. Half a
  // turn lights everything right of x 200 and a quarter only the part above y 400 there; points at
  // x 195 and 205 sit close to that edge.
  const Case cases[] = {
      {0.5f, {{205, 365}, {250, 400}, {275, 435}, {275, 365}, {205, 435}}, {{195, 365}, {150, 400}, {125, 435}}},
      {0.25f, {{205, 405}, {275, 435}, {250, 420}}, {{250, 380}, {150, 420}, {275, 365}}},
  };
  for (const Case& c : cases) {
    fill->SetFillAmount(c.fill);
    auto screen = Screen();
    for (const auto& [x, y] : c.lit)
      EXPECT_EQ(screen->GetPixel32(x, y), (Color32{255, 255, 255, 255})) << c.fill << " at " << x << "," << y;
    for (const auto& [x, y] : c.dark)
      EXPECT_EQ(screen->GetPixel32(x, y), (Color32{0, 0, 0, 255})) << c.fill << " at " << x << "," << y;
  }
}

TEST_F(RadialFillTest, DestroyingTheFillGivesTheRendererBackItsPlainDrawing) {
  fill->SetFillAmount(0.25f);
  EXPECT_EQ(Octants(), "11000000");
  // Weak for the check at the end: neither the renderer nor the destroyed fill may still hold the
  // material.
  std::weak_ptr<Engine::Material> own = spriteRenderer->SharedMaterial();
  Engine::Destroy(*fill);
  Frame();  // the fill goes at the end of the frame
  EXPECT_EQ(Octants(), "11111111");
  EXPECT_EQ(spriteRenderer->SharedMaterial(), nullptr);
  EXPECT_TRUE(own.expired());
}

TEST(RadialFillWithoutRendererTest, ItSaysSoOnceAndDoesNothing) {
  // Declared before the application, so it captures from the application's start and is destroyed
  // after it.
  Engine::LogCapture log;
  Engine::Application app;
  Engine::GameObject& object = Engine::GameObject::Create("Lonely");
  SpriteRendererRadialFill& fill = object.AddComponent<SpriteRendererRadialFill>();
  fill.SetFillAmount(0.5f);
  fill.SetColor(kRed);
  app.Frames(2);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
  // Comparing the whole list proves that adding the component, two setters and two frames together
  // logged a single error.
  EXPECT_EQ(log.Messages(Engine::LogType::Error),
            std::vector<std::string>{"[SpriteRendererRadialFill] No sprite renderer on \"Lonely\"; nothing is filled"});
  Engine::Destroy(object);
  // Destruction is deferred, so one more frame lets the object go while the application still
  // runs.
  app.Frame(1.0 / 60);
}

// The widgets' mesh shaders draw without allocating once the draw list has grown.
TEST(WidgetShaderTest, DrawingAllocatesNothing) {
  Velmo::UI::RegisterWidgetShaders();
  const Engine::Render::Vertex quad[4] = {{{0, 0}, {255, 255, 255, 255}, {0.25f, 0}},
                                          {{0, 10}, {255, 255, 255, 255}, {0.25f, 1}},
                                          {{10, 10}, {255, 255, 255, 255}, {0.75f, 1}},
                                          {{10, 0}, {255, 255, 255, 255}, {0.75f, 0}}};
  const int indices[6] = {1, 2, 3, 1, 3, 0};
  // The last value is the picture's area in texture coordinates as x, y, width, height; it matches
  // the quad, which spans 0.25 to 0.75 across and 0 to 1 upwards.
  const Engine::ShadedMesh mesh{quad, indices, {}, {0.25f, 0, 0.5f, 1}};
  auto gradient = Engine::Material::Create("UI/ImageGradient");
  gradient->SetColor("_Color0", kRed);
  gradient->SetColor("_Color1", kBlue);
  auto radial = Engine::Material::Create("Velmo/SpriteRendererRadialFill");
  radial->SetColor("_Color", kGreen);
  radial->SetFloat("_StartAngle", 30);
  radial->SetInt("_CounterClockwise", 1);
  radial->SetFloat("_FillAmount", 1);
  Engine::Render::DrawList list;
  auto drawAll = [&] {
    list.Clear();
    // Goes from empty through partial sweeps to full, so sectors that need different amounts of
    // geometry are all drawn.
    for (float amount : {0.f, 0.1f, 0.3f, 0.6f, 0.9f, 1.f}) {
      radial->SetFloat("_FillAmount", amount);
      radial->GetShader().Draw(*radial, mesh, list);
    }
    gradient->GetShader().Draw(*gradient, mesh, list);
  };
  // The warm-up draws everything once, so the list has grown before the counter starts.
  drawAll();
  // Without this check shaders that draw nothing would pass as allocating nothing.
  ASSERT_FALSE(list.Empty());
  Testing::AllocationCounter counter;
  for (int i = 0; i < 5; ++i) drawAll();
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
