#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::SpriteDrawMode;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color32 kBackground{0, 0, 0, 255};
constexpr int kWidth = 128, kHeight = 96;

// A texture of the given size; `paint` gives each texel's colour (x, y from the bottom-left).
template <class F>
std::shared_ptr<Engine::Texture2D> Painted(int width, int height, F&& paint) {
  auto t = Engine::Texture2D::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) t->SetPixel32(x, y, paint(x, y));
  t->SetFilterMode(Engine::FilterMode::Point);
  t->Apply();
  return t;
}

class SpriteRendererTest : public Testing::EngineTest {
 protected:
  SpriteRendererTest() : renderer(Engine::Render::Renderer::Get()) {
    Engine::Device::Current().SetResolution(kWidth, kHeight);
    renderer.CreateHeadless(kWidth, kHeight);
    renderer.SetClearColor(Color::Black());
    auto& go = Engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.GetTransform().SetLocalPosition({0, 0, -10});
    camera = &go.AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(6);  // 96 px over 12 units: 8 px per unit
  }

  SpriteRenderer& Add(const char* name, std::shared_ptr<Engine::Sprite> sprite, Vector3 position = {}) {
    auto& go = Engine::GameObject::Create(name);
    go.GetTransform().SetLocalPosition(position);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    return r;
  }
  // A white sprite of 4 x 4 units (32 px on screen) with its pivot in the middle.
  std::shared_ptr<Engine::Sprite> WhiteSquare() {
    return Engine::Sprite::FromTexture(Painted(16, 16, [](int, int) { return kWhite; }), 4);
  }
  std::shared_ptr<Engine::Texture2D> Screen() {
    Frame();
    return renderer.CaptureScreen();
  }

  Engine::Render::Renderer& renderer;
  Engine::Camera* camera = nullptr;
};

TEST_F(SpriteRendererTest, RenderersSortByLayerThenOrderWhateverTheirCreationOrder) {
  // Red at x 48..80, blue at 56..88 (order 5), green at 40..72, y 40..72 on "UI" (order -10).
  auto& green = Add("Green", WhiteSquare(), {-1, 1, 0});
  green.SetColor({0, 1, 0, 1});
  green.SetSortingLayerName("UI");
  green.SetSortingOrder(-10);
  auto& blue = Add("Blue", WhiteSquare(), {1, 0, 0});
  blue.SetColor({0, 0, 1, 1});
  blue.SetSortingOrder(5);
  auto& red = Add("Red", WhiteSquare());
  red.SetColor({1, 0, 0, 1});
  EXPECT_EQ(green.SortingLayerID(), Engine::SortingLayers::NameToIndex("UI"));
  EXPECT_EQ(red.SortingLayerName(), "Default");

  auto screen = Screen();
  EXPECT_EQ(screen->GetPixel32(50, 34), kRed);
  EXPECT_EQ(screen->GetPixel32(60, 34), kBlue);   // order 5 over order 0
  EXPECT_EQ(screen->GetPixel32(86, 34), kBlue);
  EXPECT_EQ(screen->GetPixel32(60, 50), kGreen);  // "UI" over "Default" whatever the order
  EXPECT_EQ(screen->GetPixel32(42, 70), kGreen);
  EXPECT_EQ(screen->GetPixel32(46, 34), kBackground);

  // By id: red to the topmost layer; a disabled renderer draws nothing.
  red.SetSortingLayerID(Engine::SortingLayers::TopLayer());
  blue.SetEnabled(false);
  screen = Screen();
  EXPECT_EQ(screen->GetPixel32(60, 50), kRed);
  EXPECT_EQ(screen->GetPixel32(86, 34), kBackground);
  blue.GetGameObject().SetActive(false);
  blue.SetEnabled(true);
  EXPECT_EQ(Screen()->GetPixel32(86, 34), kBackground);  // its object is inactive

  // An unknown layer falls back to "Default" with a warning.
  red.SetSortingLayerName("Nowhere");
  EXPECT_EQ(red.SortingLayerID(), 0);
  red.SetSortingLayerID(99);
  EXPECT_EQ(red.SortingLayerID(), 0);
  EXPECT_EQ(Screen()->GetPixel32(60, 50), kGreen);
}

TEST_F(SpriteRendererTest, ASortingGroupDrawsItsRenderersAsOneBlockInTheirOwnOrder) {
  // A group of two parts (red over blue inside it) against a green sprite at order 5.
  auto& group = Engine::GameObject::Create("Character");
  auto& sorting = group.AddComponent<Engine::SortingGroup>();
  auto& blue = Add("Blue", WhiteSquare(), {1, 0, 0});
  blue.SetColor({0, 0, 1, 1});
  blue.SetSortingOrder(100);  // high, but only among the group's parts
  auto& red = Add("Red", WhiteSquare());
  red.SetColor({1, 0, 0, 1});
  red.SetSortingOrder(101);
  blue.GetTransform().SetParent(&group.GetTransform());
  red.GetTransform().SetParent(&group.GetTransform());
  auto& green = Add("Green", WhiteSquare(), {-1, 1, 0});
  green.SetColor({0, 1, 0, 1});
  green.SetSortingOrder(5);

  auto screen = Screen();
  EXPECT_EQ(screen->GetPixel32(60, 34), kRed);    // red over blue inside the group
  EXPECT_EQ(screen->GetPixel32(50, 50), kGreen);  // the group at order 0 under green's 5
  EXPECT_EQ(screen->GetPixel32(86, 34), kBlue);

  sorting.SetSortingOrder(6);
  screen = Screen();
  EXPECT_EQ(screen->GetPixel32(50, 50), kRed);  // the whole group over green now
  EXPECT_EQ(screen->GetPixel32(60, 34), kRed);

  red.SetSortingOrder(-1);  // now under blue inside the group
  EXPECT_EQ(Screen()->GetPixel32(60, 34), kBlue);

  // A part taken out of the group, and a group switched off, sort on their own again.
  red.GetTransform().SetParent(nullptr);
  EXPECT_EQ(Screen()->GetPixel32(50, 50), kGreen);  // red at -1 under green's 5
  sorting.SetSortingOrder(0);
  EXPECT_EQ(Screen()->GetPixel32(60, 60), kGreen);
  sorting.SetEnabled(false);
  EXPECT_EQ(Screen()->GetPixel32(60, 60), kBlue);  // blue's own 100
}

TEST_F(SpriteRendererTest, PlacedThroughTheOrthographicCameraByPivotScaleAndFlip) {
  camera->GetTransform().SetLocalPosition({2, 1, -10});
  camera->SetOrthographicSize(3);  // 16 px per unit
  // 1 x 1 unit, pivot at the bottom-left; left half red, right half blue.
  auto texture = Painted(8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; });
  auto sprite = Engine::Sprite::Create(texture, {0, 0, 8, 8}, {0, 0}, 8);
  auto& r = Add("Sprite", sprite, {3, 1, 0});
  r.GetTransform().SetLocalScale({2, 1, 1});  // world x 3..5, y 1..2
  const Vector3 corner = camera->WorldToScreenPoint({3, 1, 0});
  EXPECT_FLOAT_EQ(corner.x, 80);
  EXPECT_FLOAT_EQ(corner.y, 48);

  auto screen = Screen();
  EXPECT_EQ(screen->GetPixel32(80, 48), kRed);
  EXPECT_EQ(screen->GetPixel32(95, 63), kRed);
  EXPECT_EQ(screen->GetPixel32(96, 48), kBlue);
  EXPECT_EQ(screen->GetPixel32(111, 63), kBlue);
  EXPECT_EQ(screen->GetPixel32(79, 50), kBackground);
  EXPECT_EQ(screen->GetPixel32(112, 50), kBackground);
  EXPECT_EQ(screen->GetPixel32(90, 64), kBackground);
  EXPECT_EQ(screen->GetPixel32(90, 47), kBackground);

  // Flipping mirrors about the pivot: world x 1..3, y 0..1, blue now on the left.
  r.SetFlipX(true);
  r.SetFlipY(true);
  r.SetColor({1, 1, 1, 0.5f});
  screen = Screen();
  EXPECT_EQ(screen->GetPixel32(48, 32), (Color32{0, 0, 128, 255}));  // half-transparent blue
  EXPECT_EQ(screen->GetPixel32(79, 47), (Color32{128, 0, 0, 255}));
  EXPECT_EQ(screen->GetPixel32(90, 50), kBackground);
  EXPECT_EQ(screen->GetPixel32(60, 48), kBackground);

  // No main camera: nothing is drawn.
  camera->GetGameObject().SetTag("Untagged");
  EXPECT_EQ(Screen()->GetPixel32(48, 32), kBackground);
}

TEST_F(SpriteRendererTest, SlicedKeepsTheBordersAtTheirWorldSizeAndStretchesTheRest) {
  // 12 x 12 px with 4 px borders at 4 px per unit: red 1-unit borders around a green middle.
  auto texture = Painted(12, 12, [](int x, int y) {
    return (x < 4 || x >= 8 || y < 4 || y >= 8) ? kRed : kGreen;
  });
  auto sprite = Engine::Sprite::Create(texture, {0, 0, 12, 12}, {0.5f, 0.5f}, 4, {4, 4, 4, 4});
  auto& r = Add("Panel", sprite);
  r.SetDrawMode(SpriteDrawMode::Sliced);
  EXPECT_EQ(r.Size(), (Vector2{3, 3}));  // the sprite's size until one is set
  r.SetSize({6, 4});                      // screen x 40..88, y 32..64; borders 8 px

  struct Sample {
    int x, y;
    Color32 expected;
  };
  // Sampled well off the slice edges: the software back-end may round an edge to the
  // neighbouring texel.
  const Sample wide[] = {{40, 45, kRed},   {45, 45, kRed},   {50, 45, kGreen}, {77, 47, kGreen},
                         {82, 47, kRed},   {87, 45, kRed},   {60, 32, kRed},   {60, 37, kRed},
                         {60, 44, kGreen}, {60, 58, kRed},   {60, 63, kRed},   {39, 45, kBackground},
                         {88, 45, kBackground}, {60, 64, kBackground}, {60, 31, kBackground}};
  auto screen = Screen();
  for (const Sample& s : wide) EXPECT_EQ(screen->GetPixel32(s.x, s.y), s.expected) << s.x << ", " << s.y;

  // Smaller than two borders: the borders shrink and meet, no middle is left.
  r.SetSize({1.5f, 1.5f});
  screen = Screen();
  EXPECT_EQ(screen->GetPixel32(63, 47), kRed);
  EXPECT_EQ(screen->GetPixel32(64, 48), kRed);
  EXPECT_EQ(screen->GetPixel32(58, 48), kRed);  // 12 px: x 58..70
  EXPECT_EQ(screen->GetPixel32(57, 48), kBackground);

  // Simple ignores the size set.
  r.SetDrawMode(SpriteDrawMode::Simple);
  EXPECT_EQ(r.Size(), (Vector2{3, 3}));
  screen = Screen();
  EXPECT_EQ(screen->GetPixel32(53, 37), kRed);  // 24 px square, 8 px borders
  EXPECT_EQ(screen->GetPixel32(64, 48), kGreen);
  EXPECT_EQ(screen->GetPixel32(51, 48), kBackground);
}

TEST_F(SpriteRendererTest, TiledRepeatsTheSpriteFromTheMiddleAndCutsTheEnds) {
  // 1 unit (8 px) tiles, left half red, right half blue; 3.5 units wide: x 50..78.
  auto texture = Painted(8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; });
  auto& r = Add("Strip", Engine::Sprite::FromTexture(texture, 8));
  r.SetDrawMode(SpriteDrawMode::Tiled);
  r.SetSize({3.5f, 1});
  auto screen = Screen();
  struct Sample {
    int x;
    Color32 expected;
  };
  // Tiles at 44 (cut to 50..52), 52, 60 (the middle one), 68, 76 (cut to 76..78).
  const Sample row[] = {{49, kBackground}, {50, kBlue}, {51, kBlue}, {52, kRed},  {56, kBlue},
                        {60, kRed},        {64, kBlue}, {68, kRed},  {75, kBlue}, {76, kRed},
                        {77, kRed},        {78, kBackground}};
  for (const Sample& s : row) EXPECT_EQ(screen->GetPixel32(s.x, 48), s.expected) << s.x;
}

TEST_F(SpriteRendererTest, DrawingAllocatesNothingPerRendererOnceWarm) {
  std::vector<SpriteRenderer*> renderers;
  for (int i = 0; i < 60; ++i)
    renderers.push_back(&Add("Sprite", WhiteSquare(), {static_cast<float>(i % 10) - 5, 0, 0}));
  renderers[3]->SetDrawMode(SpriteDrawMode::Tiled);
  renderers[3]->SetSize({7, 3});
  Frames(3);
  auto framesAllocations = [&] {
    Testing::AllocationCounter counter;
    Frames(4);
    return counter.Count();
  };
  const size_t many = framesAllocations();
  for (size_t i = 5; i < renderers.size(); ++i) renderers[i]->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(framesAllocations(), many);
}

}  // namespace
