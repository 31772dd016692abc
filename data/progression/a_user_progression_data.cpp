/*
 * Builds the list of JSON members a progression record exposes and narrows it to one target and
 * direction. JsonPropertiesResolver calls the record's virtual Members, so entries added by a
 * concrete class pass through the same filter as the base ones. Dates travel as ISO 8601 text.
 */
#include "data/progression/a_user_progression_data.h"

namespace Velmo::Connect::Progression {
namespace {

Engine::Json::Value WriteDate(const DateTimeOffset& date) { return date.ToIso8601(); }

// A value that is not a string and a text that does not parse end in the same JsonError, which
// names the key; no default date is substituted.
DateTimeOffset ReadDate(const Engine::Json::Value& value, const std::string& key) {
  auto date = value.is_string() ? DateTimeOffset::Parse(value.get<std::string>()) : std::nullopt;
  if (!date) throw Engine::JsonError("Could not convert '" + key + "' to a date with offset.");
  return *date;
}

}  // namespace

std::vector<JsonMember> AUserProgressionData::Members() const {
  return {
      {SchemaVersionKey, JsonIgnoreDeserialization,
       [](const AUserProgressionData& d) { return Engine::Json::Value(d.SerializedSchemaVersion()); }, nullptr},
      {"updatedAt", JsonNone, [](const AUserProgressionData& d) { return WriteDate(d.UpdatedAt); },
       [](AUserProgressionData& d, const Engine::Json::Value& v) { d.UpdatedAt = ReadDate(v, "updatedAt"); }},
      {"mergeBaseTime", JsonLocalOnly, [](const AUserProgressionData& d) { return WriteDate(d.MergeBaseTime); },
       [](AUserProgressionData& d, const Engine::Json::Value& v) { d.MergeBaseTime = ReadDate(v, "mergeBaseTime"); }},
  };
}

std::vector<JsonMember> JsonPropertiesResolver(const AUserProgressionData& data, JsonSerializationTarget target,
                                               bool serialize) {
  std::vector<JsonMember> members;
  for (JsonMember& member : data.Members()) {
    // A member without a function for the direction is dropped even when no marker excludes it, so
    // whoever receives the list can call that function unchecked. schemaVersion is kept for
    // writing and left out for reading.
    if (serialize && ((member.markers & JsonIgnoreSerialization) || !member.write)) continue;
    if (!serialize && ((member.markers & JsonIgnoreDeserialization) || !member.read)) continue;
    if (target == JsonSerializationTarget::Cloud && (member.markers & JsonLocalOnly)) continue;
    if (target == JsonSerializationTarget::Local && (member.markers & JsonCloudOnly)) continue;
    members.push_back(std::move(member));
  }
  return members;
}

}  // namespace Velmo::Connect::Progression
