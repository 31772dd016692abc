#include "foundation/util/color_extensions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Color;
using Velmo::Utility::ColorExtensions;

TEST(ColorExtensionsTest, ToColorAndWithAlpha) {
  EXPECT_EQ(ColorExtensions::ToColor("#F0EBEB00"), Color(240 / 255.0f, 235 / 255.0f, 235 / 255.0f, 0));
  EXPECT_EQ(ColorExtensions::ToColor("navy"), Color(0, 0, 128 / 255.0f, 1));
  // A text that does not parse is no error: transparent black.
  EXPECT_EQ(ColorExtensions::ToColor("#F0EBE"), Color::Clear());
  EXPECT_EQ(ColorExtensions::WithAlpha(Color(0.1f, 0.2f, 0.3f, 1), 0.25f), Color(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST(ColorExtensionsTest, AverageOfTheVisibleColours) {
  const std::vector<Color> colors = {Color(1, 0, 0, 1), Color(0, 1, 1, 0), Color(0, 0, 1, 0.5f)};
  EXPECT_EQ(ColorExtensions::AverageColor(colors), Color(0.5f, 0, 0.5f, 0));
  // Nothing visible to average: transparent black, not a division by zero.
  EXPECT_EQ(ColorExtensions::AverageColor(std::vector<Color>{Color(1, 1, 1, 0)}), Color::Clear());
  EXPECT_EQ(ColorExtensions::AverageColor({}), Color::Clear());
}

}  // namespace
