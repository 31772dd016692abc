/*
 * Holds pictures in a hash map and their keys in a list ordered by last use; each entry stores its
 * own list position, so a hit moves its key to the back without a search. Add evicts from the
 * front until the new picture fits. The map, the list and the size total must change together,
 * under lockObject_.
 */
#include "foundation/images/image_memory_cache.h"

#include <unistd.h>

#include <stdexcept>

namespace Velmo::Sparvo {

ImageMemoryCache::ImageMemoryCache(float fractionOfTotalMemory) {
  // Written as a negation so that NaN, which fails both comparisons, is rejected too.
  if (!(fractionOfTotalMemory > 0.0f && fractionOfTotalMemory <= 1.0f))
    throw std::out_of_range("Fraction must be between 0 and 1. (Parameter 'fractionOfTotalMemory')");
  const float megabytes = static_cast<float>(SystemMemoryMegabytes());
  // With 4096 MB and a fraction of 0.02 the bound is about 85.9 million bytes.
  maxCacheSize_ = static_cast<int64_t>(megabytes * 1048576.0f * fractionOfTotalMemory);
}

std::unique_ptr<ImageMemoryCache> ImageMemoryCache::WithMaxCacheSize(int64_t maxCacheSize) {
  return std::unique_ptr<ImageMemoryCache>(new ImageMemoryCache(Bound{maxCacheSize}));
}

int64_t ImageMemoryCache::SystemMemoryMegabytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
}

void ImageMemoryCache::Add(const std::string& key, ImageBytes image, DecodedPixels pixels) {
  if (!image) throw std::invalid_argument("Value cannot be null. (Parameter 'image')");
  std::lock_guard lock(lockObject_);
  if (Refresh(key)) return;
  // With a bound of 100 and entries of 40 and 50, oldest first, adding 30 evicts the 40 and ends
  // at 80.
  const auto length = static_cast<int64_t>(image->size() + (pixels ? pixels->pixels.size() : 0));
  while (!cache_.empty() && currentCacheSize_ + length > maxCacheSize_) Evict();
  // The key goes into the list first, because the entry stores an iterator to it.
  lruList_.push_back(key);
  cache_.emplace(key, Entry{std::move(image), std::move(pixels), length, std::prev(lruList_.end())});
  currentCacheSize_ += length;
}

void ImageMemoryCache::Evict() {
  if (lruList_.empty()) return;
  auto it = cache_.find(lruList_.front());
  if (it == cache_.end()) return;
  currentCacheSize_ -= it->second.size;
  cache_.erase(it);
  lruList_.pop_front();
}

const ImageMemoryCache::Entry* ImageMemoryCache::Refresh(const std::string& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  // Splicing relinks the node without copying it, so the stored iterator stays valid.
  lruList_.splice(lruList_.end(), lruList_, it->second.recency);
  return &it->second;
}

bool ImageMemoryCache::TryGet(const std::string& key, ImageBytes& image) {
  std::lock_guard lock(lockObject_);
  const Entry* entry = Refresh(key);
  if (!entry) return false;
  image = entry->bytes;
  return true;
}

bool ImageMemoryCache::InCache(const std::string& key, std::shared_ptr<Engine::Texture2D>& texture) {
  ImageBytes bytes;
  DecodedPixels pixels;
  {
    // The lock covers only the copying of two shared pointers. The texture is filled after it, and
    // an eviction meanwhile cannot free data these copies still own.
    std::lock_guard lock(lockObject_);
    const Entry* entry = Refresh(key);
    if (!entry) return false;
    bytes = entry->bytes;
    pixels = entry->pixels;
  }
  texture = Engine::Texture2D::Create(2, 2);
  if (pixels)
    texture->LoadImage(*pixels);  // a copy: the texture's pixels are its own
  else
    texture->LoadImage(*bytes);
  return true;
}

void ImageMemoryCache::OnLowMemory() {
  std::lock_guard lock(lockObject_);
  cache_ = {};
  lruList_ = {};
  currentCacheSize_ = 0;
}

int64_t ImageMemoryCache::CurrentCacheSize() const {
  std::lock_guard lock(lockObject_);
  return currentCacheSize_;
}

size_t ImageMemoryCache::Count() const {
  std::lock_guard lock(lockObject_);
  return cache_.size();
}

}  // namespace Velmo::Sparvo
