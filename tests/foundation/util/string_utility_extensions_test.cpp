/*
 * Checks that the first letter is upper-cased by the rules of the given locale, as a whole UTF-8
 * character, and that the rest of the text stays as it was.
 */
#include "foundation/util/string_utility_extensions.h"

#include <gtest/gtest.h>

namespace {

using Velmo::Utility::StringUtilityExtensions;

TEST(StringUtilityExtensionsTest, CapitalizeFirstLetter) {
  struct Case {
    const char* text;
    const char* locale;
    const char* expected;
  };
  // The ß row is split into two literals because a hex escape would take the following a as
  // another digit.
  const Case cases[] = {
      {"\xC3\xA9meraude", "fr_FR", "\xC3\x89meraude"},  // émeraude -> Émeraude
      {"a", "en_US", "A"},
      {"", "en_US", ""},
      {"rUBY rED", "en_US", "RUBY rED"},
      {"istanbul", "tr", "\xC4\xB0stanbul"},      // Turkish dotted capital I
      {"istanbul", "en_US", "Istanbul"},
      {"\xC3\x9F" "a", "de_DE", "\xC3\x9F" "a"},  // ß has no one-letter upper case
      {"1st", "en_US", "1st"},
      {"\xCF\x89mega", "el", "\xCE\xA9mega"},     // ω -> Ω
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringUtilityExtensions::CapitalizeFirstLetter(c.text, c.locale), c.expected) << c.text << " " << c.locale;
  // The locale may be left out.
  EXPECT_EQ(StringUtilityExtensions::CapitalizeFirstLetter("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");
}

}  // namespace
