/*
 * Draws small scenes with the software device and compares the pixels read back with values worked
 * out by hand. Tests fill a DrawList, each run of quads or triangles under a DrawState, then
 * either submit it and run a frame for the screen or render it at once into a RenderTexture.
 * Submitted lists and the renderer's own FrameList last for one frame. Other tests look at the
 * lists themselves: how draws merge into commands, how reserved quads are committed and how a
 * transform is applied. The last test does without a device altogether.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/reference_image.h"

namespace {

using Engine::Color32;
using Engine::Rect;
using Engine::Render::BlendMode;
using Engine::Render::DrawList;
using Engine::Render::DrawState;
using Engine::Render::Renderer;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kYellow{255, 255, 0, 255}, kMagenta{255, 0, 255, 255}, kOrange{255, 128, 0, 255}, kPurple{128, 0, 255, 255};

// A state that differs from the default only in its sorting. The layer's name becomes its index
// because draws are sorted by that number first, and the order decides only within one layer.
DrawState On(const char* layer, int order) {
  DrawState s;
  s.sortingLayer = Engine::SortingLayers::NameToIndex(layer);
  s.sortingOrder = order;
  return s;
}

// Gives each test a 128 x 96 headless screen with pixel (0, 0) at the bottom-left. The renderer is
// the shared instance from Renderer::Get(), so the constructor sets up the device and the clear
// colour anew for every test.
class RendererTest : public Testing::EngineTest {
 protected:
  RendererTest() : renderer(Renderer::Get()) {
    renderer.CreateHeadless(128, 96);
    // Neither black nor one of the test colours, so bare background can't be taken for a drawn
    // shape or for an empty pixel.
    renderer.SetClearColor({0.1f, 0.1f, 0.15f, 1});
  }
  // Captures the whole screen for a single pixel, so tests that read many pixels keep one capture
  // instead.
  Color32 ScreenPixel(int x, int y) { return renderer.CaptureScreen()->GetPixel32(x, y); }
  Renderer& renderer;
};

// A 4x4 checker: red where x + y is even, white elsewhere; texel (0, 0) is the bottom-left.
std::shared_ptr<Engine::Texture2D> Checker() {
  // Point filtering keeps each texel one flat colour when stretched, which lets tests expect exact
  // values. A DrawState takes only the raw pointer, so the caller has to hold the returned texture
  // until the drawing is done.
  auto t = Engine::Texture2D::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, (x + y) % 2 == 0 ? kRed : kWhite);
  t->SetFilterMode(Engine::FilterMode::Point);
  t->Apply();
  return t;
}

TEST_F(RendererTest, TheGraphicsApiIsNamedAfterTheDevice) {
  EXPECT_EQ(renderer.GraphicsApiName(), "Software");
  // Without its device the renderer can still be asked for its name and answers "Null".
  renderer.DestroyDevice();
  EXPECT_EQ(renderer.GraphicsApiName(), "Null");
}

TEST_F(RendererTest, DrawsBySortingLayerThenOrderThenSubmissionWithClipsAndRenderTargets) {
  auto checker = Checker();
  auto target = Engine::RenderTexture::Create(16, 16);

  // Off-screen: red bottom half, blue top half, then a half-transparent white square.
  DrawList offscreen;
  offscreen.AddRect({}, {0, 0, 16, 8}, kRed);
  offscreen.AddRect({}, {0, 8, 16, 8}, kBlue);
  offscreen.AddRect({}, {4, 4, 8, 8}, {255, 255, 255, 128});
  // Drawn at once, not queued for the frame, so the target already holds its picture when the quad
  // that samples it is submitted below.
  renderer.Render(offscreen, *target);

  // Two lists, so that sorting has to work across submissions and not just inside one list.
  DrawList first, second;
  // Submitted first but on a later layer than most: still on top of them.
  first.AddRect(On("UI", 5), {64, 24, 32, 32}, kYellow);
  // The 4 x 4 checker fills 32 x 32 pixels from (8, 8), so a texel is 8 pixels wide: x = 9 falls
  // in column 0, and x = 17 in column (17 - 8) / 8 = 1.
  DrawState textured = On("Default", 0);
  textured.texture = checker.get();
  second.AddQuad(textured, Rect{8, 8, 32, 32}, Rect{0, 0, 1, 1}, kWhite);
  second.AddRect(On("Default", 100), {48, 8, 32, 32}, kBlue);
  second.AddRect(On("UI", 0), {56, 16, 32, 32}, kGreen);
  second.AddRect(On("HUD", 0), {100, 8, 20, 20}, kOrange);
  second.AddRect(On("HUD", 0), {104, 12, 20, 20}, kPurple);
  // The rectangle covers x = 8..56 and y = 48..88, but the clip lets through only x = 16..32 and y
  // = 56..72. Pixel (20, 60) lies in both, pixel (10, 50) only in the rectangle.
  DrawState clipped = On("Default", 0);
  clipped.clipped = true;
  clipped.clipRect = {16, 56, 16, 16};
  second.AddRect(clipped, {8, 48, 48, 40}, kMagenta);
  // The 16 x 16 target is shown at twice its size, so screen pixel (66, 58) samples its pixel (1,
  // 1), in the red half, and (66, 86) its pixel (1, 15), in the blue half. Both miss the
  // translucent square, which starts at 4.
  DrawState fromTarget = On("Default", 0);
  fromTarget.texture = target.get();
  second.AddQuad(fromTarget, Rect{64, 56, 32, 32}, Rect{0, 0, 1, 1}, kWhite);
  // A triangle with a colour per corner, added on top.
  const Engine::Render::Vertex corners[3] = {
      {{100, 48}, kRed, {}}, {{124, 48}, kGreen, {}}, {{112, 88}, kBlue, {}}};
  const int indices[3] = {0, 1, 2};
  // The pixel checks below don't touch this triangle; only the reference image covers its blended
  // corner colours.
  second.AddTriangles(On("Topmost", -5), corners, indices);
  renderer.Submit(first);
  renderer.Submit(second);
  Frame();

  auto screen = renderer.CaptureScreen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->GetPixel32(9, 9), kRed);     // checker texel (0, 0), bottom-left
  EXPECT_EQ(screen->GetPixel32(17, 9), kWhite);  // texel (1, 0)
  EXPECT_EQ(screen->GetPixel32(50, 10), kBlue);
  // All the overlaps are probed where both shapes reach: blue spans x = 48..80 and y = 8..40,
  // green x = 56..88 and y = 16..48, so (60, 20) is in both and still left of yellow, which starts
  // at 64.
  EXPECT_EQ(screen->GetPixel32(60, 20), kGreen);   // "UI" at 0 covers "Default" at 100
  EXPECT_EQ(screen->GetPixel32(70, 30), kYellow);  // order 5 covers order 0 on one layer
  EXPECT_EQ(screen->GetPixel32(110, 18), kPurple); // same layer and order: later submission on top
  EXPECT_EQ(screen->GetPixel32(102, 10), kOrange);
  EXPECT_EQ(screen->GetPixel32(20, 60), kMagenta);          // inside the clip
  EXPECT_EQ(screen->GetPixel32(10, 50), ScreenPixel(1, 1)); // outside the clip: background
  EXPECT_EQ(screen->GetPixel32(66, 58), kRed);              // the target's bottom stays at the bottom
  EXPECT_EQ(screen->GetPixel32(66, 86), kBlue);
  EXPECT_TRUE(Testing::MatchesReference(*screen, "render/draw_order.png"));
}

TEST_F(RendererTest, RenderTargetReadsBackIntoATextureWithRowsFromTheBottom) {
  auto target = Engine::RenderTexture::Create(8, 4);
  DrawList list;
  list.AddRect({}, {0, 0, 8, 1}, kRed);
  list.AddRect({}, {0, 3, 8, 1}, kBlue);
  // Alpha 0 would leave no trace under alpha blending; Opaque has to write the colour and the zero
  // alpha as they are.
  list.AddRect({.blend = BlendMode::Opaque}, {6, 1, 2, 2}, {0, 255, 0, 0});
  renderer.Render(list, *target, Engine::Color(1, 1, 1, 1));

  Engine::Texture2D rgba(10, 6), rgb(8, 4, Engine::TextureFormat::RGB24);
  // The last two arguments place the copy: target pixel (x, y) lands at (x + 2, y + 1). So the red
  // pixel (0, 0) is found at (2, 1), the blue (7, 3) at (9, 4) and the opaque green (6, 1) at (8,
  // 2).
  ASSERT_TRUE(renderer.ReadPixels(target.get(), {0, 0, 8, 4}, rgba, 2, 1));
  ASSERT_TRUE(renderer.ReadPixels(target.get(), {0, 0, 8, 4}, rgb, 0, 0));
  EXPECT_EQ(rgba.GetPixel32(2, 1), kRed);
  EXPECT_EQ(rgba.GetPixel32(9, 4), kBlue);
  EXPECT_EQ(rgba.GetPixel32(4, 2), kWhite);
  EXPECT_EQ(rgba.GetPixel32(8, 2), (Color32{0, 255, 0, 0}));  // opaque blending copies alpha too
  EXPECT_EQ(rgba.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));    // untouched
  EXPECT_EQ(rgb.GetPixel32(0, 3), kBlue);
  // The source rectangle would run to x = 12 in a target 8 wide. In the next call the copy would
  // run to x = 9 in a texture 8 wide. Both are refused, not cut to fit.
  EXPECT_FALSE(renderer.ReadPixels(target.get(), {4, 0, 8, 4}, rgba, 0, 0));  // outside the source
  EXPECT_FALSE(renderer.ReadPixels(target.get(), {0, 0, 8, 4}, rgb, 1, 0));   // outside the destination
}

// Drawing only a part of a target gives that part the pixels a draw of the whole gives it, and
// leaves the rest of the target alone: fills, clips, blending and triangles at fractions of a
// pixel, cut by the part's edges, to the bit; a texture stretched over a rectangle the part cuts
// may have its texel edges a pixel off (the software rasteriser copies such rectangles, and
// rounds a cut copy anew), and nothing more.
TEST_F(RendererTest, APartDrawnAloneHoldsThePixelsOfTheWholeDrawing) {
  auto checker = Checker();
  // Two lists because they are held to different standards: shapes must match to the bit, while
  // stretched may differ along its texel edges.
  DrawList shapes, stretched;
  DrawState clipped;
  clipped.clipped = true;
  clipped.clipRect = {40, 30, 30, 40};
  shapes.AddRect(clipped, {20, 20, 90, 70}, {255, 0, 255, 160});
  const Engine::Render::Vertex corners[3] = {{{70.3f, 10.6f}, kRed, {}}, {{126.9f, 20.2f}, kGreen, {}}, {{90.5f, 95.1f}, kBlue, {}}};
  const int indices[3] = {0, 1, 2};
  shapes.AddTriangles({}, corners, indices);
  shapes.AddRect({}, {5.5f, 60.25f, 40, 20}, {0, 200, 100, 200});
  DrawState textured;
  textured.texture = checker.get();
  stretched.AddQuad(textured, Rect{8.25f, 6.5f, 50.5f, 41.75f}, Rect{0, 0, 1, 1}, kWhite);

  using Engine::Render::PixelRect;
  const Engine::Color background{0.2f, 0.3f, 0.4f, 1};
  for (const DrawList* list : {&shapes, &stretched}) {
    // The whole drawing is made once per list and serves as the expected picture for all four
    // parts.
    auto whole = Engine::RenderTexture::Create(128, 96);
    renderer.Render(*list, *whole, background);
    for (const PixelRect part : {PixelRect{37, 21, 40, 30}, PixelRect{0, 0, 64, 96}, PixelRect{88, 66, 40, 30},
                                 PixelRect{45, 35, 20, 50}}) {
      SCOPED_TRACE(testing::Message() << (list == &shapes ? "shapes " : "stretched ") << part.x << ", " << part.y << " "
                                      << part.width << " x " << part.height);
      auto target = Engine::RenderTexture::Create(128, 96);
      // The background clears only the part as well. The rest of the fresh target must stay at (0,
      // 0, 0, 0), so a clear that spilled over would be counted in drawnOutside.
      renderer.Render(*list, *target, background, part);
      Engine::Texture2D expected(128, 96), got(128, 96);
      ASSERT_TRUE(renderer.ReadPixels(whole.get(), {0, 0, 128, 96}, expected, 0, 0));
      ASSERT_TRUE(renderer.ReadPixels(target.get(), {0, 0, 128, 96}, got, 0, 0));
      int different = 0, drawnOutside = 0;
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) {
          const bool inside = x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height;
          // A comparison adds 1 when the pixels differ and 0 when they match, so both variables
          // are pixel counts.
          if (inside) different += got.GetPixel32(x, y) != expected.GetPixel32(x, y);
          else drawnOutside += got.GetPixel32(x, y) != Color32{0, 0, 0, 0};
        }
      // The checker's inner texel edges are 3 lines across the part each way, at most.
      EXPECT_LE(different, list == &shapes ? 0 : 3 * (part.width + part.height));
      EXPECT_EQ(drawnOutside, 0);
    }
  }
}

TEST_F(RendererTest, BlendModesCombineWithTheScreen) {
  // A mid grey, about 128 in each channel, because it lets each blend mode move the result
  // visibly.
  renderer.SetClearColor({0.5f, 0.5f, 0.5f, 1});
  DrawList list;
  list.AddRect({.blend = BlendMode::Alpha}, {0, 0, 8, 8}, {255, 0, 0, 128});
  list.AddRect({.blend = BlendMode::Additive}, {8, 0, 8, 8}, {100, 0, 0, 255});
  list.AddRect({.blend = BlendMode::Multiply}, {16, 0, 8, 8}, {0, 255, 128, 255});
  list.AddRect({.blend = BlendMode::Opaque}, {24, 0, 8, 8}, {10, 20, 30, 255});
  renderer.Submit(list);
  Frame();
  // A difference of 2 per channel leaves room for rounding in the blending. Alpha isn't compared.
  auto near = [](Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  };
  // Over grey 128, alpha 128 keeps about half of each side: red 128 + 64 = 191 or 192, the others
  // 64. Additive gives 128 + 100 = 228, and Multiply 128 * 128 / 255 = 64 in blue.
  EXPECT_TRUE(near(ScreenPixel(4, 4), {191, 64, 64, 255}));
  EXPECT_TRUE(near(ScreenPixel(12, 4), {228, 128, 128, 255}));
  EXPECT_TRUE(near(ScreenPixel(20, 4), {0, 128, 64, 255}));
  EXPECT_TRUE(near(ScreenPixel(28, 4), {10, 20, 30, 255}));
}

// Quarter turns and mirrors of the texture on upright quads (a rotated or flipped icon).
TEST_F(RendererTest, TextureCoordinatesMayMirrorAndTurnTheTexture) {
  // 8x8 in four quadrants: red bottom-left, green bottom-right, blue top-left, white top-right.
  auto quadrants = Engine::Texture2D::Create(8, 8);
  // Each quadrant has its own colour, so the colour seen in a corner tells which corner of the
  // texture landed there.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) quadrants->SetPixel32(x, y, y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
  quadrants->SetFilterMode(Engine::FilterMode::Point);
  quadrants->Apply();
  DrawState state;
  state.texture = quadrants.get();
  struct Case {
    const char* name;
    Engine::Vector2 uv[4];           // for the corners bottom-left, top-left, top-right, bottom-right
    Color32 bottomLeft, topRight;  // what shows in those corners of the quad
  };
  const Case cases[] = {
      {"upright", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, kRed, kWhite},
      {"mirrored", {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, kGreen, kBlue},
      {"upside down", {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, kBlue, kGreen},
      {"quarter turn", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, kGreen, kBlue},
      {"half turn", {{1, 1}, {1, 0}, {0, 0}, {0, 1}}, kWhite, kRed},
  };
  int x = 0;
  for (const Case& c : cases) {
    // The corners run in the same order as the uv of a Case. Quads are 16 wide and start 20 apart,
    // which leaves a gap of 4 and fits all five in 100 of the 128 pixels.
    const Engine::Vector2 corners[4] = {{float(x), 0}, {float(x), 16}, {float(x + 16), 16}, {float(x + 16), 0}};
    renderer.FrameList().AddQuad(state, corners, c.uv, kWhite);
    x += 20;
  }
  Frame();
  auto screen = renderer.CaptureScreen();
  x = 0;
  for (const Case& c : cases) {
    // The quad shows 8 texels over 16 pixels, so in the upright case offset 3 samples texel 1 and
    // offset 12 texel 6, both well inside their quadrants. For "mirrored" the bottom-left corner
    // has uv (1, 0), hence green.
    EXPECT_EQ(screen->GetPixel32(x + 3, 3), c.bottomLeft) << c.name;
    EXPECT_EQ(screen->GetPixel32(x + 12, 12), c.topRight) << c.name;
    x += 20;
  }
}

TEST_F(RendererTest, FrameSubmissionsAreForgottenAndGoneTexturesAreSkipped) {
  auto texture = Checker();
  DrawList list;
  DrawState state;
  state.texture = texture.get();
  list.AddQuad(state, Rect{0, 0, 16, 16}, Rect{0, 0, 1, 1}, kWhite);
  renderer.FrameList().AddRect({}, {32, 0, 8, 8}, kGreen);
  // The recorded command still names the texture when its last owner lets go. The frame has to
  // leave that command out, count it as skipped and go on to draw the green rectangle.
  texture.reset();
  renderer.Submit(list);
  Frame();
  EXPECT_EQ(renderer.LastFrameStats().skippedCommands, 1);
  EXPECT_EQ(ScreenPixel(4, 4), ScreenPixel(100, 90));
  EXPECT_EQ(ScreenPixel(34, 4), kGreen);

  // Neither the submitted list nor FrameList carries over, so a producer has to hand in its
  // drawing again for every frame.
  Frame();  // nothing submitted: only the clear colour
  EXPECT_EQ(renderer.LastFrameStats().commands, 0);
  EXPECT_EQ(ScreenPixel(34, 4), ScreenPixel(100, 90));
}

TEST_F(RendererTest, ConsecutiveDrawsWithOneStateShareACommand) {
  auto texture = Checker();
  DrawList list;
  DrawState a;
  a.texture = texture.get();
  list.AddQuad(a, Rect{0, 0, 4, 4}, Rect{0, 0, 1, 1}, kWhite);
  list.AddQuad(a, Rect{4, 0, 4, 4}, Rect{0, 0, 1, 1}, kRed);
  DrawState b = a;
  b.sortingOrder = 1;
  list.AddQuad(b, Rect{8, 0, 4, 4}, Rect{0, 0, 1, 1}, kWhite);
  // Same state as the first two quads, yet it starts a third command: only neighbours merge, since
  // joining it to the first would move it ahead of the draw between them.
  list.AddQuad(a, Rect{12, 0, 4, 4}, Rect{0, 0, 1, 1}, kWhite);
  ASSERT_EQ(list.Commands().size(), 3u);
  EXPECT_EQ(list.Commands()[0].indexCount, 12u);
  EXPECT_EQ(list.Vertices().size(), 16u);
  const Engine::Render::Vertex v[3] = {};
  // Index 3 is one past the three vertices passed in; indices count from the start of that array,
  // not of the list.
  const int bad[3] = {0, 1, 3};
  EXPECT_THROW(list.AddTriangles(a, v, bad), std::out_of_range);
}


// A producer reserves room for every quad it may draw and commits the ones it wrote: the rest
// are dropped, a commit of none adds no command, and a list cleared for a smaller frame shows
// only that frame's quads.
TEST_F(RendererTest, ReservedQuadsCountOnlyWhenCommitted) {
  DrawList list;
  DrawState a, b;
  b.sortingOrder = 1;
  // Writes x into all four corners, so that a quad can be recognised by its position in the vertex
  // array.
  auto quadAt = [](Engine::Render::Vertex* v, float x) {
    for (int k = 0; k < 4; ++k) v[k] = {{x, static_cast<float>(k)}, kWhite, {0, 0}};
  };
  list.AddRect(a, Rect{0, 0, 1, 1}, kWhite);
  // Room for ten, of which two are written and committed. They take vertices 4 to 11 after the
  // first rectangle's 0 to 3, and the last rectangle gets 12 to 15, with no hole for the eight
  // that were dropped.
  Engine::Render::Vertex* v = list.ReserveQuads(10);
  quadAt(v, 5);
  quadAt(v + 4, 6);
  list.CommitQuads(a, 2);
  list.ReserveQuads(3);
  list.CommitQuads(b, 0);
  list.AddRect(a, Rect{0, 0, 1, 1}, kWhite);
  ASSERT_EQ(list.Commands().size(), 1u);  // the empty commit broke no run of one state
  EXPECT_EQ(list.Commands()[0].indexCount, 24u);
  ASSERT_EQ(list.Vertices().size(), 16u);
  EXPECT_EQ(list.Vertices()[4].position.x, 5);
  EXPECT_EQ(list.Vertices()[8].position.x, 6);
  const std::vector<int> second(list.Indices().begin() + 6, list.Indices().begin() + 12);
  // The two triangles of a quad use its corners 1, 2, 3 and 1, 3, 0. This quad starts at vertex 4,
  // which gives 5, 6, 7 and 5, 7, 4.
  EXPECT_EQ(second, (std::vector<int>{5, 6, 7, 5, 7, 4}));

  list.Clear();
  quadAt(list.ReserveQuads(1), 9);
  list.CommitQuads(b, 1);
  ASSERT_EQ(list.Vertices().size(), 4u);
  EXPECT_EQ(list.Indices().size(), 6u);
  EXPECT_EQ(list.Vertices()[0].position.x, 9);
  ASSERT_EQ(list.Commands().size(), 1u);
  EXPECT_EQ(list.Commands()[0].sortingOrder, 1);
}
// A list submitted, rendered off-screen or appended with a transform draws as the same list with
// its positions mapped by hand: quads and triangles, textured and plain, clips left in target
// pixels.
TEST_F(RendererTest, AListsTransformMapsItsPositionsButNotItsClips) {
  using Engine::Render::Affine2D;
  using Engine::Vector2;
  auto checker = Checker();
  // Records the same scene with m already applied to each position. The clip rectangle is
  // deliberately not passed through m, because a transform given at submission must leave it alone
  // too.
  const auto build = [&](const Affine2D& m, DrawList& list) {
    list.Clear();
    DrawState textured = On("Default", 0);
    textured.texture = checker.get();
    const Vector2 corners[4] = {m.Apply({10, 10}), m.Apply({10, 30}), m.Apply({40, 30}), m.Apply({40, 10})};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    list.AddQuad(textured, corners, uv, kWhite);
    DrawState clipped = On("Default", 1);
    clipped.clipped = true;
    clipped.clipRect = {30, 20, 40, 30};
    const Engine::Render::Vertex triangle[3] = {
        {m.Apply({20, 20}), kGreen, {}}, {m.Apply({60, 50}), kBlue, {}}, {m.Apply({70, 15}), kYellow, {}}};
    const int indices[3] = {0, 1, 2};
    list.AddTriangles(clipped, triangle, indices);
  };
  // The turn is a true rotation: 0.8 * 0.8 + 0.6 * 0.6 = 1, so lengths stay the same. It also
  // takes the quad's edges off the pixel axes, which the other two cases don't.
  const struct {
    const char* name;
    Affine2D transform;
  } cases[] = {
      {"identity", {}},
      {"scale and move", {1.5f, 0, 0, 0.75f, 12.25f, -3.5f}},
      {"turn", {0.8f, 0.6f, -0.6f, 0.8f, 40, 5}},
  };
  DrawList plain, byHand;
  build({}, plain);
  auto target = Engine::RenderTexture::Create(128, 96);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.transform, byHand);

    renderer.Submit(byHand);
    // Each RenderFrame uses up what was submitted, so the second one draws plain alone and the two
    // captures can be compared exactly.
    renderer.RenderFrame();
    const auto expected = renderer.CaptureScreen()->GetPixels32();
    renderer.Submit(plain, c.transform);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.CaptureScreen()->GetPixels32(), expected) << "submitted";

    Engine::Texture2D offscreen(128, 96), offscreenByHand(128, 96);
    renderer.Render(byHand, *target, Engine::Color::Black());
    ASSERT_TRUE(renderer.ReadPixels(target.get(), {0, 0, 128, 96}, offscreenByHand, 0, 0));
    // The target is reused, which works because each Render clears it to black and the first
    // result was read back beforehand. std::nullopt asks for the whole target, not a part.
    renderer.Render(plain, *target, Engine::Color::Black(), std::nullopt, c.transform);
    ASSERT_TRUE(renderer.ReadPixels(target.get(), {0, 0, 128, 96}, offscreen, 0, 0));
    EXPECT_EQ(offscreen.GetPixels32(), offscreenByHand.GetPixels32()) << "rendered off-screen";

    DrawList appended;
    // This rectangle puts 4 vertices and 6 indices in front, which explains the offsets below:
    // vertex i is found at i + 4, and index i at i + 6 with its value raised by 4.
    appended.AddRect({}, {0, 0, 1, 1}, kRed);  // so that the indices move
    appended.Append(plain, c.transform);
    ASSERT_EQ(appended.Vertices().size(), byHand.Vertices().size() + 4);
    for (size_t i = 0; i < byHand.Vertices().size(); ++i) {
      const auto& got = appended.Vertices()[i + 4];
      const auto& want = byHand.Vertices()[i];
      EXPECT_NEAR(got.position.x, want.position.x, 1e-4f) << i;
      EXPECT_NEAR(got.position.y, want.position.y, 1e-4f) << i;
      EXPECT_EQ(got.uv.x, want.uv.x);
      EXPECT_EQ(got.uv.y, want.uv.y);
      EXPECT_EQ(got.color.g, want.color.g);
    }
    for (size_t i = 0; i < byHand.Indices().size(); ++i) EXPECT_EQ(appended.Indices()[i + 6], byHand.Indices()[i] + 4);
    // One command for the red rectangle and two from plain; the clipped triangles come last.
    ASSERT_EQ(appended.Commands().size(), 3u);
    EXPECT_TRUE(appended.Commands()[2].clipped);
    EXPECT_EQ(appended.Commands()[2].clipRect, (Engine::Render::PixelRect{30, 20, 40, 30}));
  }
}

TEST_F(RendererTest, FramesAllocateNothingOnceWarm) {
  auto texture = Checker();
  DrawList list;
  auto build = [&] {
    list.Clear();
    for (int i = 0; i < 500; ++i) {
      DrawState s;
      // The order changes from each i to the next, so no two neighbouring quads share a state and
      // the list holds 500 commands, a heavier load than merged quads would make.
      s.texture = i % 3 ? texture.get() : nullptr;
      s.sortingOrder = i % 7;
      s.clipped = i % 5 == 0;
      s.clipRect = {0, 0, 64, 64};
      list.AddQuad(s, Rect{static_cast<float>(i % 100), static_cast<float>(i / 100) * 10, 8, 8}, Rect{0, 0, 1, 1},
                   kWhite);
    }
  };
  // The first frames let the buffers grow to the size this scene needs. The counted frames repeat
  // the same scene, so clearing, recording, submitting and rendering have to reuse that room.
  for (int i = 0; i < 3; ++i) {
    build();
    renderer.Submit(list);
    renderer.FrameList().AddRect({}, {0, 0, 4, 4}, kRed);
    renderer.RenderFrame();
  }
  Testing::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) {
    build();
    renderer.Submit(list);
    renderer.FrameList().AddRect({}, {0, 0, 4, 4}, kRed);
    renderer.RenderFrame();
  }
  EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(RendererTest, ScreenshotsAreThePngOfTheScreenAndFollowAResize) {
  renderer.FrameList().AddRect({}, {0, 0, 10, 10}, kGreen);
  Frame();
  Testing::TempDir dir;
  const auto path = dir.Path() / "shot.png";
  ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
  // The size given here doesn't matter: LoadImage takes on the size of the picture, or the
  // comparison with the full screen below would fail.
  Engine::Texture2D shot(1, 1);
  ASSERT_TRUE(shot.LoadImage(Testing::ReadFileBytes(path)));
  EXPECT_EQ(shot.GetPixels32(), renderer.CaptureScreen()->GetPixels32());
  EXPECT_EQ(shot.GetPixel32(0, 0), kGreen);

  // The folder doesn't exist and isn't created; the failure shows both in the result and as an
  // error in the log.
  EXPECT_FALSE(renderer.SaveScreenshot((dir.Path() / "missing" / "shot.png").string()));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Renderer] Screenshot"));

  renderer.ResizeScreen(96, 128);
  // A frame is drawn at the new size before the capture is taken.
  Frame();
  auto rotated = renderer.CaptureScreen();
  EXPECT_EQ(rotated->Width(), 96);
  EXPECT_EQ(rotated->Height(), 128);
}

// Uses plain TEST because the RendererTest fixture would create a device. Submitting and running a
// frame must do no harm here, and the capture comes back null, so callers have to check it before
// reading pixels.
TEST(RendererWithoutDevice, AcceptsAndDropsSubmissions) {
  Engine::Application app;
  DrawList list;
  list.AddRect({}, {0, 0, 1, 1}, kRed);
  Renderer::Get().Submit(list);
  app.Frame(1.0 / 60);
  EXPECT_FALSE(Renderer::Get().CaptureScreen());
  EXPECT_EQ(Renderer::Get().ScreenWidth(), 0);
}

}  // namespace
