/*
 * Checks string helpers that take UTF-8 text but measure it in UTF-16 units, so lengths, cuts and
 * padding widths agree with UTF-16 strings. Malformed input is counted or replaced instead of
 * being rejected.
 */
#include "engine/core/utf16.h"

#include <gtest/gtest.h>

namespace {

namespace Utf16 = Engine::Utf16;

const char* const kSmile = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

TEST(Utf16Test, LengthCountsUtf16Units) {
  struct Case {
    std::string text;
    size_t units;
  };
  const Case cases[] = {
      {"", 0}, {"abc", 3}, {"\xC3\xA9", 1}, {"\xE2\x82\xAC", 1}, {kSmile, 2}, {std::string("a") + kSmile + "b", 4},
      {"\xFF", 1},          // a stray byte counts once
      {"\xE2\x82", 2},      // a cut sequence: each byte counts once
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16::Length(c.text), c.units) << c.text;
}

TEST(Utf16Test, CutNeverSplitsACodePoint) {
  const std::string text = std::string("ab") + kSmile + "c";  // units: a b [hi lo] c
  EXPECT_EQ(Utf16::Cut(text, 2), "ab");
  EXPECT_EQ(Utf16::Cut(text, 3), "ab");  // the pair would straddle the limit: left out
  EXPECT_EQ(Utf16::Cut(text, 4), std::string("ab") + kSmile);
  EXPECT_EQ(Utf16::Cut(text, 100), text);
  // The limit counts units, not bytes: each of these letters takes two bytes but one unit, so one
  // whole letter fits.
  EXPECT_EQ(Utf16::Cut("\xC3\xA9\xC3\xA9", 1), "\xC3\xA9");
  EXPECT_EQ(Utf16::Cut(kSmile, 1), "");
}

TEST(Utf16Test, WhiteSpaceAsDotNet) {
  for (char32_t c : {U' ', U'\t', U'\n', U'\r', char32_t(0x0B), char32_t(0x0C), char32_t(0x85), char32_t(0xA0),
                     char32_t(0x1680), char32_t(0x2000), char32_t(0x200A), char32_t(0x2028), char32_t(0x2029),
                     char32_t(0x202F), char32_t(0x205F), char32_t(0x3000)})
    EXPECT_TRUE(Utf16::IsWhiteSpace(c)) << static_cast<unsigned>(c);
  // Zero-width characters such as U+200B and U+FEFF do not count as white space.
  for (char32_t c : {U'a', U'0', char32_t(0x200B), char32_t(0xFEFF), char32_t(0x180E), char32_t(0x1F600)})
    EXPECT_FALSE(Utf16::IsWhiteSpace(c)) << static_cast<unsigned>(c);
  // The ideographic space in front and the no-break space behind go; the space between the words
  // stays.
  EXPECT_EQ(Utf16::Trim("\xE3\x80\x80 hi there\xC2\xA0\n"), "hi there");
  EXPECT_TRUE(Utf16::IsNullOrWhiteSpace(" \xE2\x80\xA8"));
  EXPECT_FALSE(Utf16::IsNullOrWhiteSpace(" x "));
}

TEST(Utf16Test, PaddingAndConversions) {
  // The width is in units too: the emoji already fills two of the four, so two zeros are added.
  EXPECT_EQ(Utf16::PadLeft(kSmile, 4, U'0'), std::string("00") + kSmile);
  EXPECT_EQ(Utf16::PadRight("ab", 1), "ab");
  const std::string text = std::string("\xC3\xA9") + kSmile;
  const std::u16string wide = Utf16::FromUtf8(text);
  // U+1F600 less 0x10000 is 0xF600; its high ten bits, 0x3D, give D83D and its low ten, 0x200,
  // give DE00.
  EXPECT_EQ(wide, (std::u16string{u'\u00E9', char16_t(0xD83D), char16_t(0xDE00)}));
  EXPECT_EQ(Utf16::ToUtf8(wide), text);
  EXPECT_EQ(Utf16::ToUtf8(std::u16string{char16_t(0xD83D), u'x'}), "\xEF\xBF\xBDx");  // lone surrogate
}

}  // namespace
