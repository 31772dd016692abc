#pragma once
// The library's pictures, painted in code and found by name through PackagedSprites (white on
// transparent, so images tint them):
//   "library_icon_on@3x"   the tab's icon when selected: four filled rounded tiles
//   "library_icon_off@3x"  the same four tiles as outlines
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace Velmo::Sparvo::LibrarySprites {

// Registers the painters (idempotent).
void Register();
std::shared_ptr<Engine::Sprite> Load(const std::string& name);

}  // namespace Velmo::Sparvo::LibrarySprites
