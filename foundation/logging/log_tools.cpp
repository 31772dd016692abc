#include "foundation/logging/log_tools.h"

#include <atomic>

#include "engine/core/main_thread.h"
#include "engine/core/utf16.h"
#include "engine/io/crash_metadata.h"

namespace Velmo::Utility::Logging {
namespace {

// Read from any thread by HandleLog; written by Init (main thread) and, for the flag of the
// first error, by HandleFirstError (main thread).
std::atomic<bool> isInitialized{false};
std::atomic<bool> firstErrorLogged{false};
std::atomic<Engine::Logger::Token> subscription{0};

}  // namespace

bool LogTools::IsInitialized() { return isInitialized; }

void LogTools::Init() {
  if (isInitialized) return;
  isInitialized = true;
  // The main context is the engine's main-thread dispatcher: its thread is the one that runs
  // the player loop, and work posted to it runs there.
  Engine::Logger::SetFilter(Engine::LogType::Warning);
  subscription = Engine::Logger::AddMessageReceivedThreaded(&LogTools::HandleLog);
}

void LogTools::SetCrashMetadata(std::string_view key, std::string_view value) {
  Engine::CrashMetadata::Set(key, Engine::Utf16::Cut(value, kMaxMetadataLength));
}

void LogTools::HandleLog(const std::string& logString, const std::string& stackTrace, Engine::LogType type) {
  if (!isInitialized || firstErrorLogged) return;
  if (type != Engine::LogType::Error && type != Engine::LogType::Assert && type != Engine::LogType::Exception) return;
  std::string record = logString + "\n" + stackTrace;
  if (Engine::MainThread::IsCurrent()) {
    HandleFirstError(record);
  } else {
    Engine::MainThread::Post([record = std::move(record)] { HandleFirstError(record); });
  }
}

void LogTools::HandleFirstError(const std::string& state) {
  // A second failure posted before the first was handled is dropped here.
  if (firstErrorLogged) return;
  // Set before storing: a store that fails logs warnings only, but nothing it logs may be
  // taken for the first error.
  firstErrorLogged = true;
  SetCrashMetadata(kFirstErrorKey, Engine::Utf16::Cut(state, kMaxMetadataLength));
}

void LogTools::ResetForTesting() {
  if (const Engine::Logger::Token token = subscription.exchange(0)) Engine::Logger::RemoveMessageReceivedThreaded(token);
  isInitialized = false;
  firstErrorLogged = false;
}

}  // namespace Velmo::Utility::Logging
