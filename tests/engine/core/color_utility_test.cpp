/*
 * Checks the conversions between colours and HTML text and between RGB and HSV. The parser runs
 * through a table of accepted and rejected texts, and the HSV functions are checked on known
 * values and then by converting there and back.
 */
#include "engine/core/color_utility.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
namespace ColorUtility = Engine::ColorUtility;

// Maps channels of 0 to 255 onto 0 to 1, opaque unless an alpha is given.
Color Bytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

TEST(ColorUtilityTest, HtmlColourParser) {
  struct Case {
    const char* text;
    bool ok;
    Color color;
  };
  // In the short forms each digit is doubled, so the alpha 8 of "#f008" becomes 0x88. Names are
  // matched without regard to case.
  const Case cases[] = {
      {"#F00", true, Bytes(255, 0, 0)},
      {"#f008", true, Bytes(255, 0, 0, 0x88)},
      {"#F0EBEB", true, Bytes(240, 235, 235)},
      {"#F0EBEB00", true, Bytes(240, 235, 235, 0)},
      {"#aBcDeF", true, Bytes(0xAB, 0xCD, 0xEF)},
      {"red", true, Bytes(255, 0, 0)},
      {"Magenta", true, Bytes(255, 0, 255)},
      {"darkblue", true, Bytes(0, 0, 160)},
      {"lightblue", true, Bytes(173, 216, 230)},
      {"grey", true, Bytes(128, 128, 128)},
      {"orange", true, Bytes(255, 165, 0)},
      {"", false, Color::Clear()},
      {"#", false, Color::Clear()},
      {"#12345", false, Color::Clear()},
      {"#GG0000", false, Color::Clear()},
      {"F0EBEB", false, Color::Clear()},  // hex needs the '#'
      {" #F00", false, Color::Clear()},
      {"rebeccapurple", false, Color::Clear()},
  };
  for (const Case& c : cases) {
    // Starts as half-transparent grey, so a rejected text has to overwrite it with Clear to pass.
    Color color(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, color), c.ok) << c.text;
    EXPECT_EQ(color, c.color) << c.text;
  }
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Bytes(240, 235, 235, 0)), "F0EBEB00");
  // Channels are clamped first: 2 gives FF and -1 gives 00. 0.5 * 255 is 127.5, which rounds up to
  // 80.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, 0.5f)), "FF0080");
}

TEST(ColorUtilityTest, HsvRoundTrip) {
  float h, s, v;
  ColorUtility::RGBToHSV(Color(0, 1, 1), h, s, v);
  EXPECT_FLOAT_EQ(h, 0.5f);
  EXPECT_FLOAT_EQ(s, 1);
  EXPECT_FLOAT_EQ(v, 1);
  // A grey has no hue of its own; hue and saturation are both reported as 0.
  ColorUtility::RGBToHSV(Color(0.4f, 0.4f, 0.4f), h, s, v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 0);
  EXPECT_FLOAT_EQ(v, 0.4f);
  // Black is included because its value is 0, where a saturation computed as a ratio to it would
  // divide by zero.
  for (Color c : {Bytes(240, 235, 235), Bytes(12, 200, 90), Bytes(90, 12, 200), Bytes(255, 0, 128), Bytes(0, 0, 0)}) {
    ColorUtility::RGBToHSV(c, h, s, v);
    const Color back = ColorUtility::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
  }
  // The hue wraps: 1 is red again, as 0 is.
  EXPECT_EQ(ColorUtility::HSVToRGB(1, 1, 1), Color(1, 0, 0));
}

}  // namespace
