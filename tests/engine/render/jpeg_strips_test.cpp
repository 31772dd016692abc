// A JPEG encoded in strips on several threads must be the JPEG one pass with the same restart
// interval writes, read back by libjpeg and by SDL_image alike, whatever the strips' cut.
#include "engine/render/jpeg_strips.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "engine/render/image_codec.h"

namespace {

using namespace Engine::Render;
using Engine::TextureFormat;

// Noise over a gradient: every block's DC value differs from its neighbour's, so a predictor
// carried over a strip's edge shows.
std::vector<uint8_t> Picture(int width, int height, TextureFormat format) {
  const int bpp = Engine::BytesPerPixel(format);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * bpp);
  uint32_t seed = 12345;
  for (size_t i = 0; i < pixels.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const size_t pixel = i / bpp;
    pixels[i] = static_cast<uint8_t>((pixel % width) * 3 + (pixel / width) * 2 + (seed >> 27));
  }
  return pixels;
}

// SDL_image's JPEG reader, as RGB24 rows.
std::vector<uint8_t> DecodeWithSdlImage(const std::vector<uint8_t>& jpeg) {
  SDL_Surface* loaded = IMG_LoadJPG_RW(SDL_RWFromConstMem(jpeg.data(), static_cast<int>(jpeg.size())));
  if (!loaded) return {};
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  std::vector<uint8_t> pixels(static_cast<size_t>(rgb->w) * rgb->h * 3);
  for (int row = 0; row < rgb->h; ++row)
    std::memcpy(pixels.data() + static_cast<size_t>(row) * rgb->w * 3,
                static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(row) * rgb->pitch,
                static_cast<size_t>(rgb->w) * 3);
  SDL_FreeSurface(rgb);
  return pixels;
}

TEST(JpegStrips, StripsDecodeToTheSinglePassPicture) {
  struct Case {
    int width, height;
    TextureFormat format;
    int threads;
    int strips;  // as planned
  };
  const Case cases[] = {
      {1080, 1080, TextureFormat::RGBA32, 4, 4},  // the preview: half a block row at the bottom
      {37, 50, TextureFormat::RGB24, 3, 2},       // partial blocks on both edges
      {40, 300, TextureFormat::RGB24, 10, 10},    // more strips than restart numbers
      {64, 20, TextureFormat::RGB24, 8, 2},       // more threads than block rows
      {48, 16, TextureFormat::RGBA32, 4, 1},      // one block row: one pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const std::vector<uint8_t> pixels = Picture(c.width, c.height, c.format);
    const JpegStripPlan plan = PlanJpegStrips(c.width, c.height, c.threads);
    EXPECT_EQ(plan.strips, c.strips);
    EXPECT_EQ(plan.stripRows % 16, 0);
    const auto strips = EncodeJpegInStrips(c.width, c.height, c.format, pixels.data(), 75, c.threads);
    const auto onePass = EncodeJpeg(c.width, c.height, c.format, pixels.data(), 75, plan.restartInterval);
    const auto fromStrips = DecodeImage(strips);
    const auto fromOnePass = DecodeImage(onePass);
    ASSERT_TRUE(fromStrips && fromOnePass);
    EXPECT_EQ(fromStrips->width, c.width);
    EXPECT_EQ(fromStrips->height, c.height);
    EXPECT_TRUE(fromStrips->pixels == fromOnePass->pixels);
    EXPECT_TRUE(DecodeWithSdlImage(strips) == fromOnePass->pixels);
    EXPECT_TRUE(strips == onePass) << "the strips' header and markers are the single pass's";
  }
}

TEST(JpegStrips, AStripThatCannotBeEncodedFailsTheWhole) {
  const std::vector<uint8_t> pixels(64 * 4);
  EXPECT_THROW(EncodeJpegInStrips(0, 64, TextureFormat::RGBA32, pixels.data(), 75, 4), std::runtime_error);
}

}  // namespace
