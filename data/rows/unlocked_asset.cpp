/*
 * Carries an unlock between its save-table row, its JSON form and the struct, and compares two
 * unlocks by date.
 */
#include "data/rows/unlocked_asset.h"

#include "data/rows/creation.h"

namespace Velmo::Sparvo {

UnlockedAsset UnlockedAsset::Read(const Engine::Sql::Row& row) {
  UnlockedAsset asset;
  asset.asset_id = row.GetOr<std::string>("asset_id", "");
  asset.asset_type = row.GetOr<int>("asset_type", 0);
  asset.date = row.GetOr<std::string>("date", "");
  return asset;
}

Engine::Json::Value UnlockedAsset::ToJson() const {
  Engine::Json::Value value = Engine::Json::Value::object();
  value["asset_id"] = asset_id;
  value["asset_type"] = asset_type;
  value["date"] = date;
  return value;
}

// Reads the keys that ToJson writes, so a key renamed in one must be renamed in the other.
UnlockedAsset UnlockedAsset::FromJson(const Engine::Json::Value& value) {
  UnlockedAsset asset;
  asset.asset_id = Engine::Json::Optional<std::string>(value, "asset_id").value_or("");
  asset.asset_type = Engine::Json::Optional<int32_t>(value, "asset_type").value_or(0);
  asset.date = Engine::Json::Optional<std::string>(value, "date").value_or("");
  return asset;
}

bool UnlockedAsset::IsOlderThan(const UnlockedAsset& other) const {
  // Equal texts return before any parsing, so two empty dates never reach the date parser.
  // Different texts for the same moment also give false, because the comparison below is strict.
  if (date == other.date) return false;
  return Creation::GetDateTimeFromProgressDateString(other.date) > Creation::GetDateTimeFromProgressDateString(date);
}

}  // namespace Velmo::Sparvo
