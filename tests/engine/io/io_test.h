#pragma once
// Fixture of the io tests: the persistent, temporary and packaged folders point into a fresh
// TempDir, and the stores read their files from there.
#include "engine/io/crash_metadata.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "tests/support/engine_test.h"

namespace Testing {

class IoTest : public EngineTest {
 protected:
  IoTest() {
    Engine::Paths::SetPersistent(dir.Path() / "persistent");
    Engine::Paths::SetTemporaryCache(dir.Path() / "cache");
    Engine::Paths::SetPackaged(dir.Path() / "packaged");
    Engine::SettingsStore::UseFile();
    Engine::CrashMetadata::UseFile();
  }
  ~IoTest() override {
    Engine::SettingsStore::UseFile();
    Engine::CrashMetadata::UseFile();
    Engine::Paths::Reset();
  }

  TempDir dir;
};

}  // namespace Testing
