/*
 * Checks a key-value store kept in one JSON file under the persistent folder. Set must reach the
 * disk at once, Get must give the value back, and UseFile makes the store start again from a file,
 * which plays the part of a later run. Trouble with the file may only be logged as a warning.
 */
#include "engine/io/crash_metadata.h"

#include <thread>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "tests/engine/io/io_test.h"

namespace {

using Engine::CrashMetadata;
namespace Files = Engine::Files;

class CrashMetadataTest : public Testing::IoTest {
 protected:
  std::filesystem::path File() const { return dir.Path() / "persistent" / "crash_metadata.json"; }
};

TEST_F(CrashMetadataTest, ValuesAreOnDiskAtOnce) {
  CrashMetadata::Set("first_error", "boom\n");
  CrashMetadata::Set("first_error", "boom again\n");
  EXPECT_EQ(Files::ReadAllText(File()), R"({"first_error":"boom again\n"})");
  CrashMetadata::UseFile();  // a later run
  EXPECT_EQ(CrashMetadata::Get("first_error"), "boom again\n");
  EXPECT_EQ(CrashMetadata::Get("other"), std::nullopt);
}

TEST_F(CrashMetadataTest, SetsFromManyThreadsAllLand) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 20; ++i) CrashMetadata::Set("k" + std::to_string(t) + "_" + std::to_string(i), std::to_string(i));
    });
  }
  // Joining first means that no Set is still running when the store switches files and the test
  // reads the file.
  for (auto& thread : threads) thread.join();
  CrashMetadata::UseFile();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(CrashMetadata::Get("k" + std::to_string(t) + "_19"), "19");
  // 8 threads with 20 distinct keys each give 160 entries, so one update lost between two threads
  // would lower the size.
  EXPECT_EQ(Engine::Json::Parse(Files::ReadAllText(File())).size(), 160u);
}

TEST_F(CrashMetadataTest, ProblemsAreWarningsNeverErrors) {
  Files::CreateFolder(File().parent_path());
  Files::WriteAllText(File(), "not json");
  CrashMetadata::Set("first_error", "x");
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[CrashMetadata] The crash metadata file"));
  EXPECT_TRUE(Files::Exists(File().string() + ".damaged"));

  // The folder of x.json has the name of a plain file, written next, so it cannot be created and
  // the save fails. Get must still give the new value.
  CrashMetadata::UseFile(dir.Path() / "nofolder-file" / "x.json");
  Files::WriteAllText(dir.Path() / "nofolder-file", "blocks the folder");
  CrashMetadata::Set("first_error", "y");
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[CrashMetadata] Cannot save the crash metadata"));
  EXPECT_EQ(CrashMetadata::Get("first_error"), "y");
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

}  // namespace
