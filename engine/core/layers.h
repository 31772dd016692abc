#pragma once
// The object layers by name (GameObject::SetLayer takes the number): the engine's built-in
// layers and the game's "VFX".
#include <string_view>

namespace Engine::Layers {

inline constexpr std::string_view kNames[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "VFX"};

// The layer of that name; -1 for an unknown name.
constexpr int NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
    if (kNames[i] == name) return i;
  return -1;
}

}  // namespace Engine::Layers
