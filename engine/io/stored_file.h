#pragma once
// Reading of the small JSON object files the engine keeps in the persistent data folder
// (settings, crash metadata), with one policy for damage: the file is logged, kept aside under
// a free name "<file>.damaged[-N]" and never silently overwritten.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json.h"

namespace Engine::StoredFile {

// The object the file holds; no value when it does not exist or is damaged (then a message
// for the log is appended to errors and the file was renamed aside).
std::optional<Json::Value> Read(const std::filesystem::path& file, const std::string& component,
                                const std::string& what, std::vector<std::string>& errors);

// Renames or copies the file to a free "<file>.damaged[-N]" name. The result completes a log
// sentence: "; it was kept as '...'" or why it could not be kept.
std::string KeepAside(const std::filesystem::path& file);
std::string KeepCopyAside(const std::filesystem::path& file);

}  // namespace Engine::StoredFile
