#pragma once
// The pictures of the gameplay tips, "tips-01" to "tips-08": a small scene of the board and the
// gem tray with the gesture drawn over it, above a plain band that carries the tip's caption.
#include <vector>

#include "tools/content_builder/image.h"

namespace ContentBuilder {

// 640 x 320 pictures with round (transparent) corners; the lower 30 % is the caption band.
std::vector<Image> TipPictures();

}  // namespace ContentBuilder
