#pragma once
// The engine log: five message types, a filter, a threaded message callback and capture sinks.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

// Messages whose type is at or below the filter pass: the order is Exception, Error/Assert,
// Warning, Log. With the filter at Warning, information messages are dropped.
namespace Debug {
void Log(std::string_view message, const Object* context = nullptr);
void LogWarning(std::string_view message, const Object* context = nullptr);
void LogError(std::string_view message, const Object* context = nullptr);
void LogAssertion(std::string_view message, const Object* context = nullptr);
void LogException(const std::exception& e, const Object* context = nullptr);
void LogException(std::string_view message, const Object* context = nullptr);
// Logs a message of the given type with an explicit stack trace text.
void LogMessage(LogType type, std::string_view message, std::string_view stackTrace, const Object* context = nullptr);
}  // namespace Debug

class Logger {
 public:
  using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
  using Token = int;

  // The filter of the default logger: messages less severe than it are dropped.
  static void SetFilter(LogType filter);
  static LogType Filter();
  static bool Passes(LogType type);

  // Called for every message that passes the filter, on the thread that logged it.
  static Token AddMessageReceivedThreaded(Callback callback);
  static void RemoveMessageReceivedThreaded(Token token);

  // Where passing messages are written; stderr by default. Null silences the output.
  static void SetOutput(std::function<void(LogType, const std::string&)> output);

  // Restores the start-up state: filter Log (everything passes), no callbacks, stderr output.
  static void Reset();
};

// A sink that records every message of every type before the filter applies (tests, and the
// runner's scripts that wait for a message).
class LogCapture {
 public:
  struct Entry {
    LogType type;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> Entries() const;
  std::vector<std::string> Messages(LogType type) const;
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  void Clear();

 private:
  friend void Debug::LogMessage(LogType, std::string_view, std::string_view, const Object*);
  void Record(LogType type, std::string_view message);
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace Engine
