// The progression records kept in the settings store, loaded, upgraded and imported as at
// start-up. The input is the local record, the synced record and the old daily-gem date text,
// separated by "\n--\n"; a missing part leaves its key absent.
#include "data/progression/progression_startup.h"
#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "engine/io/settings_store.h"
#include "tests/fuzz/fuzz_world.h"

namespace {

void Store(std::string_view key, std::string_view text, bool present) {
  if (present)
    Engine::SettingsStore::SetString(key, text);
  else
    Engine::SettingsStore::DeleteKey(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzing::UseDatabases();
  const std::string_view input = Fuzzing::Text(data, size);
  const auto [local, rest] = Fuzzing::SplitOnce(input, "\n--\n");
  const auto [synced, date] = Fuzzing::SplitOnce(rest, "\n--\n");
  Engine::SettingsStore::DeleteAll();
  Store(Velmo::Sparvo::UserLocalProgressionManager::LocalPrefsKey, local, true);
  Store(Velmo::Sparvo::ProgressionStartup::SyncedPrefsKey, synced, !rest.empty());
  Store("DAILY_GEM_COLLECT_DATE_KEY", date, !date.empty());
  Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
  // The records as the game goes on: a change of each is written back.
  Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);
  Velmo::Sparvo::UserLocalProgression::SetIsOnboardingCompleted(true);
  return 0;
}
