/*
 * Keeps the ordered layer names and converts between names and ids. Lookups go through Current,
 * which picks the running application's list, or the project's when there is no application;
 * SetLayers replaces the application's list after checking it. Since ids are positions, a new list
 * can change which layer a stored id means.
 */
#include "engine/render/sorting_layers.h"

#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

struct SortingLayerSettings : Service {
  // A copy, so SetLayers leaves the project's list as it was.
  std::vector<std::string> names = SortingLayers::ProjectLayers();
};

// The reference points into the live list, so it must not be kept across SetLayers.
const std::vector<std::string>& Current() {
  if (!Application::HasCurrent()) return SortingLayers::ProjectLayers();
  return Application::Current().GetService<SortingLayerSettings>().names;
}

}  // namespace

const std::vector<std::string>& SortingLayers::ProjectLayers() {
  // The game's scene layers lie between "Default" (the root canvas) and the screens' layers:
  // the batched gems' "GAME_*" layers and the board's "Sparvo *" layers, back to front; the
  // characters' "VFX" draws over the screens' "UI".
  static const std::vector<std::string> layers = {
      "Default",      "GAME_BACK",    "Sparvo Back", "Sparvo Board", "GAME_BOARD", "Sparvo UI", "Sparvo Front",
      "GAME_FRONT",   "Sparvo VFX",   "UI",          "VFX",          "HUD",          "GAME_UI_FRONT", "Topmost"};
  return layers;
}

void SortingLayers::SetLayers(std::vector<std::string> names) {
  // The empty test comes first because front() on an empty vector is undefined.
  if (names.empty() || names.front() != "Default")
    throw std::invalid_argument("Sorting layers must start with \"Default\"");
  // Every check runs before the assignment, so a rejected list leaves the current one in place.
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) throw std::invalid_argument("Sorting layer names must not be empty");
    for (size_t j = 0; j < i; ++j)
      if (names[i] == names[j]) throw std::invalid_argument("Sorting layer \"" + names[i] + "\" is listed twice");
  }
  // Unlike the lookups, this has no fallback: an application must be running.
  Application::Current().GetService<SortingLayerSettings>().names = std::move(names);
}

const std::vector<std::string>& SortingLayers::Layers() { return Current(); }

int SortingLayers::Count() { return static_cast<int>(Current().size()); }

int SortingLayers::NameToIndex(std::string_view name) {
  const auto& names = Current();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& SortingLayers::IndexToName(int index) {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  const auto& names = Current();
  return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : empty;
}

int SortingLayers::IdOrDefault(int id, std::string_view who) {
  // With the project's 14 layers, ids 0 to 13 pass; 14 or -1 logs the warning and gives 0.
  if (IsValid(id)) return id;
  Debug::LogWarning("[" + std::string(who) + "] No sorting layer has the id " + std::to_string(id) +
                    "; using \"Default\".");
  return 0;
}

int SortingLayers::IdOrDefault(std::string_view name, std::string_view who) {
  const int id = NameToIndex(name);
  // Zero is a real match (the first layer); only -1 means the name is unknown.
  if (id >= 0) return id;
  Debug::LogWarning("[" + std::string(who) + "] No sorting layer is named \"" + std::string(name) +
                    "\"; using \"Default\".");
  return 0;
}

}  // namespace Engine
