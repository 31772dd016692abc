#pragma once
// TextMaterial: how a text's glyphs are drawn: a face colour that multiplies the text's own
// colour, and an outline of its own colour around each glyph, `outlineWidth` em of the glyph's
// size wide (0: none). Materials are registered with the font library by name; a label names
// its material, and a <font="…" material="…"> tag names one for part of a text.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Engine {

struct TextMaterial {
  std::string name;
  Color faceColor = Color::White();
  Color outlineColor = Color::Black();
  float outlineWidth = 0;
};

// The hash the font library keys names by: 32-bit FNV-1a of the UTF-8 bytes, as a signed int.
int TextHash(std::string_view name);

}  // namespace Engine
