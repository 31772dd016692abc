// Overlays laid over a captured picture: where they land, how they blend, and that nothing is
// written past the picture's edges.
#include <gtest/gtest.h>

#include "services/social/screenshot_controller.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Color32;
using Engine::Texture2D;
using Engine::TextureFormat;
using Velmo::Sparvo::ScreenshotController;

class ScreenshotOverlayTest : public Testing::EngineTest {};

// The bounding box of the pixels that are no longer the base colour.
struct Box {
  // The start values lie beyond any pixel, so the first changed one sets all four edges. If
  // nothing changed, the box stays equal to a default Box, which is what the skipped cases expect.
  int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;
  bool operator==(const Box&) const = default;
};
Box Changed(const Texture2D& picture, Color32 base) {
  Box box;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const Color32 p = picture.GetPixel32(x, y);
      if (p.r == base.r && p.g == base.g && p.b == base.b) continue;
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.bottom = std::min(box.bottom, y), box.top = std::max(box.top, y);
    }
  return box;
}

TEST_F(ScreenshotOverlayTest, OverlaysLandWhereTheirCentreAndScaleSayAndAreClippedAtTheEdges) {
  const Color32 grey{100, 100, 100, 255};
  // The first case is 50 x 25 after scaling: 500 - 25 = 475 to 524 across, and 500 - 12.5 = 487.5,
  // which lands on 488, to 512 upwards. At x 0.98 the overlay starts at 930 and would end at 1029,
  // so it is cut at 999. At x 0.01 it would start at 10 - 50 = -40, and a negative start leaves
  // the whole overlay out instead of clipping it.
  struct Case {
    const char* name;
    int w, h;
    float x, y, scale;
    Box expected;
    bool skipped;
  } cases[] = {
      {"100x50 at 0.5", 100, 50, 0.5f, 0.5f, 0.5f, {475, 488, 524, 512}, false},
      {"scale 0 is its own size", 100, 50, 0.5f, 0.5f, 0, {450, 475, 549, 524}, false},
      {"past the right edge", 100, 50, 0.98f, 0.5f, 1, {930, 475, 999, 524}, false},
      {"past the top edge", 100, 50, 0.5f, 0.99f, 1, {450, 965, 549, 999}, false},
      {"left of the picture", 100, 50, 0.01f, 0.5f, 1, {}, true},
      {"below the picture", 100, 50, 0.5f, 0.01f, 1, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D base(1000, 1000, TextureFormat::RGB24);
    base.Fill(grey);
    Texture2D overlay(c.w, c.h, TextureFormat::RGBA32);
    overlay.Fill({255, 0, 0, 255});
    ScreenshotController::LayerOneTextureOverAnother(base, overlay, c.x, c.y, c.scale);
    EXPECT_EQ(Changed(base, grey), c.expected);
    // An overlay that is left out is reported in the log; one that is merely clipped is not.
    EXPECT_EQ(log.Contains("out of the screen"), c.skipped);
  }
}

TEST_F(ScreenshotOverlayTest, BlendsByAlphaAndSamplesTheNearestSourcePixel) {
  Texture2D base(4, 4, TextureFormat::RGBA32);
  base.Fill({200, 100, 0, 255});
  Texture2D overlay(2, 2, TextureFormat::RGBA32);
  overlay.SetPixel32(0, 0, {0, 0, 255, 128});   // half transparent blue, bottom left
  overlay.SetPixel32(1, 0, {0, 0, 0, 0});       // transparent
  overlay.SetPixel32(0, 1, {255, 255, 255, 255});
  overlay.SetPixel32(1, 1, {10, 20, 30, 255});
  // Scale 2 makes the 2 x 2 overlay cover the 4 x 4 base exactly, so each source pixel fills a 2 x
  // 2 block.
  ScreenshotController::LayerOneTextureOverAnother(base, overlay, 0.5f, 0.5f, 2);
  // truncate(target + a * (source - target)) with a = 128 / 255.
  EXPECT_EQ(base.GetPixel32(0, 0), (Color32{99, 49, 128, 191}));
  EXPECT_EQ(base.GetPixel32(1, 1), (Color32{99, 49, 128, 191}));
  // Zero alpha leaves the target as it was, its own alpha included.
  EXPECT_EQ(base.GetPixel32(2, 0), (Color32{200, 100, 0, 255}));
  // Target row 3 samples source row 1, the upper one: rows are not flipped on the way.
  EXPECT_EQ(base.GetPixel32(0, 3), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(base.GetPixel32(3, 2), (Color32{10, 20, 30, 255}));
}

}  // namespace
