/*
 * Converts the local record to and from JSON while keeping members it does not know. FromJson
 * stores the whole source object in document and then lays the known members over the
 * constructor's defaults; ToJson starts from that document and overwrites the known keys. A
 * missing or null member keeps its default, but one that cannot be converted makes the whole read
 * fail.
 */
#include "data/progression/user_local_progression_data.h"

#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

using Engine::Json::Value;
using Velmo::Connect::Progression::DateTimeOffset;

template <class F>
void ReadIf(const Value& object, const char* key, F&& assign) {
  const Value* member = Engine::Json::Find(object, key);
  if (member == nullptr || member->is_null()) return;
  try {
    assign(*member);
  } catch (const std::exception& e) {
    // The key is added here, so the assign functions can throw short messages without naming the
    // member.
    Engine::Json::ThrowForKey(key, e);
  }
}

}  // namespace

// A record without a stored time counts as presented one day before its creation, for example 9
// March 12:00 when made on 10 March at 12:00. FromLocal runs after the shift, so the offset is the
// one valid on the earlier day.
UserLocalProgressionData::UserLocalProgressionData()
    : LastKtzGiftCodeMothersDay2024PresentedTime(DateTimeOffset::FromLocal(Velmo::Utility::DateTimeUtility::GameNow().AddDays(-1))) {}

Value UserLocalProgressionData::ToJson() const {
  // The old document is copied first and the assignments below come after it; the other way round,
  // its stale values would replace the current ones.
  Value value = document.is_object() ? document : Value::object();
  value["schemaVersion"] = SerializedSchemaVersion;
  value["prefsImportVersion"] = SerializedPrefsImportVersion;
  value["LastKtzGiftCodeMothersDay2024PresentedTime"] = LastKtzGiftCodeMothersDay2024PresentedTime.ToIso8601();
  value["WasNotificationsPermissionRequestedOnce"] = WasNotificationsPermissionRequestedOnce;
  value["AreNotificationsEnabled"] = AreNotificationsEnabled;
  value["IsKtzGiftCodeMothersDay2024AlreadyUsed"] = IsKtzGiftCodeMothersDay2024AlreadyUsed;
  value["IsOnboardingCompleted"] = IsOnboardingCompleted;
  value["IsFavoriteCategorySelected"] = IsFavoriteCategorySelected;
  value["FavoriteCategories"] = FavoriteCategories;
  value["DailyProgression"] = DailyProgression.ToJson();
  value["CurrentTheme"] = CurrentTheme;
  return value;
}

UserLocalProgressionData UserLocalProgressionData::FromJson(const Value& value) {
  if (!value.is_object()) throw Engine::JsonError("The local record is not a JSON object.");
  UserLocalProgressionData data;
  data.document = value;
  using Engine::Json::ToBool;
  using Engine::Json::ToInt;
  ReadIf(value, "schemaVersion", [&](const Value& v) { data.SerializedSchemaVersion = ToInt(v); });
  ReadIf(value, "prefsImportVersion", [&](const Value& v) { data.SerializedPrefsImportVersion = ToInt(v); });
  ReadIf(value, "LastKtzGiftCodeMothersDay2024PresentedTime", [&](const Value& v) {
    auto date = v.is_string() ? DateTimeOffset::Parse(v.get<std::string>()) : std::nullopt;
    if (!date) throw Engine::JsonError("Could not convert to a date with offset.");
    data.LastKtzGiftCodeMothersDay2024PresentedTime = *date;
  });
  ReadIf(value, "WasNotificationsPermissionRequestedOnce", [&](const Value& v) { data.WasNotificationsPermissionRequestedOnce = ToBool(v); });
  ReadIf(value, "AreNotificationsEnabled", [&](const Value& v) { data.AreNotificationsEnabled = ToBool(v); });
  ReadIf(value, "IsKtzGiftCodeMothersDay2024AlreadyUsed", [&](const Value& v) { data.IsKtzGiftCodeMothersDay2024AlreadyUsed = ToBool(v); });
  ReadIf(value, "IsOnboardingCompleted", [&](const Value& v) { data.IsOnboardingCompleted = ToBool(v); });
  ReadIf(value, "IsFavoriteCategorySelected", [&](const Value& v) { data.IsFavoriteCategorySelected = ToBool(v); });
  ReadIf(value, "FavoriteCategories", [&](const Value& v) {
    if (!v.is_array()) throw Engine::JsonError("Expected an array.");
    // The stored list replaces the default instead of adding to it, so an empty array gives an
    // empty list.
    data.FavoriteCategories.clear();
    for (const Value& id : v) {
      // One entry that is not text rejects the record as a whole, since the exception leaves
      // FromJson.
      if (!id.is_string()) throw Engine::JsonError("Expected a text.");
      data.FavoriteCategories.push_back(id.get<std::string>());
    }
  });
  ReadIf(value, "DailyProgression", [&](const Value& v) { data.DailyProgression = DailyProgress::FromJson(v); });
  ReadIf(value, "CurrentTheme", [&](const Value& v) {
    if (!v.is_string()) throw Engine::JsonError("Expected a text.");
    data.CurrentTheme = v.get<std::string>();
  });
  return data;
}

}  // namespace Velmo::Sparvo
