/*
 * Converts colours between text, floating-point channels and hue, saturation and value. Parsing
 * goes through 8-bit channel values, whether they come from hex digits or the name table, and
 * FromBytes scales them to 0..1. Formatting goes the other way through Hex. The functions share no
 * mutable state.
 */
#include "engine/core/color_utility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine::ColorUtility {
namespace {

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// Values are 0xRRGGBB. Cyan and aqua are the same colour, as are magenta and fuchsia; lime is full
// green, while green is 0x80.
constexpr NamedColor kNames[] = {
    {"red", 0xFF0000},     {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"black", 0x000000},   {"orange", 0xFFA500}, {"brown", 0xA52A2A},   {"maroon", 0x800000},
    {"green", 0x008000},   {"olive", 0x808000},  {"navy", 0x000080},    {"teal", 0x008080},
    {"aqua", 0x00FFFF},    {"magenta", 0xFF00FF},
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Folds only ASCII letters of the first argument; the second must already be lower case.
bool EqualsNoCase(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != lower[i]) return false;
  }
  return true;
}

Color FromBytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// The byte of a channel, as an int for printf.
int Hex(float channel) { return Engine::ToByte(channel); }

}  // namespace

bool TryParseHtmlString(std::string_view text, Color& color) {
  // Set up front, so each failing return below leaves transparent black.
  color = Color::Clear();
  if (text.empty()) return false;
  if (text[0] != '#') {
    for (const NamedColor& named : kNames) {
      if (EqualsNoCase(text, named.name)) {
        color = FromBytes((named.rgb >> 16) & 0xFF, (named.rgb >> 8) & 0xFF, named.rgb & 0xFF, 255);
        return true;
      }
    }
    return false;
  }
  const std::string_view hex = text.substr(1);
  int digits[8];
  // This check also keeps the loop below within the eight entries of digits.
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  for (size_t i = 0; i < hex.size(); ++i)
    if ((digits[i] = HexValue(hex[i])) < 0) return false;
  if (hex.size() <= 4) {
    // One digit per channel: "F" stands for "FF".
    const int a = hex.size() == 4 ? digits[3] * 17 : 255;
    color = FromBytes(digits[0] * 17, digits[1] * 17, digits[2] * 17, a);
  } else {
    // Joins two digits into a byte: "A5" gives 10 * 16 + 5 = 165.
    const auto byte = [&](int i) { return digits[2 * i] * 16 + digits[2 * i + 1]; };
    color = FromBytes(byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 255);
  }
  return true;
}

std::string ToHtmlStringRGB(Color c) {
  // Room for six digits and the terminating null; the RGBA variant needs eight and the null.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", Hex(c.r), Hex(c.g), Hex(c.b));
  return buf;
}

std::string ToHtmlStringRGBA(Color c) {
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Hex(c.r), Hex(c.g), Hex(c.b), Hex(c.a));
  return buf;
}

void RGBToHSV(Color c, float& h, float& s, float& v) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  v = max;
  // Black has no maximum to divide by, so its saturation is 0.
  s = max > 0 ? delta / max : 0;
  if (delta <= 0) {
    h = 0;
    return;
  }
  // Hue in sixths of the circle: red lies at 0, green at 2, blue at 4, and the other two channels
  // shift it by up to one either way.
  float sixths;
  if (max == c.r)
    sixths = (c.g - c.b) / delta;
  else if (max == c.g)
    sixths = 2 + (c.b - c.r) / delta;
  else
    sixths = 4 + (c.r - c.g) / delta;
  h = sixths / 6;
  // Hues between magenta and red come out negative: magenta (1, 0, 1) gives -1/6, which becomes
  // 5/6.
  if (h < 0) h += 1;
}

Color HSVToRGB(float h, float s, float v) {
  h = h - std::floor(h);
  const float sector = h * 6;
  // The remainder matters when a tiny negative hue rounds up to exactly 1 above: sector 6 then
  // counts as 0, which is red.
  const int i = static_cast<int>(sector) % 6;
  const float f = sector - std::floor(sector);
  // p is the lowest channel, q falls across the sector and t rises. Hue 0.25 with full s and v is
  // sector 1 at f = 0.5, so q = 0.5 and p = 0 give (0.5, 1, 0).
  const float p = v * (1 - s);
  const float q = v * (1 - s * f);
  const float t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace Engine::ColorUtility
