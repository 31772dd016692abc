#pragma once
// The vocabulary of the progression store: statuses, targets, results, member markers, the
// migration error, and the date with its UTC offset that the records carry.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Velmo::Connect::Progression {

enum class SaveDataStatus { Corrupted = 0, Upgraded = 1, UpToDate = 2, NewerSchemaVersion = 3 };
enum class JsonSerializationTarget { Cloud = 0, Local = 1 };
enum class VersionControlCallResult { Success = 0, Failure = 1, Canceled = 2 };
enum class PushFlags { None = 0, IgnoreDirtyCheck = 1 };

// Markers of a record member's JSON form.
enum JsonMarker : unsigned {
  JsonNone = 0,
  JsonCloudOnly = 1,
  JsonLocalOnly = 2,
  JsonIgnoreSerialization = 4,
  JsonIgnoreDeserialization = 8,
};

class MigrationException : public std::runtime_error {
 public:
  MigrationException(const std::string& message, std::exception_ptr inner = nullptr)
      : std::runtime_error(message), inner_(inner) {}
  std::exception_ptr InnerException() const { return inner_; }
  // The inner error's message (empty when there is none).
  std::string InnerMessage() const;

 private:
  std::exception_ptr inner_;
};

// A clock time and its offset from UTC, written as ISO 8601 with the offset
// ("2025-03-01T10:20:30.5+01:00"); MinValue is 0001-01-01T00:00:00+00:00.
struct DateTimeOffset {
  Engine::DateTime clockTime;  // the time as read on the clock of that offset
  Engine::TimeSpan offset;

  static DateTimeOffset MinValue() { return {}; }
  static DateTimeOffset UtcNow();
  // The game clock's local now with its offset.
  static DateTimeOffset Now();
  static DateTimeOffset FromLocal(const Engine::DateTime& local);
  Engine::DateTime UtcDateTime() const { return Engine::DateTime::SpecifyKind(clockTime - offset, Engine::DateTimeKind::Utc); }

  std::string ToIso8601() const;
  // ISO 8601 with "Z", an offset, or none (local time then); none when it does not parse.
  static std::optional<DateTimeOffset> Parse(std::string_view text);

  // Instants are compared, as .NET compares offsets.
  bool operator==(const DateTimeOffset& other) const { return UtcDateTime() == other.UtcDateTime(); }
  auto operator<=>(const DateTimeOffset& other) const { return UtcDateTime() <=> other.UtcDateTime(); }
};

}  // namespace Velmo::Connect::Progression
