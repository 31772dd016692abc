/*
 * Checks Texture2D's pixel conventions and Sprite's rect arithmetic on textures small enough to
 * work out by hand. Pixel (0, 0) is at the bottom left and GetPixels32 lists rows upwards, while
 * image files begin with their top row, so the decoding tests look at which row a colour lands in.
 * The PNG and JPEG tests encode one texture and load the bytes into a second one of another size,
 * whose size, format and pixels must then come from the bytes. The failure tests expect a false
 * return for bad image data and std::invalid_argument for bad arguments.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/support/reference_image.h"

namespace {

using Engine::Color32;
using Engine::Texture2D;
using Engine::TextureFormat;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

TEST(Texture2D, ReadsImageFilesWithRowsFromTheBottom) {
  Texture2D texture(2, 2);
  ASSERT_TRUE(texture.LoadImage(Testing::ReadFileBytes(Testing::SourceDir() / "tests/fixtures/render/corners_2x2.png")));
  EXPECT_EQ(texture.Format(), TextureFormat::RGBA32);
  // The file's first row is its top row.
  EXPECT_EQ(texture.GetPixel32(0, 1), kRed);
  EXPECT_EQ(texture.GetPixel32(1, 1), kGreen);
  EXPECT_EQ(texture.GetPixel32(0, 0), kBlue);
  // White at alpha 128 shows that colours are not multiplied by alpha on loading, which would give
  // about 128 in every channel.
  EXPECT_EQ(texture.GetPixel32(1, 0), (Color32{255, 255, 255, 128}));
  const auto pixels = texture.GetPixels32();
  ASSERT_EQ(pixels.size(), 4u);
  EXPECT_EQ(pixels[0], kBlue);  // bottom row first
  // The index is y * width + x, so pixel (0, 1) is at 1 * 2 + 0 = 2.
  EXPECT_EQ(pixels[2], kRed);
}

TEST(Texture2D, PngRoundTripKeepsEveryPixelAndTheOrientation) {
  // Width and height differ, so swapping them cannot go unnoticed.
  Texture2D texture(3, 2);
  texture.SetPixel32(0, 0, kRed);
  texture.SetPixel32(2, 1, kBlue);
  // Half alpha is 0.5 * 255 = 127.5, which has to round up to the 128 expected below; cutting it
  // off would give 127.
  texture.SetPixel(1, 0, Engine::Color(0, 1, 0, 0.5f));
  Texture2D decoded(1, 1);
  ASSERT_TRUE(decoded.LoadImage(texture.EncodeToPNG()));
  ASSERT_EQ(decoded.Width(), 3);
  ASSERT_EQ(decoded.Height(), 2);
  EXPECT_EQ(decoded.GetPixels32(), texture.GetPixels32());
  EXPECT_EQ(decoded.GetPixel32(1, 0), (Color32{0, 255, 0, 128}));
}

TEST(Texture2D, JpegEncodesAtTheGivenQualityAndDecodesToRgb24) {
  Texture2D texture(32, 32);
  // Red grows to the right and green grows upwards, up to 31 * 8 = 248, which still fits a byte. A
  // picture mirrored either way therefore differs strongly at its edges.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      texture.SetPixel32(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 128, 255});
  const auto standard = texture.EncodeToJPG();
  const auto poor = texture.EncodeToJPG(5);
  const auto best = texture.EncodeToJPG(100);
  ASSERT_GE(standard.size(), 3u);
  // FF D8 is the marker that starts a JPEG stream.
  EXPECT_EQ(standard[0], 0xFF);
  EXPECT_EQ(standard[1], 0xD8);
  EXPECT_LT(poor.size(), standard.size());
  EXPECT_LT(standard.size(), best.size());

  Texture2D decoded(2, 2);
  ASSERT_TRUE(decoded.LoadImage(standard));
  EXPECT_EQ(decoded.Format(), TextureFormat::RGB24);
  ASSERT_EQ(decoded.Width(), 32);
  // A smooth gradient survives quality 75 closely, the right way up.
  int worst = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const Color32 a = texture.GetPixel32(x, y), b = decoded.GetPixel32(x, y);
      // The byte channels are promoted to int before the subtraction, so a negative difference
      // reaches std::abs intact.
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      EXPECT_EQ(b.a, 255);
    }
  // JPEG is lossy, so a small error is allowed. An upside-down picture would be off by 248 in
  // green on the outer rows.
  EXPECT_LE(worst, 12);
}

TEST(Texture2D, BadImageBytesLeaveTheTextureUnchanged) {
  Texture2D texture(2, 2);
  texture.SetPixel32(0, 0, kRed);
  const auto png = texture.EncodeToPNG();
  // In order: nothing at all, bytes of no image format, a PNG cut off inside its header (8 bytes
  // of signature, 8 of chunk length and type, then only the width), and a JPEG start with nonsense
  // behind it.
  const std::vector<std::vector<uint8_t>> bad = {
      {}, {1, 2, 3, 4}, {png.begin(), png.begin() + 20}, {0xFF, 0xD8, 0xFF, 0x00, 0x01},
  };
  // The same target takes all the bad inputs in turn. Its odd size and the green pixel in its last
  // corner reveal a resize or a clear done before decoding has succeeded.
  Texture2D target(5, 7);
  target.SetPixel32(4, 6, kGreen);
  for (const auto& bytes : bad) {
    EXPECT_FALSE(target.LoadImage(bytes)) << bytes.size() << " bytes";
    EXPECT_EQ(target.Width(), 5);
    EXPECT_EQ(target.Height(), 7);
    EXPECT_EQ(target.GetPixel32(4, 6), kGreen);
  }
}

TEST(Texture2D, PixelAccessClampsReadsIgnoresOutsideWritesAndChecksCounts) {
  Texture2D rgb(2, 2, TextureFormat::RGB24);
  rgb.SetPixel32(1, 1, {10, 20, 30, 40});
  EXPECT_EQ(rgb.GetPixel32(1, 1), (Color32{10, 20, 30, 255}));  // no alpha channel: opaque
  EXPECT_EQ(rgb.GetPixel32(5, 9), (Color32{10, 20, 30, 255}));  // clamped to (1, 1)
  // Both writes lie one step outside, one on each axis. If writes were clamped as reads are, red
  // would appear at (0, 0) and (0, 1).
  rgb.SetPixel32(-1, 0, kRed);
  rgb.SetPixel32(0, 2, kRed);
  for (const auto& p : rgb.GetPixels32()) EXPECT_NE(p, kRed);
  // Four pixels need four colours; three are refused.
  EXPECT_THROW(rgb.SetPixels32(std::vector<Color32>(3)), std::invalid_argument);
  EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);

  rgb.Reinitialize(4, 1, TextureFormat::RGBA32);
  EXPECT_EQ(rgb.Format(), TextureFormat::RGBA32);
  // The new format has an alpha channel, so an unwritten pixel reads as fully transparent instead
  // of the opaque 255 that RGB24 reports.
  EXPECT_EQ(rgb.GetPixel32(3, 0), (Color32{0, 0, 0, 0}));
}

TEST(Sprite, GivesItsRectInTextureCoordinatesAndItsPivotInPixels) {
  auto texture = Texture2D::Create(200, 100);
  // UVs divide the rect by the texture size: 50 / 200, 25 / 100, 100 / 200 and 50 / 100. The pivot
  // is a fraction of the rect, 0.25 * 100 = 25 and 1 * 50 = 50. The size divides the rect by the
  // 50 pixels per unit, giving 2 by 1.
  auto sprite = Engine::Sprite::Create(texture, {50, 25, 100, 50}, {0.25f, 1}, 50, {10, 5, 10, 5});
  EXPECT_EQ(sprite->UVRect(), (Engine::Rect{0.25f, 0.25f, 0.5f, 0.5f}));
  const auto uv = sprite->UV();
  EXPECT_EQ(uv[0], (Engine::Vector2{0.25f, 0.25f}));  // bottom-left
  EXPECT_EQ(uv[2], (Engine::Vector2{0.75f, 0.75f}));  // top-right
  EXPECT_EQ(sprite->PivotPixels(), (Engine::Vector2{25, 50}));
  EXPECT_EQ(sprite->Size(), (Engine::Vector2{2, 1}));
  EXPECT_TRUE(sprite->HasBorder());
  EXPECT_EQ(sprite->TextureSize(), (Engine::Vector2{200, 100}));

  auto whole = Engine::Sprite::FromTexture(texture);
  EXPECT_EQ(whole->GetRect(), (Engine::Rect{0, 0, 200, 100}));
  EXPECT_EQ(whole->NormalizedPivot(), (Engine::Vector2{0.5f, 0.5f}));
  EXPECT_FALSE(whole->HasBorder());
}

TEST(Sprite, RejectsRectsAndBordersThatDoNotFit) {
  auto texture = Texture2D::Create(64, 64);
  // In order: no width, a right edge at 60 + 8 = 68 beyond 64, a negative origin, left and right
  // borders of 9 + 8 = 17 in a width of 16, and a negative border.
  const std::vector<std::pair<Engine::Rect, Engine::Vector4>> bad = {
      {{0, 0, 0, 10}, {}},          {{60, 0, 8, 8}, {}},         {{-1, 0, 8, 8}, {}},
      {{0, 0, 16, 16}, {9, 0, 8, 0}}, {{0, 0, 16, 16}, {0, -1, 0, 0}},
  };
  for (const auto& [rect, border] : bad)
    EXPECT_THROW(Engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, 100, border), std::invalid_argument)
        << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
  // Zero pixels per unit is refused, since the sprite's size is divided by it.
  EXPECT_THROW(Engine::Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 0), std::invalid_argument);
}

}  // namespace
