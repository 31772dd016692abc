#pragma once
// The haptic feedback a device played, for tests and tools to read back. The log keeps the
// newest records: room for kCapacity is made at the first one, and once it is full the older
// half goes, so a long play records its feedback without allocating.
#include <cstddef>
#include <vector>

namespace Engine {

// One haptic feedback the device played: the frame, the Android feedback constant and flags.
struct HapticRecord {
  long long frame = 0;
  int constant = 0;
  int flags = 0;
  bool operator==(const HapticRecord&) const = default;
};

class HapticLog {
 public:
  static constexpr std::size_t kCapacity = 1024;

  void Record(HapticRecord record);
  // Oldest first.
  const std::vector<HapticRecord>& Records() const { return records_; }
  void Clear() { records_.clear(); }

 private:
  std::vector<HapticRecord> records_;
};

}  // namespace Engine
