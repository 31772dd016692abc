#pragma once
// ColorUtility: the HTML colour parser and RGB <-> HSV.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Engine::ColorUtility {

// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case; a missing alpha is
// opaque) or one of the names red, cyan, blue, darkblue, lightblue, purple, yellow, lime,
// fuchsia, white, silver, grey, black, orange, brown, maroon, green, olive, navy, teal, aqua,
// magenta (in any case). On failure returns false and sets `color` to transparent black
// (0, 0, 0, 0), so an unreadable design colour shows nothing rather than a wrong colour.
bool TryParseHtmlString(std::string_view text, Color& color);

// "RRGGBB" and "RRGGBBAA" in upper case, channels clamped to 0..1 and rounded to 8 bits.
std::string ToHtmlStringRGB(Color color);
std::string ToHtmlStringRGBA(Color color);

// Hue, saturation and value in 0..1 (hue 0 for greys).
void RGBToHSV(Color color, float& h, float& s, float& v);
// The opaque colour of a hue, saturation and value in 0..1 (the hue wraps around).
Color HSVToRGB(float h, float s, float v);

}  // namespace Engine::ColorUtility
