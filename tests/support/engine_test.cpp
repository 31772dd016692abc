/*
 * Puts the engine's global state (logger, clock, time zone and random generator) into a known
 * condition before each test and resets it afterwards, so that tests do not affect one another. It
 * also makes temporary folders and finds the source and packaged ones.
 */
#include "tests/support/engine_test.h"

#include <cstdlib>
#include <random>

#include "engine/core/random.h"
#include "engine/core/system_clock.h"

namespace Testing {

EngineTest::EngineTest() {
  Engine::Logger::Reset();
  Engine::Logger::SetOutput(nullptr);
  Engine::SystemClock::UseRealClock();
  Engine::SystemClock::UseProcessZone();
  // Every test draws the same numbers, so a run repeats exactly.
  Engine::Random::SetDefault(std::make_shared<Engine::Random>(kTestSeed));
}

EngineTest::~EngineTest() {
  Engine::Logger::Reset();
  Engine::SystemClock::UseRealClock();
  Engine::SystemClock::UseProcessZone();
  Engine::Random::SetDefault(nullptr);
}

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("sparvo-test-" + std::to_string(rd()));
    // False means that the folder already existed, so another name is drawn and no folder is
    // shared.
    if (std::filesystem::create_directories(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The form with an error code does not throw for a failed removal, which matters in a
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path BuiltPackagedDir() { return SPARVO_BUILT_PACKAGED_DIR; }

std::filesystem::path SourceDir() {
  const char* dir = std::getenv("SPARVO_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

}  // namespace Testing
