#pragma once
// The schema check of a stored record's map: missing, malformed and negative versions are
// Corrupted (logged), equal is UpToDate, greater NewerSchemaVersion, smaller needs an upgrade.
#include "data/progression/progression_types.h"
#include "engine/io/json.h"

namespace Velmo::Connect::Progression {

enum class SchemaCheck { Corrupted, UpToDate, Newer, Older };

// The map may be null (absent). `storedVersion` receives the stored version when there is one.
SchemaCheck CheckSchemaVersion(const Engine::Json::Value* map, int currentVersion, int& storedVersion);

}  // namespace Velmo::Connect::Progression
