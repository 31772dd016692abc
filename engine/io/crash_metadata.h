#pragma once
// Crash-report user metadata: key-value texts that a crash report carries. Kept in the
// persistent data folder as "crash_metadata.json" (a JSON object of texts, written atomically
// at every Set), so the report sent after a crash still finds what was set before it.
// Safe from any thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class CrashMetadata {
 public:
  // Stores the value (replacing an earlier one) and writes the file; a write failure is logged
  // as a warning (never an error, which would be recorded here again) and the value stays in
  // memory.
  static void Set(std::string_view key, std::string_view value);
  static std::optional<std::string> Get(std::string_view key);

  // The persistent data folder's "crash_metadata.json" unless UseFile chose another.
  static std::filesystem::path File();
  // Forgets the values in memory and reads the given file (or the default one) at the next use.
  static void UseFile(const std::filesystem::path& file = {});
};

}  // namespace Engine
