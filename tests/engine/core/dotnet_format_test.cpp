/*
 * Checks number and composite formatting against .NET's invariant texts, and the parsers that read
 * such numbers back. Tables fix the borderline cases of notation, rounding and rejection. A run
 * over random bit patterns then ties both directions together by requiring that each finite double
 * survives the trip through text.
 */
#include "engine/core/dotnet_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

namespace DotNet = Engine::DotNet;

TEST(DotNetFormatTest, CompositeFormatting) {
  EXPECT_EQ(DotNet::Format("[AssetBundleManager] UnloadAll - unloadAllLoadedObjects: {0}", true),
            "[AssetBundleManager] UnloadAll - unloadAllLoadedObjects: True");
  EXPECT_EQ(DotNet::Format("DBG: SilentAdd({0}) took {1} ms ({2:F3} ms)", 4, 12LL, 12.3456),
            "DBG: SilentAdd(4) took 12 ms (12.346 ms)");
  // Doubled braces stand for literal ones, and an item may be used repeatedly and in any order.
  EXPECT_EQ(DotNet::Format("{{{0}}} {1}{0}", "x", 'y'), "{x} yx");
  // Width counts characters, not bytes: the text has three characters in five UTF-8 bytes, so a
  // width of 5 adds two spaces.
  EXPECT_EQ(DotNet::Format("[{0,5}|{0,-5}]", "\xC3\xA9t\xC3\xA9"), "[  \xC3\xA9t\xC3\xA9|\xC3\xA9t\xC3\xA9  ]");
  EXPECT_EQ(DotNet::Format("{0:D3} {1:X} {1:x4} {2:N0} {3}", 7, 255u, 1234567, 0.1f), "007 FF 00ff 1,234,567 0.1");
  EXPECT_EQ(DotNet::Format("no items"), "no items");
  // Only one argument is passed, so {1} is out of range. Unknown specifiers and custom patterns
  // such as 0.00 are refused as well.
  for (const char* bad : {"{0", "}", "{1}", "{x}", "{0:Q}", "{0:0.00}"})
    EXPECT_THROW(DotNet::Format(bad, 1), Engine::FormatError) << bad;
}

TEST(DotNetFormatTest, FloatingPointTextsAsDotNet) {
  struct Case {
    double value;
    const char* text;
  };
  // Doubles turn to exponent form at 1E+15 and below 0.0001, and otherwise print the shortest
  // digits that identify the value.
  const Case doubles[] = {
      {0.1, "0.1"},       {1.0 / 3, "0.3333333333333333"}, {1e15, "1E+15"},   {123456789012345.0, "123456789012345"},
      {0.0001, "0.0001"}, {0.00001, "1E-05"},              {-2.5, "-2.5"},    {1e21, "1E+21"},
      {-0.0, "-0"},       {std::numeric_limits<double>::quiet_NaN(), "NaN"}, {-HUGE_VAL, "-Infinity"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
  };
  for (const Case& c : doubles) EXPECT_EQ(DotNet::ToString(c.value), c.text) << c.text;
  struct FloatCase {
    float value;
    const char* text;
  };
  // Size alone does not choose the notation: 1e7f has one significant digit and gets an exponent,
  // while 16777216 needs all eight and is written out.
  const FloatCase floats[] = {
      {0.1f, "0.1"}, {1e7f, "1E+07"}, {1234567.0f, "1234567"}, {16777216.0f, "16777216"}, {3.14159274f, "3.1415927"},
      {0.3f, "0.3"}, {HUGE_VALF, "Infinity"},
  };
  for (const FloatCase& c : floats) EXPECT_EQ(DotNet::ToString(c.value), c.text) << c.text;

  EXPECT_EQ(DotNet::FormatNumber(1234567.891, "N2"), "1,234,567.89");
  EXPECT_EQ(DotNet::FormatNumber(-1234.5, "N1"), "-1,234.5");
  // E pads the exponent to three digits, while G in the next check uses two.
  EXPECT_EQ(DotNet::FormatNumber(12345.678, "E2"), "1.23E+004");
  EXPECT_EQ(DotNet::FormatNumber(123456.0, "G5"), "1.2346E+05");
  // P multiplies by 100 and puts a space before the sign.
  EXPECT_EQ(DotNet::FormatNumber(0.256, "P1"), "25.6 %");
  EXPECT_EQ(DotNet::FormatNumber(2.0, "F"), "2.00");
  EXPECT_EQ(DotNet::FormatNumber(5, "D2") + DotNet::ToString(-42) + DotNet::ToString(7u), "05-427");

  // Shortest texts read back as the same value.
  std::mt19937_64 bits(7);
  // The fixed seed makes each run use the same values. Raw bits cover the whole exponent range,
  // and patterns that are NaN or infinite are skipped.
  for (int i = 0; i < 2000; ++i) {
    const uint64_t raw = bits();
    double d;
    std::memcpy(&d, &raw, sizeof d);
    if (!std::isfinite(d)) continue;
    const auto back = DotNet::TryParseDouble(DotNet::ToString(d));
    ASSERT_TRUE(back) << DotNet::ToString(d);
    EXPECT_EQ(*back, d) << DotNet::ToString(d);
  }
}

TEST(DotNetFormatTest, InvariantNumberParsing) {
  EXPECT_EQ(DotNet::TryParseInt32(" 42\t"), 42);
  EXPECT_EQ(DotNet::TryParseInt32("+7"), 7);
  EXPECT_EQ(DotNet::TryParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
  // The first entry is one past the largest 32-bit value: integer overflow is a failure and does
  // not wrap.
  for (const char* bad : {"2147483648", "", "-", "4x", "1.0", "1 2", "0x10"})
    EXPECT_FALSE(DotNet::TryParseInt32(bad)) << bad;
  EXPECT_EQ(DotNet::TryParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_FALSE(DotNet::TryParseInt64("9223372036854775808"));

  EXPECT_EQ(DotNet::TryParseDouble(" 1,234.5 "), 1234.5);
  EXPECT_EQ(DotNet::TryParseDouble(".5"), 0.5);
  EXPECT_EQ(DotNet::TryParseDouble("-1.5e3"), -1500.0);
  // A double that is too large becomes infinity instead of failing, unlike the integers above.
  EXPECT_EQ(DotNet::TryParseDouble("1e400"), HUGE_VAL);
  EXPECT_EQ(DotNet::TryParseDouble("-Infinity"), -HUGE_VAL);
  EXPECT_TRUE(std::isnan(*DotNet::TryParseDouble("NaN")));
  // "inf" and "0x1p3" are forms that C's strtod accepts but this parser must refuse. A comma needs
  // a digit before it and cannot stand in the exponent part.
  for (const char* bad : {"", "abc", "1.2.3", "1e", "e5", ",5", "inf", "0x1p3", "1,5e"})
    EXPECT_FALSE(DotNet::TryParseDouble(bad)) << bad;
}

}  // namespace
