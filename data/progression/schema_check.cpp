/*
 * Compares the schema version stored in a record with the current one and sorts the record into
 * one of four outcomes. The version may be an integer or a text holding one, and storedVersion is
 * written only after the checks have passed.
 */
#include "data/progression/schema_check.h"

#include <climits>

#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"

namespace Velmo::Connect::Progression {
namespace {

constexpr const char* kKey = "schemaVersion";

// Text goes into the log without JSON quotes, other values in their JSON form.
std::string ValueText(const Engine::Json::Value& value) {
  return value.is_string() ? value.get<std::string>() : Engine::Json::Write(value);
}

}  // namespace

SchemaCheck CheckSchemaVersion(const Engine::Json::Value* map, int currentVersion, int& storedVersion) {
  if (map == nullptr || !map->is_object() || map->empty()) return SchemaCheck::Corrupted;
  const Engine::Json::Value* value = Engine::Json::Find(*map, kKey);
  if (value == nullptr) {
    Engine::Debug::LogError("Missing key schemaVersion in save.");
    return SchemaCheck::Corrupted;
  }
  std::optional<int64_t> version;
  if (value->is_number_integer()) {
    version = value->get<int64_t>();
  } else if (value->is_string()) {
    version = Engine::DotNet::TryParseInt64(value->get<std::string>());
  }
  // The version is read as 64 bits so that 3000000000 is refused here instead of being cut to an
  // int. A value of -1 passes this test and is reported as negative below.
  if (!version || *version < INT32_MIN || *version > INT32_MAX) {
    Engine::Debug::LogError(Engine::DotNet::Format("Bad format for key {0} in save ({1}).", kKey, ValueText(*value)));
    return SchemaCheck::Corrupted;
  }
  if (*version < 0) {
    Engine::Debug::LogError(Engine::DotNet::Format("{0} must be a positive integer ({1}).", kKey, ValueText(*value)));
    return SchemaCheck::Corrupted;
  }
  storedVersion = static_cast<int>(*version);
  if (storedVersion == currentVersion) return SchemaCheck::UpToDate;
  return storedVersion > currentVersion ? SchemaCheck::Newer : SchemaCheck::Older;
}

}  // namespace Velmo::Connect::Progression
