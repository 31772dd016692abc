/*
 * Draws the same lists through the rendering device and through the software rasteriser and
 * compares the pixels. A table of scenes covers turned, tiny, clipped, blended and textured
 * shapes, and each scene builds its list afresh from the two pictures of the fixture. One test
 * holds the rasteriser against the device with a small tolerance, and another demands identical
 * bytes for different band counts. The last covers textures that have died and render textures,
 * which the rasteriser cannot read.
 */
#include "engine/render/capture_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "tests/support/engine_test.h"
#include "tests/support/reference_image.h"

namespace {

using Engine::Color32;
using Engine::Rect;
using Engine::Vector2;
using Engine::Render::BlendMode;
using Engine::Render::DrawList;
using Engine::Render::DrawState;
using Engine::Render::PixelRect;
using Engine::Render::Renderer;
using Engine::Render::Vertex;

// Both drawers use this size, so a position in a list means the same pixel in each.
constexpr int kWidth = 96, kHeight = 80;
constexpr Color32 kClear{20, 30, 60, 255}, kWhite{255, 255, 255, 255};

// An 8x8 picture of distinct texels, half of them part-transparent.
std::shared_ptr<Engine::Texture2D> Pattern(Engine::TextureFormat format = Engine::TextureFormat::RGBA32) {
  // Red rises with x, green with y and blue falls with x, so a swapped axis or a shifted texel
  // changes the colour. Alpha alternates between 255 and 140 like a chessboard.
  auto t = Engine::Texture2D::Create(8, 8, format);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      t->SetPixel32(x, y,
                    {static_cast<uint8_t>(x * 32), static_cast<uint8_t>(y * 32), static_cast<uint8_t>(255 - x * 20),
                     static_cast<uint8_t>((x + y) % 2 ? 255 : 140)});
  t->Apply();
  return t;
}

// A null texture gives a plain coloured shape. The order decides what lies on top where shapes
// overlap.
DrawState With(const Engine::Texture* texture, BlendMode blend, int order = 0) {
  DrawState s;
  s.texture = texture;
  s.blend = blend;
  s.sortingOrder = order;
  return s;
}

// A quad of the given size turned by `degrees` about its centre.
void TurnedQuad(DrawList& list, const DrawState& state, Vector2 centre, Vector2 size, float degrees, Color32 color) {
  const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  // The corners run from the lower left by way of the upper left, and the texture coordinates
  // below must keep the same order or the picture would be twisted.
  const Vector2 local[4] = {{-size.x / 2, -size.y / 2}, {-size.x / 2, size.y / 2}, {size.x / 2, size.y / 2},
                            {size.x / 2, -size.y / 2}};
  Vector2 corners[4];
  for (int i = 0; i < 4; ++i)
    corners[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
  const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  list.AddQuad(state, corners, uv, color);
}

// The table outlives the tests while the pictures belong to one fixture, so a scene holds a
// function that draws with the pictures it is given and keeps no finished list.
struct Scene {
  std::string name;
  std::function<void(DrawList&, const Engine::Texture2D& rgba, const Engine::Texture2D& rgb)> draw;
  PixelRect area{0, 0, kWidth, kHeight};
  Engine::FilterMode filter = Engine::FilterMode::Bilinear;

  // The scene's list, the two pictures set to its filter mode.
  DrawList List(Engine::Texture2D& rgba, Engine::Texture2D& rgb) const {
    // The scenes share the pictures, so the filter mode has to be set each time or the previous
    // scene's would remain.
    rgba.SetFilterMode(filter);
    rgb.SetFilterMode(filter);
    DrawList list;
    draw(list, rgba, rgb);
    return list;
  }
};

// A background of vertex-coloured triangles for the blend modes to draw over.
void Background(DrawList& list) {
  // The last corner has alpha 120 although the mode is opaque, so the handling of alpha in opaque
  // drawing is compared too.
  const Vertex v[4] = {{{0, 0}, {255, 0, 0, 255}, {}},
                       {{0, kHeight}, {0, 255, 0, 255}, {}},
                       {{kWidth, kHeight}, {0, 0, 255, 255}, {}},
                       {{kWidth, 0}, {200, 200, 200, 120}, {}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  // Order -1 puts it beneath the scene's own shapes, which start at order 0.
  list.AddTriangles(With(nullptr, BlendMode::Opaque, -1), v, indices);
}

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"turned textured quads",
       [](DrawList& l, const auto& t, const auto&) {
         // The fractional steps in position and the 33 degree turns make each quad's edges cross
         // the pixel grid differently.
         for (int i = 0; i < 6; ++i)
           TurnedQuad(l, With(&t, BlendMode::Alpha), {16.0f + i * 13.3f, 20.0f + i * 7.1f}, {23.7f, 17.2f},
                      i * 33.0f + 7, kWhite);
         TurnedQuad(l, With(&t, BlendMode::Opaque), {60, 60}, {40, 30}, -20, kWhite);
       }},
      {"sub-pixel quads",
       [](DrawList& l, const auto& t, const auto&) {
         // This spans x 10.3 to 10.9 and y 12.7 to 13.2: it holds the column centre 10.5 but no
         // row centre, so both drawers must agree on whether a pixel is hit at all.
         l.AddRect(With(nullptr, BlendMode::Opaque), {10.3f, 12.7f, 0.6f, 0.5f}, {255, 0, 0, 255});
         l.AddRect(With(nullptr, BlendMode::Alpha), {20.5f, 20.5f, 3.2f, 2.9f}, {0, 255, 0, 200});
         // From y 40.1 to 40.9 just the row centre 40.5 is inside, so this is a strip one row
         // high.
         l.AddRect(With(nullptr, BlendMode::Additive), {30.9f, 40.1f, 5.3f, 0.8f}, {0, 90, 255, 255});
         l.AddQuad(With(&t, BlendMode::Alpha), Rect{40.25f, 30.75f, 9.9f, 13.3f}, Rect{0, 0, 1, 1}, kWhite);
         // The middle 4 x 4 texels are squeezed into little more than two pixels each way.
         l.AddQuad(With(&t, BlendMode::Alpha), Rect{60.6f, 50.2f, 2.3f, 2.1f}, Rect{0.25f, 0.25f, 0.5f, 0.5f}, kWhite);
       }},
      {"blend modes over a background",
       [](DrawList& l, const auto& t, const auto&) {
         Background(l);
         const BlendMode modes[4] = {BlendMode::Opaque, BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply};
         // One column per blend mode, 23 pixels apart; the last quad starts at 73 and ends at 92,
         // inside the width of 96. Each mode is tried textured, turned and plain.
         for (int m = 0; m < 4; ++m) {
           l.AddQuad(With(&t, modes[m]), Rect{4.0f + m * 23, 8, 19, 27}, Rect{0, 0, 1, 1}, {255, 220, 160, 200});
           TurnedQuad(l, With(nullptr, modes[m]), {13.0f + m * 23, 55}, {15, 15}, 30, {250, 120, 40, 150});
           l.AddRect(With(nullptr, modes[m]), {5.0f + m * 23, 68, 16, 9}, {90, 200, 250, 100});
         }
       }},
      {"vertex colour and alpha",
       [](DrawList& l, const auto& t, const auto&) {
         Background(l);
         // Alpha runs from 255 down to 0 over the corners, so colour and alpha are both
         // interpolated inside the triangles.
         const Vertex v[5] = {{{5, 5}, {255, 0, 0, 255}, {0, 0}},
                              {{40, 75}, {0, 255, 0, 128}, {0.5f, 1}},
                              {{90, 10}, {0, 0, 255, 30}, {1, 0}},
                              {{70, 70}, {255, 255, 255, 0}, {1, 1}},
                              {{20, 40}, {255, 255, 0, 255}, {0, 0.5f}}};
         // The two triangles share the edge between vertices 1 and 2.
         const int textured[6] = {0, 1, 2, 1, 3, 2};
         l.AddTriangles(With(&t, BlendMode::Alpha), v, textured);
         const int plain[3] = {0, 4, 2};
         // Orders 1 and 2 stack the plain and the opaque triangle over the textured ones, so the
         // blending has to happen in that sequence.
         l.AddTriangles(With(nullptr, BlendMode::Alpha, 1), v, plain);
         const int opaque[3] = {4, 3, 1};
         l.AddTriangles(With(nullptr, BlendMode::Opaque, 2), v, opaque);
       }},
      {"clip rectangles",
       [](DrawList& l, const auto& t, const auto&) {
         DrawState clipped = With(&t, BlendMode::Alpha);
         clipped.clipped = true;
         // The turned quad sticks out of this rectangle, so slanted edges meet the straight cuts.
         clipped.clipRect = {13, 9, 41, 33};
         TurnedQuad(l, clipped, {30, 25}, {50, 40}, 15, kWhite);
         clipped.texture = nullptr;
         // The shape spans 40 to 90 by 30 to 80 and the clip 50 to 80 by 40 to 70, so it is cut on
         // all four sides.
         clipped.clipRect = {50, 40, 30, 30};
         l.AddRect(clipped, {40, 30, 50, 50}, {255, 128, 0, 180});
       }},
      {"shared edges drawn once",
       [](DrawList& l, const auto& t, const auto&) {
         // Half-strength additive halves: an edge drawn twice would show brighter.
         for (int i = 0; i < 4; ++i)
           TurnedQuad(l, With(nullptr, BlendMode::Additive), {15.0f + i * 22, 40}, {18.5f, 60.5f}, i * 17.0f,
                      {100, 100, 100, 255});
         // A textured bar lies diagonally across the quads, adding its light to theirs.
         TurnedQuad(l, With(&t, BlendMode::Additive), {48, 40}, {70, 9}, 45, {128, 128, 128, 255});
       }},
      {"texture without alpha and a part of the target",
       [](DrawList& l, const auto&, const auto& rgb) {
         Background(l);
         // The picture has no alpha of its own, so the transparency comes from the vertex colour's
         // 160.
         TurnedQuad(l, With(&rgb, BlendMode::Alpha), {45, 40}, {60, 50}, 25, {255, 255, 255, 160});
         l.AddQuad(With(&rgb, BlendMode::Opaque), Rect{2, 2, 30, 20}, Rect{0, 0, 1, 1}, kWhite);
       },
       PixelRect{7, 11, 70, 53}},
      {"nearest texels, stretched and shrunk",
       [](DrawList& l, const auto& t, const auto&) {
         Background(l);
         // Eight texels are stretched over 37.3 pixels here and squeezed into 5.4 in the next
         // quad, where some texels must be skipped. The third quad has one texel per pixel.
         l.AddQuad(With(&t, BlendMode::Alpha), Rect{3.5f, 4.2f, 37.3f, 29.9f}, Rect{0, 0, 1, 1}, kWhite);
         l.AddQuad(With(&t, BlendMode::Additive), Rect{50, 10, 5.4f, 6.6f}, Rect{0, 0, 1, 1}, {200, 255, 255, 255});
         l.AddQuad(With(&t, BlendMode::Opaque), Rect{60, 40, 8, 8}, Rect{0, 0, 1, 1}, kWhite);
         TurnedQuad(l, With(&t, BlendMode::Multiply), {30, 55}, {25, 25}, 40, kWhite);
       },
       PixelRect{0, 0, kWidth, kHeight}, Engine::FilterMode::Point},
  };
  return scenes;
}

class CaptureRasterTest : public Testing::EngineTest {
 protected:
  // The device has to exist before a test renders or reads back, so it is created for each test.
  CaptureRasterTest() : renderer(Renderer::Get()) { renderer.CreateHeadless(kWidth, kHeight); }

  // The area of the whole target as the rendering device draws it. (Drawn alone, the device
  // rounds anew the rectangles the area's edges cut; the rasteriser keeps the whole's pixels.)
  std::vector<uint8_t> ThroughDevice(const DrawList& list, PixelRect area) {
    // The whole target is rendered even for a partial area, and the area is cut out when reading
    // back.
    auto target = Engine::RenderTexture::Create(kWidth, kHeight);
    // Dividing by 255 lets the device arrive at the same clear bytes that the rasteriser is given
    // directly.
    const Engine::Color clear{kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f, 1};
    renderer.Render(list, *target, clear);
    std::vector<uint8_t> out(static_cast<size_t>(area.width) * area.height * 4);
    // A function that returns a value cannot use the fatal ASSERT form, so a failed read is
    // recorded and the comparison goes on.
    EXPECT_TRUE(renderer.ReadPixels(target.get(), area, out.data(), area.width * 4));
    return out;
  }

  static std::vector<uint8_t> Rasterised(const DrawList& list, PixelRect area, int bands) {
    // The filler byte 0xcd, 205, differs from every channel of the clear colour, so a pixel the
    // rasteriser forgot to write shows up as a difference.
    std::vector<uint8_t> out(static_cast<size_t>(area.width) * area.height * 4, 0xcd);
    // The buffer holds just the area, with rows of four bytes per pixel, while the height passed
    // is that of the whole target.
    Engine::Render::Rasterise(list, {out.data(), area.width * 4, kHeight, area}, kClear, bands);
    return out;
  }

  Renderer& renderer;
  // Lists do not keep textures alive, so the fixture holds the pictures for as long as its tests
  // draw with them.
  const std::shared_ptr<Engine::Texture2D> rgba = Pattern(), rgb = Pattern(Engine::TextureFormat::RGB24);
};

struct Difference {
  int exact = 0;       // pixels that differ at all
  int beyond = 0;      // pixels with a channel more than the picture tolerance apart
  int largest = 0;     // the largest channel difference
};

// A pixel counts by its worst channel, so it is counted once however many channels differ. The
// second buffer must be at least as long as the first.
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  Difference d;
  for (size_t p = 0; p + 4 <= a.size(); p += 4) {
    int worst = 0;
    // The bytes widen to int before the subtraction, so 3 - 5 gives -2 and does not wrap round.
    for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(a[p + k] - b[p + k]));
    d.exact += worst > 0;
    d.beyond += worst > 24;
    d.largest = std::max(d.largest, worst);
  }
  return d;
}

// Leaves the picture in the temporary folder, for a look when a comparison fails.
void Keep(const std::vector<uint8_t>& rgba, PixelRect area, const std::string& name) {
  Engine::Texture2D picture(area.width, area.height);
  // The buffer must be exactly the area's width times height times four bytes, as no size is
  // checked here.
  std::copy(rgba.begin(), rgba.end(), picture.MutableData());
  // The scene "clip rectangles" from the device becomes capture-raster-clip-rectangles-device.png.
  std::string file = "capture-raster-" + name + ".png";
  for (char& c : file)
    if (c == ' ') c = '-';
  Testing::WriteFileBytes(std::filesystem::temp_directory_path() / file, picture.EncodeToPNG());
}

TEST_F(CaptureRasterTest, DrawsTheScenesAsTheDeviceDoes) {
  for (const Scene& scene : Scenes()) {
    SCOPED_TRACE(scene.name);
    DrawList list = scene.List(*rgba, *rgb);
    const auto device = ThroughDevice(list, scene.area);
    const auto own = Rasterised(list, scene.area, 1);
    const Difference d = Compare(device, own);
    // A single differing pixel is enough to keep both pictures, even when the difference stays
    // within tolerance.
    if (d.exact > 0) {
      Keep(device, scene.area, scene.name + "-device");
      Keep(own, scene.area, scene.name + "-own");
    }
    // The full area has 7680 pixels, so at most 15 may lie beyond the picture tolerance; the 70 x
    // 53 part has 3710 and allows 7.
    const int pixels = scene.area.width * scene.area.height;
    // The reference pictures' tolerance, and nearly exact: a few pixels a unit or two apart
    // where the device composes with shifts rather than divisions.
    EXPECT_LE(d.beyond, pixels * 0.002) << d.exact << " pixels differ, by up to " << d.largest;
    // On top of that, no channel may be more than 2 of 255 apart.
    EXPECT_LE(d.largest, 2) << d.exact << " pixels differ";
  }
}

TEST_F(CaptureRasterTest, ThePictureIsTheSameForAnyNumberOfBands) {
  for (const Scene& scene : Scenes()) {
    SCOPED_TRACE(scene.name);
    DrawList list = scene.List(*rgba, *rgb);
    // A quad across every band edge, as well.
    TurnedQuad(list, With(rgba.get(), BlendMode::Alpha, 5), {48, 40}, {30, 75}, 10, {255, 255, 255, 200});
    // The single-band picture is the measure for the others, compared byte for byte with no
    // tolerance.
    const auto one = Rasterised(list, scene.area, 1);
    // Neither 3 nor 7 divides the 80 rows evenly, and none of the four divides the partial area's
    // 53, so bands of unequal height are covered.
    for (int bands : {2, 3, 4, 7}) EXPECT_EQ(Rasterised(list, scene.area, bands), one) << bands << " bands";
  }
}

TEST_F(CaptureRasterTest, SkipsGoneTexturesAndCannotReadRenderTextures) {
  DrawList list;
  auto gone = Pattern();
  list.AddQuad(With(gone.get(), BlendMode::Opaque), Rect{0, 0, 40, 40}, Rect{0, 0, 1, 1}, kWhite);
  // This was the sole owner, so the list now holds a command whose texture is dead.
  gone.reset();
  // The plain rectangle comes after the dead command and must still be drawn, so skipping one
  // command may not end the list.
  list.AddRect(With(nullptr, BlendMode::Opaque, 1), {50, 50, 4, 4}, {255, 0, 0, 255});
  EXPECT_TRUE(Engine::Render::Drawable(list));
  const PixelRect area{0, 0, kWidth, kHeight};
  // Both drawers must leave the dead quad out, and the remaining upright rectangle on whole pixels
  // has to match exactly.
  EXPECT_EQ(Compare(ThroughDevice(list, area), Rasterised(list, area, 2)).exact, 0);

  auto target = Engine::RenderTexture::Create(8, 8);
  // The list was drawable a moment ago; one command with a render texture makes the whole of it
  // undrawable for the rasteriser.
  list.AddQuad(With(target.get(), BlendMode::Alpha, 2), Rect{0, 0, 8, 8}, Rect{0, 0, 1, 1}, kWhite);
  EXPECT_FALSE(Engine::Render::Drawable(list));
}

}  // namespace
