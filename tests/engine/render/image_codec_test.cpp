// Pictures come from the content server and the disk cache: only PNG and JPEG are decoded, chosen
// by their magic bytes, and a picture stating more pixels than the bound is refused from its
// header, before any pixel is decoded.
#include "engine/render/image_codec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

namespace {

using Engine::Render::DecodeImage;
using Engine::TextureFormat;

std::vector<uint8_t> SmallPicture(bool jpeg) {
  std::vector<uint8_t> pixels(8 * 8 * 4, 200);
  return jpeg ? Engine::Render::EncodeJpeg(8, 8, TextureFormat::RGBA32, pixels.data(), 90)
              : Engine::Render::EncodePng(8, 8, TextureFormat::RGBA32, pixels.data());
}

void PutBE(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
}

// The PNG with its IHDR stating another size (its checksum made right again).
std::vector<uint8_t> PngStating(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = SmallPicture(false);
  PutBE(png, 16, width, 4);
  PutBE(png, 20, height, 4);
  PutBE(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)), 4);
  return png;
}

// The JPEG with its frame header stating another size.
std::vector<uint8_t> JpegStating(uint16_t width, uint16_t height) {
  std::vector<uint8_t> jpeg = SmallPicture(true);
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      PutBE(jpeg, i + 5, height, 2);
      PutBE(jpeg, i + 7, width, 2);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

TEST(ImageCodec, PngAndJpegDecodeByTheirMagicBytes) {
  const auto png = DecodeImage(SmallPicture(false));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->format, TextureFormat::RGBA32);
  EXPECT_EQ(png->pixels.size(), 8u * 8u * 4u);
  const auto jpeg = DecodeImage(SmallPicture(true));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->format, TextureFormat::RGB24);
  EXPECT_EQ(jpeg->width, 8);
  EXPECT_EQ(jpeg->pixels.size(), 8u * 8u * 3u);
}

// The PNG with a chunk inserted before IEND that claims `length` bytes but holds `held`.
std::vector<uint8_t> PngWithChunk(uint32_t length, size_t held) {
  std::vector<uint8_t> png = SmallPicture(false);
  std::vector<uint8_t> chunk(12 + held, 0);
  PutBE(chunk, 0, length, 4);
  std::memcpy(chunk.data() + 4, "tEXt", 4);
  png.insert(png.end() - 12, chunk.begin(), chunk.end());
  return png;
}

TEST(ImageCodec, PicturesOverThePixelBoundAndOtherFormatsAreRefusedAtOnce) {
  std::vector<uint8_t> svg = {0xFF, 0xD8, 0xFF};
  const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"49152\" height=\"49152\"></svg>";
  svg.insert(svg.end(), text.begin(), text.end());
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
  std::vector<uint8_t> withoutEnd = SmallPicture(false);
  withoutEnd.resize(withoutEnd.size() - 12);
  const std::vector<std::vector<uint8_t>> refused = {
      JpegStating(49152, 49152), JpegStating(4097, 4096), PngStating(49152, 49152), PngStating(1u << 31, 2),
      PngStating(0, 8), svg, gif,
      PngWithChunk(0x7e00002c, 16),  // libpng would skip 2 GB one read at a time
      withoutEnd,
  };
  for (const auto& bytes : refused) EXPECT_FALSE(DecodeImage(bytes)) << bytes.size() << " bytes";
}

TEST(ImageCodec, APictureAtTheBoundStillDecodes) {
  std::vector<uint8_t> pixels(4096 * 4096 * 3, 90);
  const auto jpeg = Engine::Render::EncodeJpeg(4096, 4096, TextureFormat::RGB24, pixels.data(), 50);
  const auto image = DecodeImage(jpeg);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->height, 4096);
}

}  // namespace
