/*
 * Checks the rich text parser by giving it short tagged strings and comparing the plain text, the
 * style of single characters and the link ranges that come out. The calls go through one helper
 * that parses from a fixed base style into a fresh result, so no test depends on another.
 * Character positions count the characters left after the tags are taken out, not those of the
 * input.
 */
#include <gtest/gtest.h>

#include "engine/text/rich_text.h"

namespace {

using Engine::Color32;
using Engine::ParsedText;
using Engine::ParseRichText;

// Size 20 is what relative sizes are worked out from: 50% gives 10 and +4 gives 24.
constexpr Engine::BaseStyle kBase{20, {255, 255, 255, 255}, false};

ParsedText Parse(std::string_view text, bool rich = true) {
  ParsedText out;
  ParseRichText(text, rich, kBase, out);
  return out;
}

TEST(RichText, TagsStyleTheCharactersBetweenThem) {
  // Each size tag after the first opens once the one before it is closed, so "+4" adds to 20
  // again, not to 10 or 30.
  const auto t = Parse("a<b>b<size=30>c<color=#FF0000>d</color></size></b><SIZE=50%>e</size><size=+4>f</size>");
  EXPECT_EQ(t.plain, "abcdef");
  ASSERT_EQ(t.chars.size(), 6u);
  EXPECT_FALSE(t.chars[0].bold);
  EXPECT_TRUE(t.chars[1].bold);
  EXPECT_FLOAT_EQ(t.chars[2].size, 30);
  EXPECT_TRUE(t.chars[2].bold);
  EXPECT_EQ(t.chars[3].color, (Color32{255, 0, 0, 255}));
  EXPECT_FLOAT_EQ(t.chars[3].size, 30);
  EXPECT_FALSE(t.chars[4].bold);
  EXPECT_FLOAT_EQ(t.chars[4].size, 10);  // percent of the base size
  EXPECT_FLOAT_EQ(t.chars[5].size, 24);  // relative to the current size
  EXPECT_EQ(t.chars[5].color, kBase.color);
}

TEST(RichText, ColoursByNameOrCodeQuotedOrNot) {
  // Short codes double each digit: #0f08 is 00 ff 00 88, hence an alpha of 136.
  const auto t = Parse("<color=\"blue\">a</color><color=#0f08>b</color><color='#11223344'>c</color><u>d</u>");
  ASSERT_EQ(t.chars.size(), 4u);
  EXPECT_EQ(t.chars[0].color, (Color32{0, 0, 255, 255}));
  EXPECT_EQ(t.chars[1].color, (Color32{0, 255, 0, 136}));
  EXPECT_EQ(t.chars[2].color, (Color32{0x11, 0x22, 0x33, 0x44}));
  EXPECT_TRUE(t.chars[3].underline);
  EXPECT_FALSE(t.chars[2].underline);
}

TEST(RichText, WhatIsNotAWellFormedTagStaysText) {
  // In "<<b>>" the first "<" is text, "<b>" is taken as a tag and the last ">" remains.
  const std::pair<const char*, const char*> cases[] = {
      {"a < b", "a < b"},
      {"<size=big>x</size>", "<size=big>x"},
      {"<size=0>x", "<size=0>x"},
      {"<color=#12>x", "<color=#12>x"},
      {"<i>x</i>", "<i>x</i>"},
      {"<b>x", "x"},
      {"x</b></color></size></link>", "x"},  // closing tags with nothing open are dropped
      {"<<b>>", "<>"},
      {"1<br>2", "1\n2"},
      {"<b", "<b"},
  };
  for (const auto& [input, plain] : cases) EXPECT_EQ(Parse(input).plain, plain) << input;
}

TEST(RichText, LinksRecordTheirCharacterRanges) {
  const auto t = Parse("Read <link=\"CGV\">the terms</link> and <link=PrivacyPolicy><b>policy</b></link>.");
  EXPECT_EQ(t.plain, "Read the terms and policy.");
  ASSERT_EQ(t.links.size(), 2u);
  EXPECT_EQ(t.links[0].id, "CGV");
  EXPECT_EQ(t.links[0].firstCharacterIndex, 5);
  EXPECT_EQ(t.links[0].characterCount, 9);
  EXPECT_EQ(t.links[1].id, "PrivacyPolicy");
  // "Read the terms" has 14 characters and " and " adds 5.
  EXPECT_EQ(t.links[1].firstCharacterIndex, 19);
  EXPECT_EQ(t.links[1].characterCount, 6);
  EXPECT_EQ(t.chars[19].link, 1);
  EXPECT_EQ(t.chars[25].link, -1);
}

TEST(RichText, SwitchedOffEveryCharacterIsText) {
  const auto t = Parse("<b>你好</b> <link=\"x\">", false);
  EXPECT_EQ(t.plain, "<b>你好</b> <link=\"x\">");
  // 3 for "<b>", 2 ideographs, 4 for "</b>", a space and 10 for the link tag: characters are
  // counted, not bytes.
  EXPECT_EQ(t.chars.size(), 20u);
  EXPECT_TRUE(t.links.empty());
  for (const auto& c : t.chars) EXPECT_FALSE(c.bold);
  EXPECT_EQ(t.chars[3].code, U'你');
  EXPECT_EQ(t.chars[4].byteOffset, 6u);  // after "<b>" and the three bytes of 你
}

}  // namespace
