#pragma once
// The gallery's pictures, painted in code and found by name through PackagedSprites (white on
// transparent, so images tint them):
//   "gallery_icon_on@3x"   the tab's icon when selected: a filled picture frame with a mountain
//                          and a sun cut out of it
//   "gallery_icon_off@3x"  the frame as an outline, the mountain and the sun filled inside
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace Velmo::Sparvo::GallerySprites {

// Registers the painters (idempotent).
void Register();
std::shared_ptr<Engine::Sprite> Load(const std::string& name);

}  // namespace Velmo::Sparvo::GallerySprites
