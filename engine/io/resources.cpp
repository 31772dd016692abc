/*
 * Maps a resource name to a file by checking the name, joining it to the resource folder and
 * probing a fixed list of extensions. The loaders and Exists go through Find, so they share its
 * name check and extension order. No result is kept between calls.
 */
#include "engine/io/resources.h"

#include <stdexcept>

#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace Engine {
namespace {

// The order is the precedence: with a.json and a.txt both present, "a" means a.json. The empty
// last entry lets a name carry its own extension.
constexpr std::string_view kExtensions[] = {".json", ".txt", ".bytes", ""};

void CheckName(std::string_view name) {
  bool valid = !name.empty() && name.front() != '/' && name.find('\\') == std::string_view::npos &&
               name.find('\0') == std::string_view::npos;
  size_t start = 0;
  // The bound is <= so that "a/" gets a second pass at start 2, where the empty part makes it
  // invalid.
  while (valid && start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    valid = !part.empty() && part != "." && part != "..";
    start = end + 1;
  }
  if (!valid) throw std::invalid_argument("Invalid resource name '" + std::string(name) + "'.");
}

}  // namespace

std::string Resources::Folder() { return Paths::Join(Paths::Packaged(), "Resources"); }

std::optional<std::string> Resources::Find(std::string_view name) {
  // Comes before the join, where an absolute name would replace the folder.
  CheckName(name);
  const std::string base = Paths::Join(Folder(), name);
  for (const std::string_view extension : kExtensions) {
    std::string path = base + std::string(extension);
    if (Files::Exists(path)) return path;
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view name) { return Find(name).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
  const auto path = Find(name);
  if (!path) return std::nullopt;
  return Files::ReadAllText(*path);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name) {
  const auto path = Find(name);
  if (!path) return std::nullopt;
  return Files::ReadAllBytes(*path);
}

std::string Resources::PlatformVariantName(std::string_view name) { return std::string(name) + "_android"; }

std::optional<std::string> Resources::ResolvePlatformVariant(std::string_view name) {
  std::string variant = PlatformVariantName(name);
  if (Exists(variant)) return variant;
  if (Exists(name)) return std::string(name);
  return std::nullopt;
}

}  // namespace Engine
