#include "foundation/logging/log_tools.h"

#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/crash_metadata.h"
#include "foundation/logging/log.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::CrashMetadata;
using Engine::LogType;
using Velmo::Utility::Logging::Log;
using Velmo::Utility::Logging::LogTools;

class LogToolsTest : public Testing::EngineTest {
 protected:
  LogToolsTest() {
    LogTools::ResetForTesting();
    CrashMetadata::UseFile(dir.Path() / "crash_metadata.json");
  }
  ~LogToolsTest() override {
    LogTools::ResetForTesting();
    CrashMetadata::UseFile();
  }
  static std::optional<std::string> FirstError() { return CrashMetadata::Get("first_error"); }
  // What reached the engine's output, past the filter.
  std::vector<std::string> passed;
  void CaptureOutput() {
    Engine::Logger::SetOutput([this](LogType, const std::string& text) { passed.push_back(text); });
  }

  Testing::TempDir dir;
};

TEST_F(LogToolsTest, FilterAtWarningAndOnlyFailuresRecorded) {
  CaptureOutput();
  Engine::Debug::LogError("before init");
  LogTools::Init();
  EXPECT_TRUE(LogTools::IsInitialized());
  Engine::Debug::Log("information");
  Engine::Debug::LogWarning("a warning");
  EXPECT_EQ(passed, (std::vector<std::string>{"before init", "a warning"}));
  // An error before Init and warnings after it are never recorded.
  EXPECT_FALSE(FirstError());

  Engine::Debug::LogMessage(LogType::Assert, "assertion failed", "at Board.Paint()");
  EXPECT_EQ(FirstError(), "assertion failed\nat Board.Paint()");
  Engine::Debug::LogError("second");
  EXPECT_EQ(FirstError(), "assertion failed\nat Board.Paint()");
}

TEST_F(LogToolsTest, SecondInitChangesNothing) {
  LogTools::Init();
  Engine::Logger::SetFilter(LogType::Error);  // changed by someone after start-up
  LogTools::Init();
  EXPECT_EQ(Engine::Logger::Filter(), LogType::Error);
  // The subscription made by the first call still records.
  Log::Exception(std::runtime_error("boom"));
  EXPECT_EQ(FirstError(), "boom\n");
}

TEST_F(LogToolsTest, FailureOnAWorkerIsRecordedWhenTheMainThreadDrains) {
  LogTools::Init();
  std::thread([] { Engine::Debug::LogException("worker failed"); }).join();
  EXPECT_FALSE(FirstError());
  Frame();
  EXPECT_EQ(FirstError(), "worker failed\n");
}

TEST_F(LogToolsTest, MainThreadFailureBeatsAPostedOne) {
  LogTools::Init();
  std::thread([] { Engine::Debug::LogError("from the worker"); }).join();
  Log::Error("from the main thread");
  Frame();
  EXPECT_EQ(FirstError(), "from the main thread\n");
}

TEST_F(LogToolsTest, RecordIsCutTo1024Utf16Units) {
  LogTools::Init();
  // 1021 units of message, then "\n" and a trace starting with an emoji (two units) that would
  // end at unit 1024: the pair is not split, so the record stops before it.
  const std::string message(1021, 'm');
  Engine::Debug::LogMessage(LogType::Error, message, "x\xF0\x9F\x98\x80" + std::string(3000, 't'));
  const auto record = FirstError();
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, message + "\nx");

  LogTools::SetCrashMetadata("long", std::string(3000, 'a'));
  EXPECT_EQ(CrashMetadata::Get("long"), std::string(1024, 'a'));
}

TEST_F(LogToolsTest, LongMessageKeepsItsFirst1024Units) {
  LogTools::Init();
  const std::string message = std::string(2999, 'x') + "\xC3\xA9";  // 3000 units, 3001 bytes
  Engine::Debug::LogMessage(LogType::Exception, message, std::string(5000, 's'));
  EXPECT_EQ(FirstError(), std::string(1024, 'x'));
}

}  // namespace
