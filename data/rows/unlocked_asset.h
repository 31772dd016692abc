#pragma once
// UnlockedAsset: one artwork (asset_type 0) or gem (1) the player has unlocked, a row of the save
// table unlocked_asset. Its JSON keys are its member names.
#include <cstdint>
#include <string>

#include "engine/io/json.h"
#include "engine/io/sqlite_database.h"

namespace Velmo::Sparvo {

struct UnlockedAsset {
  std::string asset_id;
  int32_t asset_type = 0;
  std::string date;

  static UnlockedAsset Read(const Engine::Sql::Row& row);
  Engine::Json::Value ToJson() const;
  // "asset_id" and "date" texts, "asset_type" a number; missing members keep their defaults.
  static UnlockedAsset FromJson(const Engine::Json::Value& value);

  // False for equal date texts, else whether the other's date is later.
  bool IsOlderThan(const UnlockedAsset& other) const;
  bool operator==(const UnlockedAsset&) const = default;
};

}  // namespace Velmo::Sparvo
