#pragma once
// LogTools: what reaches the engine's log, and the crash-report record of the run's first
// failure. Init runs once, first thing at start-up, on the main thread: from then on the log's
// filter is Warning (information messages are dropped) and every passing message, from any
// thread, goes through HandleLog, which records the first error, assertion or exception as the
// crash-report metadata "first_error" (message, "\n", stack trace, at most 1024 UTF-16 units).
//
// The record is written on the main thread only: a failure logged on another thread is posted
// to the main-thread dispatcher and recorded when the player loop drains it, unless a failure
// handled on the main thread was recorded first.
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace Velmo::Utility::Logging {

class LogTools {
 public:
  static constexpr size_t kMaxMetadataLength = 1024;  // UTF-16 units
  static constexpr const char* kFirstErrorKey = "first_error";

  static bool IsInitialized();
  // Sets the filter to Warning and subscribes HandleLog to the threaded log callback; does
  // nothing when already initialised.
  static void Init();
  // Stores one crash-report metadata pair, the value cut to its first 1024 UTF-16 units.
  static void SetCrashMetadata(std::string_view key, std::string_view value);
  // The threaded log callback; any thread.
  static void HandleLog(const std::string& logString, const std::string& stackTrace, Engine::LogType type);
  // Records the first failure; main thread only.
  static void HandleFirstError(const std::string& state);

  // Tests: back to the state before Init (unsubscribed, nothing recorded). The log's filter is
  // the engine's to reset.
  static void ResetForTesting();
};

}  // namespace Velmo::Utility::Logging
