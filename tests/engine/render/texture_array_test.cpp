/*
 * Checks an array of equal-sized slices held in one tall atlas texture: where each slice lies, how
 * reads and writes treat bad indexes, which sizes are refused, and how the array goes to bytes and
 * back. Small arrays whose pixels encode their own position show any mix-up of row, column or
 * slice. The decoding tests build on the byte layout, a 20-byte header followed by a PNG, and
 * spoil one part of it at a time.
 */
#include "engine/render/texture_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/image_codec.h"

namespace {

using Engine::Color32;
using Engine::Texture2DArray;

// The factors keep the colours apart without overflowing a byte for the sizes used here: slice 4
// gives 240, but slice 5 would wrap. Marker(2, 1, 1) is {80, 40, 60, 254}.
Color32 Marker(int x, int y, int slice) {
  return {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 40), static_cast<uint8_t>(slice * 60),
          static_cast<uint8_t>(255 - slice)};
}

// 3 x 2 slices, each pixel telling its place.
std::shared_ptr<Texture2DArray> Marked(int depth = 3) {
  auto array = Texture2DArray::Create(3, 2, depth);
  for (int s = 0; s < depth; ++s)
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) array->SetPixel32(x, y, s, Marker(x, y, s));
  array->Apply();
  return array;
}

TEST(Texture2DArray, SlicesAreStackedInTheAtlasFromTheTop) {
  auto array = Marked();
  EXPECT_EQ(array->Width(), 3);
  EXPECT_EQ(array->Height(), 2);
  EXPECT_EQ(array->Depth(), 3);
  const auto& atlas = *array->Atlas();
  ASSERT_EQ(atlas.Width(), 3);
  ASSERT_EQ(atlas.Height(), 6);
  // Slice 0 is the top band (atlas rows 4, 5 from the bottom), slice 2 the bottom one.
  EXPECT_EQ(atlas.GetPixel32(1, 5), Marker(1, 1, 0));
  // Row y of slice s is atlas row (depth - 1 - s) * height + y, here (3 - 1 - 0) * 2 + 0 = 4.
  EXPECT_EQ(atlas.GetPixel32(2, 4), Marker(2, 0, 0));
  EXPECT_EQ(atlas.GetPixel32(0, 0), Marker(0, 0, 2));
  EXPECT_EQ(array->GetPixel32(2, 1, 1), Marker(2, 1, 1));
  EXPECT_EQ(array->SliceUVRect(0), (Engine::Rect{0, 2.0f / 3, 1, 1.0f / 3}));
  EXPECT_EQ(array->SliceUVRect(2), (Engine::Rect{0, 0, 1, 1.0f / 3}));
  // The uv rect of a slice centres on its pixels.
  const Engine::Rect r = array->SliceUVRect(1);
  // Three quarters up the slice is the centre of its upper row, away from texel edges where
  // rounding could matter: (1/3 + 0.25) * 6 = 3.5, so atlas row 3, which is row 1 of slice 1.
  EXPECT_EQ(atlas.GetPixel32(1, static_cast<int>((r.y + r.height * 0.75f) * 6)), Marker(1, 1, 1));

  // Reads clamp, writes out of range change nothing.
  EXPECT_EQ(array->GetPixel32(-4, 9, 7), Marker(0, 1, 2));
  const auto before = atlas.GetPixels32();
  array->SetPixel32(3, 0, 0, {1, 2, 3, 4});
  array->SetPixel32(0, 0, 3, {1, 2, 3, 4});
  array->SetPixel32(0, -1, 0, {1, 2, 3, 4});
  EXPECT_EQ(atlas.GetPixels32(), before);

  // Whole slices, rows from the bottom.
  std::vector<Color32> pixels = array->GetPixels32(1);
  ASSERT_EQ(pixels.size(), 6u);
  // Pixels run along x first, so (1, 1) is at 1 * 3 + 1 = 4.
  EXPECT_EQ(pixels[4], Marker(1, 1, 1));
  // Reversing turns the slice half round, so the pixel that lands at (0, 0) is the old last one,
  // (2, 1).
  std::reverse(pixels.begin(), pixels.end());
  array->SetPixels32(pixels, 2);
  EXPECT_EQ(array->GetPixel32(0, 0, 2), Marker(2, 1, 1));
  EXPECT_EQ(array->GetPixel32(0, 0, 1), Marker(0, 0, 1));
  EXPECT_THROW(array->SetPixels32(std::vector<Color32>(5), 0), std::invalid_argument);
  // The count of 6 is right here, but slice 3 is past the last. Unlike a single pixel, a whole
  // slice out of range throws.
  EXPECT_THROW(array->SetPixels32(pixels, 3), std::invalid_argument);
}

TEST(Texture2DArray, SizesOutOfBoundsAreRefused) {
  EXPECT_THROW(Texture2DArray(0, 4, 4), std::invalid_argument);
  EXPECT_THROW(Texture2DArray(4, 4, 0), std::invalid_argument);
  EXPECT_THROW(Texture2DArray(4, 4, Texture2DArray::kMaxDepth + 1), std::invalid_argument);
  EXPECT_THROW(Texture2DArray(Texture2DArray::kMaxSide + 1, 1, 1), std::invalid_argument);
  EXPECT_THROW(Texture2DArray(4096, 4096, 2), std::invalid_argument);  // over kMaxPixels
}

TEST(Texture2DArray, EncodedArraysDecodeToEveryPixel) {
  auto array = Marked(5);
  const std::vector<uint8_t> bytes = array->Encode();
  // The 4-byte magic and four 32-bit numbers make 20 bytes; more than that must be there before
  // the ranges below are taken.
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VTXA");
  auto decoded = Texture2DArray::Decode(bytes);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->Width(), 3);
  EXPECT_EQ(decoded->Height(), 2);
  EXPECT_EQ(decoded->Depth(), 5);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(decoded->GetPixels32(s), array->GetPixels32(s)) << s;
  // The atlas behind the header is a plain PNG, slice 0 on top.
  auto image = Engine::Render::DecodeImage(std::span(bytes).subspan(20));
  ASSERT_TRUE(image.has_value());
  // 5 slices of 2 rows each.
  EXPECT_EQ(image->height, 10);
  EXPECT_EQ(image->pixels[0], Marker(0, 1, 0).r);
}

// Numbers are written lowest byte first, so 4096 becomes 0, 0x10, 0, 0.
std::vector<uint8_t> Header(uint32_t version, uint32_t w, uint32_t h, uint32_t d) {
  std::vector<uint8_t> out = {'V', 'T', 'X', 'A'};
  for (uint32_t v : {version, w, h, d})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

// The PNG's size is given apart from the header's so that the two can be made to disagree.
std::vector<uint8_t> WithPng(std::vector<uint8_t> header, int pngWidth, int pngHeight) {
  std::vector<uint8_t> pixels(static_cast<size_t>(pngWidth) * pngHeight * 4, 200);
  const auto png = Engine::Render::EncodePng(pngWidth, pngHeight, Engine::TextureFormat::RGBA32, pixels.data());
  header.insert(header.end(), png.begin(), png.end());
  return header;
}

TEST(Texture2DArray, BrokenBytesDecodeToNothing) {
  const std::vector<uint8_t> good = Marked()->Encode();
  // The untouched bytes must decode, or the edited copies below would prove nothing.
  ASSERT_NE(Texture2DArray::Decode(good), nullptr);
  // Each edit gets its own copy of the good bytes. Byte 4 starts the version, and byte 21 is the
  // 'P' in the PNG signature.
  auto edited = [&](const std::function<void(std::vector<uint8_t>&)>& edit) {
    std::vector<uint8_t> bytes = good;
    edit(bytes);
    return bytes;
  };
  // A PNG that states a huge size in its header (its pixel data is never inflated).
  std::vector<uint8_t> hugePng = WithPng(Header(1, 4096, 4096, 1), 2, 2);
  // A PNG keeps its width at byte 16 and its height at byte 20, here counted from the end of the
  // array's own 20-byte header.
  for (size_t at : {20u + 16u, 20u + 20u}) {
    const uint8_t side[4] = {0, 0, 0x10, 0};  // 4096, big-endian
    std::memcpy(&hugePng[at], side, 4);
  }

  // Where a bad header value is the point, the PNG can still fit it: "too deep" has an atlas of
  // just that height. The "another" cases do the reverse, a valid header that wants 3 x 6 with a
  // PNG of 3 x 4 or 4 x 6.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header alone", Header(1, 3, 2, 3)},
      {"cut in the PNG", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"wrong magic", edited([](auto& b) { b[0] = 'X'; })},
      {"unknown version", edited([](auto& b) { b[4] = 2; })},
      {"zero width", WithPng(Header(1, 0, 2, 3), 1, 6)},
      {"zero depth", WithPng(Header(1, 3, 2, 0), 3, 2)},
      {"too deep", WithPng(Header(1, 1, 1, Texture2DArray::kMaxDepth + 1), 1, Texture2DArray::kMaxDepth + 1)},
      {"too many pixels", WithPng(Header(1, 4096, 4096, 2), 2, 2)},
      {"negative size", WithPng(Header(1, 0xFFFFFFFFu, 2, 1), 2, 2)},
      {"atlas of another height", WithPng(Header(1, 3, 2, 3), 3, 4)},
      {"atlas of another width", WithPng(Header(1, 3, 2, 3), 4, 6)},
      {"PNG stating a size it does not hold", hugePng},
      {"PNG data corrupted", edited([](auto& b) {
         // Byte 60 is 40 bytes into the PNG, past the 33 that hold its signature and size, so the
         // stated size stays right.
         for (size_t i = 60; i < b.size() - 20; ++i) b[i] ^= 0x5A;
       })},
      {"no PNG", edited([](auto& b) { b[21] = 'J'; })},
  };
  for (const auto& c : cases) EXPECT_EQ(Texture2DArray::Decode(c.bytes), nullptr) << c.what;
}

}  // namespace
