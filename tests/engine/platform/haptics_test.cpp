#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

namespace {

using Engine::HapticLog;
using Engine::HapticRecord;

// A long play keeps the newest records, in order, in the room made at the first one.
TEST(HapticLogTest, KeepsTheNewestInTheRoomMadeAtTheFirstRecord) {
  HapticLog log;
  log.Record({0, 1, 0});
  const HapticRecord* room = log.Records().data();
  const long long total = 3 * HapticLog::kCapacity + 7;
  for (long long frame = 1; frame < total; ++frame) log.Record({frame, 1, 0});
  const auto& records = log.Records();
  EXPECT_EQ(records.data(), room);
  ASSERT_FALSE(records.empty());
  EXPECT_LE(records.size(), HapticLog::kCapacity);
  EXPECT_GE(records.size(), HapticLog::kCapacity / 2);
  EXPECT_EQ(records.back().frame, total - 1);
  for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].frame, records[i - 1].frame + 1) << i;
}

}  // namespace
