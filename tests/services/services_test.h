#pragma once
// Fixture of the services tests: a fresh application whose persistent folder and settings
// store live in a TempDir, so every test starts from an empty player (no user record, no event
// cache, no SDK records).
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "tests/support/engine_test.h"

namespace Testing {

class ServicesTest : public EngineTest {
 protected:
  ServicesTest() {
    Engine::Paths::SetPersistent(dir.Path() / "persistent");
    Engine::Paths::SetTemporaryCache(dir.Path() / "cache");
    Engine::SettingsStore::UseFile();
  }
  ~ServicesTest() override {
    Engine::SettingsStore::UseFile();
    Engine::Paths::Reset();
  }

  TempDir dir;
};

}  // namespace Testing
