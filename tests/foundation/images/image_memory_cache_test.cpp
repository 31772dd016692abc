#include "foundation/images/image_memory_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/foundation/images/image_test_support.h"

namespace {

using Velmo::Sparvo::ImageBytes;
using Velmo::Sparvo::ImageMemoryCache;

ImageBytes Bytes(size_t length, uint8_t fill = 1) {
  return std::make_shared<const std::vector<uint8_t>>(length, fill);
}

std::vector<std::string> Keys(ImageMemoryCache& cache, const std::vector<std::string>& candidates) {
  std::vector<std::string> present;
  ImageBytes out;
  for (const auto& key : candidates)
    if (cache.TryGet(key, out)) present.push_back(key);
  return present;
}

TEST(ImageMemoryCacheTest, BoundIsAFractionOfTheDeviceMemory) {
  const float megabytes = static_cast<float>(ImageMemoryCache::SystemMemoryMegabytes());
  ASSERT_GT(megabytes, 0);
  EXPECT_EQ(ImageMemoryCache(0.02f).MaxCacheSize(), static_cast<int64_t>(megabytes * 1048576.0f * 0.02f));
  EXPECT_NO_THROW(ImageMemoryCache(1.0f));
  for (float fraction : {0.0f, -0.1f, 1.01f, NAN}) {
    try {
      ImageMemoryCache cache(fraction);
      ADD_FAILURE() << fraction;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), "Fraction must be between 0 and 1. (Parameter 'fractionOfTotalMemory')");
    }
  }
}

TEST(ImageMemoryCacheTest, EvictsLeastRecentlyUsedFirst) {
  // A (60) and B (30) in a bound of 100: C (50) evicts A only.
  auto cache = ImageMemoryCache::WithMaxCacheSize(100);
  cache->Add("A", Bytes(60));
  cache->Add("B", Bytes(30));
  cache->Add("C", Bytes(50));
  EXPECT_EQ(cache->CurrentCacheSize(), 80);
  ImageBytes out;
  EXPECT_FALSE(cache->TryGet("A", out));

  // Reading B before adding C keeps B: A goes, C comes in beside B.
  auto read = ImageMemoryCache::WithMaxCacheSize(100);
  read->Add("A", Bytes(60));
  read->Add("B", Bytes(30));
  ASSERT_TRUE(read->TryGet("A", out));  // A is now the most recent; B the least
  read->Add("C", Bytes(50));            // 90 + 50: B goes first, then A
  EXPECT_EQ(Keys(*read, {"A", "B", "C"}), std::vector<std::string>{"C"});

  // A picture larger than the bound evicts everything and stays alone.
  cache->Add("D", Bytes(120));
  EXPECT_EQ(Keys(*cache, {"A", "B", "C", "D"}), std::vector<std::string>{"D"});
  EXPECT_EQ(cache->CurrentCacheSize(), 120);
}

TEST(ImageMemoryCacheTest, ReadingMakesAnEntryTheMostRecent) {
  auto cache = ImageMemoryCache::WithMaxCacheSize(100);
  cache->Add("A", Bytes(40));
  cache->Add("B", Bytes(40));
  ImageBytes out;
  ASSERT_TRUE(cache->TryGet("A", out));
  cache->Add("C", Bytes(40));
  EXPECT_EQ(Keys(*cache, {"A", "B", "C"}), (std::vector<std::string>{"A", "C"}));
}

TEST(ImageMemoryCacheTest, AddingAKnownKeyKeepsItsBytesAndRefreshesIt) {
  auto cache = ImageMemoryCache::WithMaxCacheSize(100);
  cache->Add("A", Bytes(40, 7));
  cache->Add("B", Bytes(40));
  cache->Add("A", Bytes(10, 9));
  EXPECT_EQ(cache->CurrentCacheSize(), 80);
  cache->Add("C", Bytes(40));  // B is the least recent now
  ImageBytes out;
  ASSERT_TRUE(cache->TryGet("A", out));
  EXPECT_EQ(out->size(), 40u);
  EXPECT_EQ(out->front(), 7);
  EXPECT_FALSE(cache->TryGet("B", out));
}

TEST(ImageMemoryCacheTest, NullBytesAreRefusedAndLowMemoryEmptiesTheCache) {
  auto cache = ImageMemoryCache::WithMaxCacheSize(100);
  EXPECT_THROW(cache->Add("A", nullptr), std::invalid_argument);
  cache->Add("A", Bytes(10));
  cache->OnLowMemory();
  EXPECT_EQ(cache->Count(), 0u);
  EXPECT_EQ(cache->CurrentCacheSize(), 0);
  cache->Add("B", Bytes(90));
  EXPECT_EQ(cache->CurrentCacheSize(), 90);
}

TEST(ImageMemoryCacheTest, InCacheDecodesIntoANewTexture) {
  auto cache = ImageMemoryCache::WithMaxCacheSize(1 << 20);
  cache->Add("good", std::make_shared<const std::vector<uint8_t>>(Testing::PngPicture(3, 5, {1, 2, 3, 255})));
  cache->Add("broken", Bytes(16));
  std::shared_ptr<Engine::Texture2D> texture;
  ASSERT_TRUE(cache->InCache("good", texture));
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 5);
  EXPECT_EQ(texture->GetPixel32(1, 1), (Engine::Color32{1, 2, 3, 255}));
  // Bytes that do not decode leave the texture as it was made.
  ASSERT_TRUE(cache->InCache("broken", texture));
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_FALSE(cache->InCache("absent", texture));
}

// Pixels of a width x height picture in one colour, as a decoder gives them.
Velmo::Sparvo::DecodedPixels Pixels(int width, int height, uint8_t red) {
  Engine::Render::DecodedImage image{width, height, Engine::TextureFormat::RGBA32, {}};
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {red, 0, 0, 255});
  return std::make_shared<const Engine::Render::DecodedImage>(std::move(image));
}

TEST(ImageMemoryCacheTest, AHitWithPixelsCopiesThemAndDecodesNothing) {
  auto cache = ImageMemoryCache::WithMaxCacheSize(1 << 20);
  // The bytes are no picture: a texture of the pixels' size shows nothing was decoded.
  cache->Add("banner", Bytes(16), Pixels(3, 5, 200));
  std::shared_ptr<Engine::Texture2D> first;
  ASSERT_TRUE(cache->InCache("banner", first));
  EXPECT_EQ(first->Width(), 3);
  EXPECT_EQ(first->Height(), 5);
  EXPECT_EQ(first->GetPixel32(2, 4), (Engine::Color32{200, 0, 0, 255}));
  // Each hit owns its pixels: painting one texture leaves the cache and the next hit alone.
  first->SetPixel32(2, 4, {1, 1, 1, 1});
  std::shared_ptr<Engine::Texture2D> second;
  ASSERT_TRUE(cache->InCache("banner", second));
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetPixel32(2, 4), (Engine::Color32{200, 0, 0, 255}));
}

TEST(ImageMemoryCacheTest, TheBoundCountsPixelsAndBytesAndEvictsTheOldest) {
  auto cache = ImageMemoryCache::WithMaxCacheSize(100);
  cache->Add("A", Bytes(10), Pixels(5, 2, 1));  // 10 + 40
  cache->Add("B", Bytes(10), Pixels(5, 2, 2));  // 10 + 40
  EXPECT_EQ(cache->CurrentCacheSize(), 100);
  cache->Add("C", Bytes(10));
  EXPECT_EQ(Keys(*cache, {"A", "B", "C"}), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(cache->CurrentCacheSize(), 60);
  cache->Add("D", Bytes(10), Pixels(11, 2, 4));  // 10 + 88: B goes, then C
  EXPECT_EQ(Keys(*cache, {"B", "C", "D"}), (std::vector<std::string>{"D"}));
  EXPECT_EQ(cache->CurrentCacheSize(), 98);
}

}  // namespace
