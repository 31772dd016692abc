/*
 * Folds a name's bytes into 32 bits; an empty name gives -2128831035.
 */
#include "engine/text/text_material.h"

#include <cstdint>

namespace Engine {

int TextHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace Engine
