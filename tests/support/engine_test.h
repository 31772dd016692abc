#pragma once
// Shared fixture: a fresh application (scene, time, routines) and a log capture per test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Testing {

class EngineTest : public ::testing::Test {
 protected:
  // The seed of the engine's default random generator in every test.
  static constexpr uint64_t kTestSeed = 20261226;

  EngineTest();
  ~EngineTest() override;

  // One frame of 1/60 s (or the given length).
  void Frame(double seconds = 1.0 / 60.0) { app.Frame(seconds); }
  void Frames(int n, double seconds = 1.0 / 60.0) { app.Frames(n, seconds); }

  Engine::LogCapture log;
  Engine::Application app;
};

// A fresh, empty folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The repository's source folder (for fixtures).
std::filesystem::path SourceDir();
// The build's packaged data folder, with what the content build made (the ad stand-in's
// sample pictures, say).
std::filesystem::path BuiltPackagedDir();

}  // namespace Testing
