#pragma once
// CountRecord: the row of a count query whose count column is named N.
#include <cstdint>

#include "engine/io/sqlite_database.h"

namespace Velmo::Sparvo {

struct CountRecord {
  int32_t N = 0;

  static CountRecord Read(const Engine::Sql::Row& row) { return CountRecord{row.GetOr<int>("N", 0)}; }
};

}  // namespace Velmo::Sparvo
