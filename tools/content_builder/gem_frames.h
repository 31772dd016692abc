#pragma once
// The gems' texture arrays: kGemFrames pictures of a gem through one turn. Each cut is cut
// into rings of facets (girdle, upper girdle facets, star facets, table); every frame lights
// them from a direction a sixteenth of a turn further on, so the facets flash round the gem
// as it turns. A slice is the cut's envelope at one pixel per drawing unit (rounded up), so
// texture coordinates (0, 0)-(1, 1) over a slice cover the gem's size.
#include <memory>

#include "engine/render/texture_array.h"
#include "tools/content_builder/colour.h"

namespace ContentBuilder {

inline constexpr int kGemFrames = 16;

// Thread-safe; the cut's masks at one pixel per unit are made once. A picture shown larger (the
// loading screen's logo) asks for more pixels per unit.
std::shared_ptr<Engine::Texture2DArray> GemFrames(int cut, Rgb colour, int pixelsPerUnit = 1);

}  // namespace ContentBuilder
