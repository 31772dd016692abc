/*
 * Appends in order; at 1024 records the oldest 512 go first, leaving 513 after the append.
 */
#include "engine/platform/haptics.h"

namespace Engine {

void HapticLog::Record(HapticRecord record) {
  if (records_.capacity() < kCapacity) records_.reserve(kCapacity);
  if (records_.size() == kCapacity) records_.erase(records_.begin(), records_.begin() + kCapacity / 2);
  records_.push_back(record);
}

}  // namespace Engine
