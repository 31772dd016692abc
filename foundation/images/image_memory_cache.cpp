#include "foundation/images/image_memory_cache.h"

#include <unistd.h>

#include <stdexcept>

namespace Velmo::Sparvo {

ImageMemoryCache::ImageMemoryCache(float fractionOfTotalMemory) {
  if (!(fractionOfTotalMemory > 0.0f && fractionOfTotalMemory <= 1.0f))
    throw std::out_of_range("Fraction must be between 0 and 1. (Parameter 'fractionOfTotalMemory')");
  const float megabytes = static_cast<float>(SystemMemoryMegabytes());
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

void ImageMemoryCache::Add(const std::string& key, ImageBytes image) {
  if (!image) throw std::invalid_argument("Value cannot be null. (Parameter 'image')");
  std::lock_guard lock(lockObject_);
  if (auto it = cache_.find(key); it != cache_.end()) {
    lruList_.splice(lruList_.end(), lruList_, it->second.recency);
    return;
  }
  const auto length = static_cast<int64_t>(image->size());
  while (!cache_.empty() && currentCacheSize_ + length > maxCacheSize_) Evict();
  lruList_.push_back(key);
  cache_.emplace(key, Entry{std::move(image), std::prev(lruList_.end())});
  currentCacheSize_ += length;
}

void ImageMemoryCache::Evict() {
  if (lruList_.empty()) return;
  auto it = cache_.find(lruList_.front());
  if (it == cache_.end()) return;
  currentCacheSize_ -= static_cast<int64_t>(it->second.bytes->size());
  cache_.erase(it);
  lruList_.pop_front();
}

bool ImageMemoryCache::TryGet(const std::string& key, ImageBytes& image) {
  std::lock_guard lock(lockObject_);
  auto it = cache_.find(key);
  if (it == cache_.end()) return false;
  lruList_.splice(lruList_.end(), lruList_, it->second.recency);
  image = it->second.bytes;
  return true;
}

bool ImageMemoryCache::InCache(const std::string& key, std::shared_ptr<Engine::Texture2D>& texture) {
  ImageBytes bytes;
  if (!TryGet(key, bytes)) return false;
  texture = Engine::Texture2D::Create(2, 2);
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
