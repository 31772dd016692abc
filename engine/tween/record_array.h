#pragma once
// RecordArray<T>: the tween manager's records by index, in blocks of 64 placed side by side.
// Records made one after another share cache lines and pages (a std::deque of records this
// large gives each its own allocation), and no record moves when the array grows: a callback
// may make tweens while a step holds references to records.
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine::TweenDetail {

template <class T>
class RecordArray {
 public:
  static constexpr std::size_t kBlock = 64;

  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
  const T& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  // Appends a default record.
  T& emplace_back() {
    if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<T[]>(kBlock));
    return (*this)[size_++];
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace Engine::TweenDetail
