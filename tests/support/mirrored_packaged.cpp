/*
 * Builds the mirrored folder from links, then writes an edited copy of the one file that differs.
 */
#include "tests/support/mirrored_packaged.h"

#include <fstream>

namespace Testing {

namespace fs = std::filesystem;

void MirrorPackaged(const fs::path& from, const fs::path& to,
                    const std::function<void(nlohmann::ordered_json& buildConfig)>& edit) {
  // Resources is a real folder, since a linked one would put the new configuration into the
  // original.
  fs::create_directories(to / "Resources");
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.path().filename() != "Resources") fs::create_directory_symlink(entry.path(), to / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(from / "Resources")) {
    const fs::path link = to / "Resources" / entry.path().filename();
    // Left unlinked, because writing through a link would overwrite the source file.
    if (entry.path().filename() == "BuildConfig.json") continue;
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), link);
    else
      fs::create_symlink(entry.path(), link);
  }
  std::ifstream in(from / "Resources" / "BuildConfig.json");
  // The ordered type keeps the keys in their original order.
  nlohmann::ordered_json config = nlohmann::ordered_json::parse(in);
  edit(config);
  std::ofstream(to / "Resources" / "BuildConfig.json") << config.dump(2);
}

}  // namespace Testing
