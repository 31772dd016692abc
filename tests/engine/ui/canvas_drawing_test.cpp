#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/reference_image.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::Image;
using Engine::UI::RectTransform;

// A 240 x 360 pixel screen at scale 2: canvases of 120 x 180 units.
class CanvasDrawingTest : public Testing::UITest {
 protected:
  CanvasDrawingTest() : renderer(Engine::Render::Renderer::Get()) {
    Engine::Device::Current().SetResolution(240, 360);
    renderer.CreateHeadless(240, 360);
    renderer.SetClearColor({0, 0, 0, 1});
  }

  // A rect placed from its parent's bottom-left corner, in canvas units.
  RectTransform& At(Engine::Transform& parent, const std::string& name, float x, float y, float w, float h) {
    RectTransform& r = MakeRect(parent, name, {w, h});
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x, y});
    return r;
  }
  Image& Box(Engine::Transform& parent, const std::string& name, float x, float y, float w, float h, Color color) {
    Image& image = At(parent, name, x, y, w, h).GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
  }
  Engine::UI::Label& Text(Engine::Transform& parent, const std::string& text, float x, float y, float w, float h,
                          float size, Color color) {
    auto& label = At(parent, text, x, y, w, h).GetGameObject().AddComponent<Engine::UI::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    return label;
  }
  Color32 Pixel(int x, int y) { return renderer.CaptureScreen()->GetPixel32(x, y); }

  // A 12 x 12 nine-slice sprite: 4-pixel borders (corners red, edges amber), a grey centre.
  static std::shared_ptr<Engine::Sprite> NineSlice() {
    auto texture = Engine::Texture2D::Create(12, 12);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
        texture->SetPixel32(x, y, edgeX && edgeY ? Color32{220, 60, 60, 255}
                                  : (edgeX || edgeY) ? Color32{255, 200, 80, 255}
                                                     : Color32{80, 80, 96, 255});
      }
    texture->SetFilterMode(Engine::FilterMode::Point);
    texture->Apply();
    return Engine::Sprite::Create(texture, {0, 0, 12, 12}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
  }
  // A 4 x 4 checker of white and grey.
  static std::shared_ptr<Engine::Sprite> Checker() {
    auto texture = Engine::Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        texture->SetPixel32(x, y, ((x / 2 + y / 2) % 2) ? Color32{230, 230, 230, 255} : Color32{120, 120, 140, 255});
    texture->SetFilterMode(Engine::FilterMode::Point);
    texture->Apply();
    return Engine::Sprite::FromTexture(texture);
  }

  // A camera tagged "MainCamera" 10 units in front of the canvases.
  Engine::Camera& MainCamera(Vector3 position, float orthographicSize) {
    Engine::GameObject& go = Engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.GetTransform().SetPosition(position);
    auto& camera = go.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(orthographicSize);
    return camera;
  }
  // A root world-space canvas of `size` units, centred at `position`, `scale` world units per unit.
  Engine::UI::Canvas& WorldCanvas(Vector2 size, Vector3 position, float scale) {
    Engine::GameObject& go = Engine::UI::CreateUIObject("World");
    auto& canvas = go.AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    go.AddComponent<Engine::UI::GraphicRaycaster>();
    RectTransform& rect = canvas.GetRectTransform();
    rect.SetSizeDelta(size);
    rect.SetPosition(position);
    rect.SetLocalScale({scale, scale, scale});
    return canvas;
  }
  // A square sprite of one world unit in a plain colour, at a world position.
  Engine::SpriteRenderer& SquareSprite(const std::string& name, Vector3 position, float size, Color32 color, int order) {
    auto texture = Engine::Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, color);
    texture->Apply();
    Engine::GameObject& go = Engine::GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetLocalScale({size, size, 1});
    auto& sprite = go.AddComponent<Engine::SpriteRenderer>();
    sprite.SetSprite(Engine::Sprite::FromTexture(texture, 4));
    sprite.SetSortingOrder(order);
    return sprite;
  }
  std::vector<Engine::UI::RaycastResult> HitsAt(Vector2 pixels) {
    Engine::UI::PointerEventData data;
    data.position = pixels;
    std::vector<Engine::UI::RaycastResult> hits;
    Engine::UI::EventSystem::Current().RaycastAll(data, hits);
    return hits;
  }
  static bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  }

  Engine::Render::Renderer& renderer;
};

TEST_F(CanvasDrawingTest, ACanvasWithNestedCanvasesSlicedAndFilledImagesAMaskedListAndText) {
  Engine::UI::Canvas& canvas = RootCanvas();
  Engine::Transform& root = canvas.GetTransform();
  auto& background = Box(root, "background", 0, 0, 120, 180, {0.12f, 0.14f, 0.22f, 1});
  background.GetRectTransform().SetAnchorMax({1, 1});
  background.GetRectTransform().SetSizeDelta({0, 0});

  // A sliced panel with English and Chinese text.
  Image& panel = Box(root, "panel", 4, 128, 112, 48, Color::White());
  panel.SetSprite(NineSlice());
  panel.SetType(Image::Type::Sliced);
  panel.SetPixelsPerUnitMultiplier(0.5f);  // borders of 8 units
  Text(root, "Hello Sparvo", 8, 152, 104, 20, 14, Color::White());
  Text(root, "你好，<color=#7FD0FF>世界</color>", 8, 132, 104, 20, 14, {1, 0.9f, 0.4f, 1});

  // Filled images over dim squares: radial 360, horizontal, vertical from the top, radial 90.
  const struct {
    Image::FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    Color color;
  } fills[] = {{Image::FillMethod::Radial360, static_cast<int>(Image::Origin360::Top), 0.3f, true, {1, 0.85f, 0.2f, 1}},
               {Image::FillMethod::Horizontal, static_cast<int>(Image::OriginHorizontal::Left), 0.6f, true, {0.3f, 0.9f, 0.4f, 1}},
               {Image::FillMethod::Vertical, static_cast<int>(Image::OriginVertical::Top), 0.4f, true, {0.3f, 0.85f, 1, 1}},
               {Image::FillMethod::Radial90, static_cast<int>(Image::Origin90::BottomLeft), 0.7f, false, {0.9f, 0.3f, 0.9f, 1}}};
  for (int i = 0; i < 4; ++i) {
    const float x = 4 + 30.0f * static_cast<float>(i);
    Box(root, "slot", x, 98, 24, 24, {0.25f, 0.25f, 0.3f, 1});
    Image& fill = Box(root, "fill", x, 98, 24, 24, fills[i].color);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(fills[i].method);
    fill.SetFillOrigin(fills[i].origin);
    fill.SetFillAmount(fills[i].amount);
    fill.SetFillClockwise(fills[i].clockwise);
  }

  // A masked list scrolled by 14 units: its first and last rows are cut at the mask's edges.
  Box(root, "frame", 4, 34, 56, 58, {0.4f, 0.4f, 0.45f, 1});
  RectTransform& viewport = At(root, "viewport", 6, 36, 52, 54);
  viewport.GetGameObject().AddComponent<Engine::UI::RectMask2D>().SetPadding({0, 2, 0, 2});
  Box(viewport, "viewport.background", 0, 0, 52, 54, {0.08f, 0.08f, 0.1f, 1});
  RectTransform& content = At(viewport, "content", 0, 0, 52, 0);
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 92});
  content.SetAnchoredPosition({0, 14});
  auto& group = content.GetGameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
  group.SetSpacing(4);
  group.SetPadding({2, 2, 0, 0});
  const Color rows[] = {{0.9f, 0.3f, 0.3f, 1}, {0.95f, 0.6f, 0.2f, 1}, {0.3f, 0.75f, 0.4f, 1}, {0.3f, 0.5f, 0.95f, 1}};
  for (const Color& c : rows) Box(content, "row", 0, 0, 10, 20, c);
  auto& rowText = Text(*content.GetChild(1), "Scroll 滚动列表", 0, 0, 0, 0, 12, Color::White());
  rowText.GetRectTransform().SetAnchorMax({1, 1});  // fills its row; runs past the mask's right edge
  rowText.SetEnableWordWrapping(false);
  rowText.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);

  // Nested canvases: one drawing inline (after the square it covers), one sorting above with
  // a half-transparent group, and a second root canvas on a later layer.
  Box(root, "blue", 66, 58, 30, 30, {0.2f, 0.35f, 0.9f, 1});
  RectTransform& inlineHolder = At(root, "inline", 0, 0, 120, 180);
  inlineHolder.GetGameObject().AddComponent<Engine::UI::Canvas>();
  Box(inlineHolder, "red", 86, 72, 24, 20, {0.9f, 0.2f, 0.2f, 1});
  RectTransform& overHolder = At(root, "over", 0, 0, 120, 180);
  auto& over = overHolder.GetGameObject().AddComponent<Engine::UI::Canvas>();
  over.SetOverrideSorting(true);
  over.SetSortingOrder(5);
  overHolder.GetGameObject().AddComponent<Engine::UI::CanvasGroup>().SetAlpha(0.6f);
  Box(overHolder, "white", 78, 40, 30, 30, Color::White());
  // Drawn first in the hierarchy but covered by the root canvas: it never shows.
  RectTransform& underHolder = At(root, "under", 0, 0, 120, 180);
  auto& under = underHolder.GetGameObject().AddComponent<Engine::UI::Canvas>();
  under.SetOverrideSorting(true);
  under.SetSortingOrder(-5);
  Box(underHolder, "hidden", 0, 0, 120, 180, {1, 0, 1, 1});

  Image& tiled = Box(root, "tiled", 4, 4, 56, 24, Color::White());
  tiled.SetSprite(Checker());
  tiled.SetType(Image::Type::Tiled);
  tiled.SetPixelsPerUnitMultiplier(0.5f);  // tiles of 8 units
  auto gradient = Engine::Texture2D::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      gradient->SetPixel32(x, y, {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 160, 255});
  gradient->Apply();
  auto& raw = At(root, "raw", 66, 4, 24, 24).GetGameObject().AddComponent<Engine::UI::RawImage>();
  raw.SetTexture(gradient);
  raw.SetUVRect({0.5f, 0, 0.5f, 1});  // the right half

  Engine::UI::Canvas& top = RootCanvas("top");
  top.SetSortingLayerName("UI");
  Box(top.GetTransform(), "badge", 92, 4, 24, 24, {1, 0.55f, 0.1f, 0.8f});

  Frame();
  auto screen = renderer.CaptureScreen();
  ASSERT_TRUE(screen);

  const auto near = [](Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  };
  // Pixels are twice the canvas units; y from the bottom.
  EXPECT_TRUE(near(Pixel(2 * 10, 2 * 170), {220, 60, 60, 255}));   // the panel's corner
  EXPECT_TRUE(near(Pixel(2 * 14, 2 * 140), {80, 80, 96, 255}));    // its stretched centre
  EXPECT_TRUE(near(Pixel(2 * 30, 2 * 37), {102, 102, 115, 255}));  // the mask's padding shows the frame
  EXPECT_TRUE(near(Pixel(2 * 90, 2 * 80), {230, 51, 51, 255}));    // inline red over blue
  EXPECT_TRUE(near(Pixel(2 * 100, 2 * 50), {165, 167, 175, 255}));  // white at 0.6 over the background
  EXPECT_TRUE(Testing::MatchesReference(*screen, "ui/canvas_drawing.png"));
}

// The camera sees 6 x 4 world units (60 px per unit) around (1, 0.5). The world canvas is
// 100 x 60 units at 0.025 world units each (1.5 px) centred at world (0.5, 1.5): screen pixels
// 15..165 by 195..285. Sprites sort around it by order; the overlay canvas lies above all.
TEST_F(CanvasDrawingTest, AWorldSpaceCanvasIsDrawnThroughTheCameraAmongSpritesBesideAScreenCanvas) {
  MainCamera({1, 0.5f, -10}, 3);
  Engine::UI::Canvas& world = WorldCanvas({100, 60}, {0.5f, 1.5f, 0}, 0.025f);
  Engine::Transform& root = world.GetTransform();
  auto& background = Box(root, "background", 0, 0, 0, 0, {0.1f, 0.3f, 0.35f, 1});
  background.GetRectTransform().SetAnchorMax({1, 1});
  Text(root, "World 世界", 5, 34, 90, 22, 16, Color::White());
  Box(root, "turned", 12, 4, 20, 20, {1, 0.55f, 0.1f, 1}).GetTransform().SetLocalEulerAngles({0, 0, 30});
  // A mask at canvas (50..90, 4..28) over an image that runs past its left, bottom and right.
  RectTransform& mask = At(root, "mask", 50, 4, 40, 24);
  mask.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  Box(mask, "masked", -10, -10, 60, 22, {0.85f, 0.2f, 0.7f, 1});
  // Behind the canvas's bottom-left corner, and in front of its top-right corner.
  SquareSprite("behind", {-0.25f, 0.75f, 0}, 1, {240, 220, 40, 255}, -1);
  SquareSprite("front", {1.75f, 2.25f, 0}, 0.5f, {40, 90, 240, 255}, 1);

  Engine::UI::Canvas& screenCanvas = RootCanvas("screen");
  screenCanvas.SetSortingLayerName("UI");
  Box(screenCanvas.GetTransform(), "panel", 4, 4, 112, 40, {0.3f, 0.3f, 0.34f, 1});
  Text(screenCanvas.GetTransform(), "Screen 屏幕", 8, 14, 104, 20, 14, Color::White());

  Frame();
  auto screen = renderer.CaptureScreen();
  ASSERT_TRUE(screen);
  const Color32 teal{26, 77, 89, 255}, black{0, 0, 0, 255}, yellow{240, 220, 40, 255};
  const struct {
    int x, y;
    Color32 expected;
    const char* what;
  } samples[] = {
      {15, 240, teal, "the canvas's left edge"},   {14, 240, black, "left of the canvas"},
      {164, 240, teal, "its right edge"},          {165, 240, black, "right of it"},
      {100, 284, teal, "its top edge"},            {100, 285, black, "above it"},
      {45, 180, yellow, "the sprite behind, below the canvas"},
      {70, 200, teal, "the canvas over the sprite behind"},
      {160, 280, {40, 90, 240, 255}, "the sprite in front"},
      {120, 210, {217, 51, 179, 255}, "the masked image inside the mask"},
      {80, 210, teal, "the masked image cut at the mask's left"},
      {120, 192, black, "the masked image cut at the mask's bottom, below the canvas"},
      {20, 20, {77, 77, 87, 255}, "the screen canvas's panel"},
  };
  for (const auto& s : samples) EXPECT_TRUE(Near(screen->GetPixel32(s.x, s.y), s.expected)) << s.what;
  EXPECT_TRUE(Testing::MatchesReference(*screen, "ui/world_space_canvas.png"));
}

// A mask turned on screen clips to the screen rectangle around it, and hits go by the same
// rectangle. At 0.6 px per canvas unit the 100-unit mask turned 45 degrees is a diamond
// reaching 42.4 px from the centre (120, 180); the image below it reaches 84.8 px.
TEST_F(CanvasDrawingTest, ATurnedWorldSpaceMaskClipsAndIsHitByTheScreenRectangleAroundIt) {
  MainCamera({0, 0, -10}, 3);
  Engine::UI::Canvas& world = WorldCanvas({200, 200}, {0, 0, 0}, 0.01f);
  world.GetTransform().SetLocalEulerAngles({0, 0, 45});
  RectTransform& mask = MakeRect(world.GetTransform(), "mask", {100, 100});
  mask.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  ImageAt(mask, "image", {200, 200}).SetColor(Color::White());
  Frame();
  const struct {
    int x, y;
    bool shown;
    const char* where;
  } cases[] = {
      {120, 180, true, "the centre"},
      {155, 215, true, "outside the turned mask, inside the rectangle around it"},
      {166, 180, false, "beside the rectangle, on the image"},
      {120, 136, false, "below the rectangle, on the image"},
  };
  for (const auto& c : cases) {
    const Color32 expected = c.shown ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
    EXPECT_EQ(Pixel(c.x, c.y), expected) << c.where;
    EXPECT_EQ(HitsAt({c.x + 0.5f, c.y + 0.5f}).size(), c.shown ? 1u : 0u) << c.where;
  }
}

TEST_F(CanvasDrawingTest, AWorldSpaceCanvasWithoutACameraDrawsNothingAndWarnsOnce) {
  Engine::UI::Canvas& world = WorldCanvas({100, 60}, {0, 0, 0}, 0.02f);
  Box(world.GetTransform(), "box", 0, 0, 100, 60, Color::White());
  // A nested canvas with its own sorting has no camera either.
  RectTransform& holder = At(world.GetTransform(), "nested", 0, 0, 100, 60);
  holder.GetGameObject().AddComponent<Engine::UI::Canvas>().SetOverrideSorting(true);
  holder.GetGameObject().AddComponent<Engine::UI::GraphicRaycaster>();
  Box(holder, "nested.box", 0, 0, 50, 30, Color::White());

  Frames(3);
  const auto warnings = log.Messages(Engine::LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "[Canvas] The world-space canvas \"World\" has no camera to be drawn through (give it a world camera or "
            "tag one \"MainCamera\"): it is not drawn.");
  EXPECT_EQ(Pixel(120, 180), (Color32{0, 0, 0, 255}));
  EXPECT_TRUE(HitsAt({110, 170}).empty());

  // A main camera brings it into view: 0.02 units at 60 px per unit is 1.2 px per canvas unit.
  MainCamera({0, 0, -10}, 3);
  Frame();
  EXPECT_EQ(Pixel(120, 180), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(120 + 59, 180), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(120 + 61, 180), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(HitsAt({110, 170}).size(), 2u);
  EXPECT_EQ(log.Messages(Engine::LogType::Warning).size(), 1u);
}

TEST_F(CanvasDrawingTest, DrawingAWorldSpaceCanvasAllocatesNothingOnceWarm) {
  MainCamera({0, 0, -10}, 3);
  Engine::UI::Canvas& world = WorldCanvas({100, 60}, {0, 0, 0}, 0.02f);
  RectTransform& mask = At(world.GetTransform(), "mask", 10, 10, 80, 40);
  mask.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  for (int i = 0; i < 20; ++i) Box(mask, "box", static_cast<float>(i * 5), 0, 4, 40, Color::White());
  Image& sliced = Box(world.GetTransform(), "sliced", 0, 0, 30, 30, Color::White());
  sliced.SetSprite(NineSlice());
  sliced.SetType(Image::Type::Sliced);
  Frames(3);
  Testing::AllocationCounter counter;
  Engine::UI::UISystem::Current().UpdateCanvases();
  Engine::UI::UISystem::Current().DrawCanvases();
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
