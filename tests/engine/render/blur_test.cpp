/*
 * Checks the blur material's passes on small images whose results can be worked out by hand, then
 * the copying of the screen into a texture. The blur tests draw a source, blit it into a second
 * texture and read single pixels or channel sums back. The capture test goes through the renderer
 * in steps: no device, a device with one drawn frame, and a further submission that is still
 * waiting.
 */
#include "engine/render/blur.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Color32;
using Engine::Texture2D;
using Engine::Render::BlurMaterial;

// Channel 0 is red and 1 is green; other numbers give blue.
int Sum(const Texture2D& t, int channel) {
  int sum = 0;
  for (const Color32 c : t.GetPixels32()) sum += channel == 0 ? c.r : channel == 1 ? c.g : c.b;
  return sum;
}

TEST(BlurMaterialTest, ShrinkingBlitsAverageTheCoveredPixels) {
  // 16 x 8: the left half red, the right half blue, one white pixel in the bottom-left block.
  Texture2D source(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) source.SetPixel32(x, y, x < 8 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
  // Green is 0 elsewhere in the image, so this pixel's share of its block can be read from green
  // alone.
  source.SetPixel32(0, 0, {255, 255, 255, 255});
  Texture2D small(4, 2);  // each destination pixel covers 4 x 4 source pixels
  BlurMaterial().Blit(source, small, BlurMaterial::kFinalPass);
  // This destination pixel averages x 4 to 7 and y 4 to 7, which is pure red.
  EXPECT_EQ(small.GetPixel32(1, 1).r, 255);
  EXPECT_EQ(small.GetPixel32(1, 1).g, 0);
  // One of the 16 pixels has green 255, so the average is 15.94 and must round up, not be cut to
  // 15.
  EXPECT_EQ(small.GetPixel32(0, 0).g, 16);  // 255 / 16, rounded
  EXPECT_EQ(small.GetPixel32(3, 0).b, 255);
  EXPECT_EQ(small.GetPixel32(3, 0).r, 0);
}

TEST(BlurMaterialTest, BlurPassesSpreadAlongTheirAxisOnlyAndKeepTheLight) {
  struct Case {
    int pass;
    float spread;
    bool horizontal;
  };
  for (const Case c : {Case{BlurMaterial::kHorizontalPass, 1, true}, Case{BlurMaterial::kVerticalPass, 1, false},
                       Case{BlurMaterial::kHorizontalPass, 2, true}}) {
    SCOPED_TRACE(testing::Message() << "pass " << c.pass << " spread " << c.spread);
    // From the centre at 10 there are 10 pixels to each side, enough for the longest reach of 6
    // and the dark pixel checked after it, so the edges play no part.
    Texture2D dot(21, 21), out(21, 21);
    dot.Fill({0, 0, 0, 255});
    dot.SetPixel32(10, 10, {255, 255, 255, 255});
    BlurMaterial blur;
    blur.SetSpread(c.spread);
    blur.Blit(dot, out, c.pass);
    // Spread 1 gives a reach of 3 pixels and spread 2 gives 6.
    const int reach = static_cast<int>(3 * c.spread);
    // Light reaches `reach` pixels each way along the pass's axis, symmetrically, and no
    // further; nothing leaves the dot's row (or column).
    EXPECT_GT(out.GetPixel32(10 + (c.horizontal ? reach : 0), 10 + (c.horizontal ? 0 : reach)).r, 0);
    EXPECT_EQ(out.GetPixel32(10 + (c.horizontal ? reach + 1 : 0), 10 + (c.horizontal ? 0 : reach + 1)).r, 0);
    EXPECT_EQ(out.GetPixel32(10 - (c.horizontal ? reach : 0), 10 - (c.horizontal ? 0 : reach)).r,
              out.GetPixel32(10 + (c.horizontal ? reach : 0), 10 + (c.horizontal ? 0 : reach)).r);
    // This is the dot's neighbour across the axis: (10, 11) for a horizontal pass, (11, 10) for a
    // vertical one.
    EXPECT_EQ(out.GetPixel32(c.horizontal ? 10 : 11, c.horizontal ? 11 : 10).r, 0);
    EXPECT_LT(out.GetPixel32(10, 10).r, 100);
    // The weights have to add up to one. The slack of 4 allows for rounding each lit pixel to a
    // whole number.
    EXPECT_NEAR(Sum(out, 0), 255, 4);
  }
}

TEST(BlurMaterialTest, ClampsAtTheEdgesSoAFlatImageStaysFlat) {
  Texture2D flat(9, 5), out(9, 5);
  flat.Fill({40, 120, 200, 255});
  BlurMaterial blur;
  // The reach is now 9 pixels, as wide as the image, so samples fall outside it from every pixel.
  // Were black read there instead of the edge colour, the result would darken.
  blur.SetSpread(3);
  for (int pass : {0, 1}) {
    blur.Blit(flat, out, pass);
    for (const Color32 c : out.GetPixels32()) {
      EXPECT_EQ(c.r, 40);
      EXPECT_EQ(c.b, 200);
      EXPECT_EQ(c.a, 255);
    }
  }
}

TEST(BlurMaterialTest, FinalPassTintsAndRgbTexturesWork) {
  // The source stores no alpha, so it has to read as fully opaque: 255 times the tint's 0.5 is
  // 127.5, which rounds to the 128 expected below.
  Texture2D source(2, 2, Engine::TextureFormat::RGB24), out(2, 2);
  source.Fill({200, 100, 50, 255});
  BlurMaterial blur;
  // The tint multiplies channel by channel: 200 x 0.5 = 100, 100 x 1 = 100 and 50 x 0 = 0.
  blur.SetTint({0.5f, 1, 0, 0.5f});
  blur.Blit(source, out, BlurMaterial::kFinalPass);
  const Color32 c = out.GetPixel32(1, 1);
  EXPECT_EQ(c.r, 100);
  EXPECT_EQ(c.g, 100);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 128);
}

TEST(BlurMaterialTest, RejectsUnknownPassesAndBlitsIntoTheSource) {
  Texture2D a(2, 2), b(2, 2);
  BlurMaterial blur;
  EXPECT_THROW(blur.Blit(a, b, 3), std::invalid_argument);
  EXPECT_THROW(blur.Blit(a, b, -1), std::invalid_argument);
  // Source and destination are the same texture here, so a blur would read pixels it had already
  // overwritten.
  EXPECT_THROW(blur.Blit(a, a, 0), std::invalid_argument);
}

class ScreenCaptureTest : public Testing::EngineTest {};

TEST_F(ScreenCaptureTest, CopiesTheScreenAsLastDrawnAndNeedsADevice) {
  EXPECT_EQ(Engine::Render::ScreenCapture::Capture(), nullptr);
  auto& renderer = Engine::Render::Renderer::Get();
  // Obtaining the renderer does not create a device, so there is still nothing to capture.
  EXPECT_EQ(Engine::Render::ScreenCapture::Capture(), nullptr);
  renderer.CreateHeadless(40, 30);
  // The clear colour is blue and the rectangle red, so a pixel within the rectangle and one
  // outside it tell drawn content from background.
  renderer.SetClearColor({0, 0, 1, 1});
  Engine::Render::DrawList list;
  list.AddRect({}, {0, 0, 10, 10}, {255, 0, 0, 255});
  renderer.Submit(list);
  Frame();
  // Submissions of the frame being built do not show until it is drawn.
  Engine::Render::DrawList later;
  // Green covers the whole screen: if this waiting submission leaked into the capture, both pixels
  // read below would be green.
  later.AddRect({}, {0, 0, 40, 30}, {0, 255, 0, 255});
  renderer.Submit(later);

  auto capture = Engine::Render::ScreenCapture::Capture();
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->Width(), 40);
  EXPECT_EQ(capture->Height(), 30);
  EXPECT_EQ(capture->Name(), "ScreenCapture");
  EXPECT_EQ(capture->GetFilterMode(), Engine::FilterMode::Bilinear);
  const Color32 inside = capture->GetPixel32(2, 2), outside = capture->GetPixel32(30, 20);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.b, 0);
  EXPECT_EQ(outside.b, 255);
  EXPECT_EQ(outside.g, 0);
}

}  // namespace
