#pragma once
// Resources packaged with the game, read from the "Resources" folder of the packaged data
// folder. A resource is named by its path under that folder without extension ("BuildConfig",
// "LocalisationTextResources/en"); the file is the first that exists of
// <name>.json, <name>.txt, <name>.bytes and <name> itself. Resource names use '/' and never
// leave the folder: an empty name, an absolute name or one with a "." or ".." part throws
// std::invalid_argument.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Resources {
 public:
  // <packaged data folder>/Resources.
  static std::string Folder();
  // The file that holds the resource, if any.
  static std::optional<std::string> Find(std::string_view name);
  static bool Exists(std::string_view name);
  // No value when the resource does not exist; an unreadable file throws Engine::IOError.
  static std::optional<std::string> LoadText(std::string_view name);
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);

  // The platform's variant of a resource name: the name followed by "_android".
  static std::string PlatformVariantName(std::string_view name);
  // The variant's name when that resource exists, else the name itself when it exists, else none.
  static std::optional<std::string> ResolvePlatformVariant(std::string_view name);
};

}  // namespace Engine
