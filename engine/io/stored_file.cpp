/*
 * Loads a JSON object from disk and, when the file turns out to be damaged, renames it so that the
 * next save cannot overwrite it. Read turns each kind of damage into one reason text, then builds
 * a single log message that ends with whatever KeepAside reports. An IOError from the rename
 * becomes part of that message, so loading still goes on with no value.
 */
#include "engine/io/stored_file.h"

#include "engine/io/files.h"

namespace Engine::StoredFile {
namespace {

// For "a.json" this tries "a.json.damaged", then "a.json.damaged-1" up to "a.json.damaged-999",
// and gives up after those thousand names.
std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& file) {
  for (int n = 0; n < 1000; ++n) {
    std::filesystem::path candidate = file.string() + ".damaged" + (n == 0 ? "" : "-" + std::to_string(n));
    std::error_code ec;
    // symlink_status looks at a link itself, so a dangling link also counts as a taken name.
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
  }
  return std::nullopt;
}

std::string SetAside(const std::filesystem::path& file, bool copy) {
  const auto aside = FreeAsideName(file);
  if (!aside) return "; it could not be kept aside (no free name) and will be replaced at the next save";
  try {
    if (copy) {
      Files::Copy(file, *aside);
    } else {
      Files::Move(file, *aside);
    }
  } catch (const IOError& e) {
    return "; it could not be kept aside (" + std::string(e.what()) + ") and will be replaced at the next save";
  }
  return std::string(copy ? "; the original was kept as '" : "; it was kept as '") + aside->string() + "'";
}

}  // namespace

std::string KeepAside(const std::filesystem::path& file) { return SetAside(file, false); }
std::string KeepCopyAside(const std::filesystem::path& file) { return SetAside(file, true); }

std::optional<Json::Value> Read(const std::filesystem::path& file, const std::string& component,
                                const std::string& what, std::vector<std::string>& errors) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
  std::string reason;
  try {
    // Something that is present but fails Files::Exists is handled as damage, not as a missing
    // file.
    if (!Files::Exists(file)) throw IOError(IOErrorKind::Other, "it is not a regular file", file.string());
    Json::Value document = Json::Parse(Files::ReadAllText(file));
    if (document.is_object()) return document;
    // Text such as [1, 2] parses without an exception, so the wrong kind of document has to be
    // caught here.
    reason = "it does not hold a JSON object";
  } catch (const IOError& e) {
    reason = e.what();
  } catch (const JsonError& e) {
    reason = e.what();
  }
  errors.push_back(component + " The " + what + " '" + file.string() + "' is damaged (" + reason + ")" + KeepAside(file) +
                   "; starting empty.");
  return std::nullopt;
}

}  // namespace Engine::StoredFile
