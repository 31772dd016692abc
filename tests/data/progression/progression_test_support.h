#pragma once
// The progression records' fixture: the data fixture with both databases set up, and the
// start-up order of the records.
#include <memory>
#include <string>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_progression_data.h"
#include "data/progression/user_progression_manager.h"
#include "tests/data/data_test_support.h"

namespace DataTesting {

inline constexpr const char* kSyncedKey = "com.velmo.sparvo.user_progression";

class ProgressionTest : public DataTest {
 protected:
  ProgressionTest() {
    ShipContent(kContentSql, "checksum-1");
    RunSetup();
  }
  // The progression task of the start-up sequence; returns whether the key existed.
  bool StartProgression();
  Velmo::Sparvo::UserProgressionData& Record();
  Engine::Json::Value StoredSynced();
};

}  // namespace DataTesting
