// The settings file read at start, then written back after a change.
#include "engine/io/files.h"
#include "engine/io/settings_store.h"
#include "tests/fuzz/fuzz_world.h"

// Loads the raw input as the settings file, changes one value, saves, and selects the same file
// again for a last read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzing::UseEngine();
  const auto file = Fuzzing::Persistent() / "fuzz-settings.json";
  // The folder outlives a single run, so whatever an earlier input left here is cleared first.
  std::filesystem::remove_all(Fuzzing::Persistent() / "aside");
  Engine::Files::WriteAllBytes(file, std::span(data, size));
  Engine::SettingsStore::UseFile(file);
  (void)Engine::SettingsStore::GetString("SETTINGS_MUSIC_KEY");
  Engine::SettingsStore::SetInt("SETTINGS_SOUND_KEY", 1);
  (void)Engine::SettingsStore::Save();
  Engine::SettingsStore::UseFile(file);
  (void)Engine::SettingsStore::GetInt("SETTINGS_SOUND_KEY");
  // The trailing dot spares the settings file itself, which the next input overwrites.
  for (const auto& entry : std::filesystem::directory_iterator(Fuzzing::Persistent()))
    if (entry.path().filename().string().starts_with("fuzz-settings.json.")) std::filesystem::remove(entry.path());
  return 0;
}
