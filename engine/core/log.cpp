/*
 * Routes log messages from any thread to capture sinks, one output function and a list of
 * callbacks. The Debug functions all end in LogMessage, which records to the captures first, then
 * applies the filter, then hands the message to the output and the callbacks. One process-wide
 * state holds all of this; its mutex guards the lists and the output, while the filter is atomic
 * and read without it. Where both locks are held, the state's mutex is taken before a capture's
 * own.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::atomic<LogType> filter{LogType::Log};
  std::vector<std::pair<Logger::Token, Logger::Callback>> callbacks;
  // Reset does not rewind this, so a token from before a Reset cannot remove a callback added
  // later.
  Logger::Token nextToken = 1;
  std::function<void(LogType, const std::string&)> output;
  std::vector<LogCapture*> captures;
};

void WriteStderr(LogType type, const std::string& text);

// Built on first use, so logging from another file's static initializer works whatever the
// initialization order.
LogState& State() {
  static LogState state{.output = WriteStderr};
  return state;
}

// Lower is more severe. The ranks are separate from the enum's values, where Exception is 4 yet
// ranks first.
int Severity(LogType type) {
  switch (type) {
    case LogType::Exception: return 0;
    case LogType::Error:
    case LogType::Assert: return 1;
    case LogType::Warning: return 2;
    case LogType::Log: return 3;
  }
  return 3;
}

void WriteStderr(LogType type, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", LogTypeName(type), text.c_str());
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Logger::SetFilter(LogType filter) { State().filter = filter; }
LogType Logger::Filter() { return State().filter; }
// With the filter at Warning (rank 2), an Error (1) passes and a Log (3) does not.
bool Logger::Passes(LogType type) { return Severity(type) <= Severity(State().filter); }

Logger::Token Logger::AddMessageReceivedThreaded(Callback callback) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  const Token token = s.nextToken++;
  s.callbacks.emplace_back(token, std::move(callback));
  return token;
}

void Logger::RemoveMessageReceivedThreaded(Token token) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.callbacks, [token](const auto& entry) { return entry.first == token; });
}

void Logger::SetOutput(std::function<void(LogType, const std::string&)> output) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.output = std::move(output);
}

// Live captures stay registered, since each one removes itself in its destructor.
void Logger::Reset() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.filter = LogType::Log;
  s.callbacks.clear();
  s.output = WriteStderr;
}

namespace Debug {

void LogMessage(LogType type, std::string_view message, std::string_view stackTrace, const Object*) {
  auto& s = State();
  const std::string text(message);
  const std::string trace(stackTrace);
  std::vector<Logger::Callback> callbacks;
  std::function<void(LogType, const std::string&)> output;
  {
    // The lock covers recording and copying only. The mutex is not recursive, so a callback that
    // logs or unregisters itself would deadlock if it were called in here.
    std::lock_guard lock(s.mutex);
    for (LogCapture* capture : s.captures) capture->Record(type, text);
    if (!Logger::Passes(type)) return;
    callbacks.reserve(s.callbacks.size());
    for (auto& entry : s.callbacks) callbacks.push_back(entry.second);
    output = s.output;
  }
  if (output) output(type, text);
  // Callbacks run from the copy in the order they were added, so one that another thread removes
  // meanwhile may still be called once more.
  for (auto& callback : callbacks) callback(text, trace, type);
}

void Log(std::string_view message, const Object* context) { LogMessage(LogType::Log, message, "", context); }
void LogWarning(std::string_view message, const Object* context) {
  LogMessage(LogType::Warning, message, "", context);
}
void LogError(std::string_view message, const Object* context) { LogMessage(LogType::Error, message, "", context); }
void LogAssertion(std::string_view message, const Object* context) {
  LogMessage(LogType::Assert, message, "", context);
}
void LogException(const std::exception& e, const Object* context) {
  LogMessage(LogType::Exception, e.what(), "", context);
}
void LogException(std::string_view message, const Object* context) {
  LogMessage(LogType::Exception, message, "", context);
}

}  // namespace Debug

LogCapture::LogCapture() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

// Taking the state's mutex waits for a LogMessage that is recording into this capture, so none can
// still be using it afterwards.
LogCapture::~LogCapture() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, this);
}

void LogCapture::Record(LogType type, std::string_view message) {
  std::lock_guard lock(mutex_);
  entries_.push_back({type, std::string(message)});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.type == type) out.push_back(e.message);
  return out;
}

// The match is a case-sensitive substring search; an empty text matches once there is one entry.
bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.type == type && e.message.find(text) != std::string::npos;
  });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace Engine
