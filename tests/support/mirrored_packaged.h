#pragma once
// A packaged folder that is another one but for its build configuration: every other entry is a
// symbolic link to the original, and "Resources/BuildConfig.json" is the original's as the
// caller edits it (hosts pointed at servers of a test or a benchmark of its own).
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

namespace Testing {

void MirrorPackaged(const std::filesystem::path& from, const std::filesystem::path& to,
                    const std::function<void(nlohmann::ordered_json& buildConfig)>& edit);

}  // namespace Testing
