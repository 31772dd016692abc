#pragma once
// Sorting layers: the project's ordered list of layer names. A layer's index (its position in
// the list) is also its id; draws on later layers cover earlier ones. "Default" is first and
// the last layer is the topmost.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayers {
 public:
  // The project's list: "Default"; the scene layers "GAME_BACK", "Sparvo Back", "Sparvo Board",
  // "GAME_BOARD", "Sparvo UI", "Sparvo Front", "GAME_FRONT", "Sparvo VFX"; then "UI", "HUD",
  // "GAME_UI_FRONT", "Topmost".
  static const std::vector<std::string>& ProjectLayers();

  // Replaces the list of the running application. Throws std::invalid_argument when it is
  // empty, does not start with "Default" or repeats a name.
  static void SetLayers(std::vector<std::string> names);
  static const std::vector<std::string>& Layers();
  static int Count();
  // -1 for a name that is not in the list.
  static int NameToIndex(std::string_view name);
  // Empty for an index outside the list.
  static const std::string& IndexToName(int index);
  static bool IsValid(int index) { return index >= 0 && index < Count(); }
  // The id a renderer takes for a requested id or name: the layer asked for, or "Default" (0)
  // with a warning that names the renderer ("[SpriteRenderer] No sorting layer ...").
  static int IdOrDefault(int id, std::string_view who);
  static int IdOrDefault(std::string_view name, std::string_view who);
  // The index of the topmost layer (the last one).
  static int TopLayer() { return Count() - 1; }
};

}  // namespace Engine
