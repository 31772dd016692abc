/*
 * Helpers of the progression fixture: the start-up task runs with a base address on the local
 * machine, Record hands out the live object, which must already exist, and StoredSynced parses the
 * stored text anew at each call.
 */
#include "tests/data/progression/progression_test_support.h"

#include "data/progression/progression_startup.h"
#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "data/progression/user_progression_data_importer.h"
#include "engine/io/settings_store.h"

namespace DataTesting {

using Velmo::Connect::Progression::UserProgressionManager;

bool ProgressionTest::StartProgression() { return Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1"); }

Velmo::Sparvo::UserProgressionData& ProgressionTest::Record() { return *Velmo::Sparvo::UserProgression::Data(); }

Engine::Json::Value ProgressionTest::StoredSynced() { return Engine::Json::Parse(Engine::SettingsStore::GetString(kSyncedKey)); }

}  // namespace DataTesting
