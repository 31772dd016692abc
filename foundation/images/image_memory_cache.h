#pragma once
// ImageMemoryCache: recently loaded pictures, bounded by a fraction of the device's memory and
// evicted least recently used first. An entry keeps the encoded bytes and, when the loader gives
// them, the decoded pixels, so that a hit only copies pixels into a texture (decoding a banner
// on the main thread takes milliseconds); the bound counts both.
//
// Safe from any thread: one lock guards the map, the recency list and the size. InCache makes
// a texture, so call it on the main thread.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/image_codec.h"
#include "engine/render/texture.h"

namespace Velmo::Sparvo {

// Encoded picture bytes, shared between the cache and its readers.
using ImageBytes = std::shared_ptr<const std::vector<uint8_t>>;
// The same picture decoded; null where only the bytes are known.
using DecodedPixels = std::shared_ptr<const Engine::Render::DecodedImage>;

class ImageMemoryCache {
 public:
  // The bound is the device's memory in megabytes x 1048576 x the fraction. A fraction outside
  // (0, 1] throws std::out_of_range.
  explicit ImageMemoryCache(float fractionOfTotalMemory);
  // A cache with an explicit bound in bytes.
  static std::unique_ptr<ImageMemoryCache> WithMaxCacheSize(int64_t maxCacheSize);

  // Stores the bytes (and their pixels, when given) as the most recent entry, evicting the least
  // recent ones until the sizes of both fit (a picture larger than the bound is kept alone). A
  // key already present only becomes the most recent; its entry stays. Null bytes throw
  // std::invalid_argument.
  void Add(const std::string& key, ImageBytes image, DecodedPixels pixels = nullptr);
  // The bytes, made the most recent entry.
  bool TryGet(const std::string& key, ImageBytes& image);
  // The picture in a new texture of its own: a copy of the stored pixels, or the bytes decoded
  // when the entry has none (made at 2 by 2; bytes that do not decode leave it so).
  bool InCache(const std::string& key, std::shared_ptr<Engine::Texture2D>& texture);
  // Empties the cache.
  void OnLowMemory();

  int64_t CurrentCacheSize() const;
  int64_t MaxCacheSize() const { return maxCacheSize_; }
  size_t Count() const;

  // The device's memory in megabytes.
  static int64_t SystemMemoryMegabytes();

 private:
  struct Entry {
    ImageBytes bytes;
    DecodedPixels pixels;
    int64_t size = 0;
    std::list<std::string>::iterator recency;
  };
  struct Bound {
    int64_t bytes;
  };
  explicit ImageMemoryCache(Bound bound) : maxCacheSize_(bound.bytes) {}
  void Evict();
  // The entry made the most recent; null when absent. Call with the lock held.
  const Entry* Refresh(const std::string& key);

  mutable std::mutex lockObject_;
  std::unordered_map<std::string, Entry> cache_;
  std::list<std::string> lruList_;  // least recently used first
  int64_t currentCacheSize_ = 0;
  int64_t maxCacheSize_ = 0;
};

}  // namespace Velmo::Sparvo
