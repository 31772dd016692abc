/*
 * Checks how dates are written for each layout and language, which culture stands in for one with
 * a foreign calendar, how ICU patterns become .NET ones, and two string helpers, an MD5 digest and
 * an email check. The date tests put content in place first, then set the device language, and
 * only then format, because the language in force decides names and layout. A test that needs
 * several languages gives each an application of its own. The pattern, digest and email tests are
 * plain tables of input and expected result.
 */
#include "foundation/util/date_time_extensions.h"

#include <gtest/gtest.h>

#include "foundation/localisation/localization_manager.h"
#include "foundation/util/calendar_extensions.h"
#include "foundation/util/string_extensions.h"
#include "tests/foundation/localisation/localisation_test_support.h"

namespace {

using Velmo::Loc::CultureInfo;
using Velmo::Sparvo::DateTimeExtensions;
using Velmo::Sparvo::StringExtensions;
using Format = DateTimeExtensions::Format;

class DateTimeExtensionsTest : public Testing::LocalisationTest {};

struct Layout {
  Format format;
  const char* english;
  const char* chinese;
};

TEST_F(DateTimeExtensionsTest, EveryLayoutInBothShippedLanguages) {
  // A Monday with a one-digit month, so the Chinese layouts also show that no zero is put before
  // the month: 3月17日, not 03月17日.
  const Engine::DateTime monday(2025, 3, 17, 9, 30, 0);
  // The Chinese column is not uniform: DM, MY and WDMY write the month in digits, M, WDM and DMY
  // use its name, and WDMY has no weekday.
  const Layout layouts[] = {
      {Format::W, "Monday", "星期一"},
      {Format::D, "17", "17"},
      {Format::M, "March", "三月"},
      {Format::Y, "2025", "2025"},
      {Format::WD, "Monday 17", "17日星期一"},
      {Format::DM, "March 17", "3月17日"},
      {Format::MY, "March 2025", "2025年3月"},
      {Format::WDM, "Monday, March 17", "三月17日星期一"},
      {Format::DMY, "March 17, 2025", "2025年三月17日"},
      {Format::WDMY, "Monday, March 17, 2025", "2025年3月17日"},
      {Format::W_Short, "Mon", "一"},
  };
  UseShippedContent();
  for (const char* device : {"en", "zh-CN"}) {
    // Lives for one pass of the loop, so the Chinese pass starts in a new application and not in
    // the one that ran in English.
    Engine::Application run;
    DeviceLanguage(device);
    const bool english = std::string(device) == "en";
    for (const Layout& layout : layouts)
      EXPECT_EQ(DateTimeExtensions::Localized(monday, layout.format), english ? layout.english : layout.chinese)
          << device << " " << static_cast<int>(layout.format);
  }
}

TEST_F(DateTimeExtensionsTest, ADayHasNoLeadingZeroAndTheShortWeekdayKeyIsEnglish) {
  UseShippedContent();
  DeviceLanguage("zh-CN");
  const Engine::DateTime friday(2025, 12, 5);
  EXPECT_EQ(DateTimeExtensions::Localized(friday, Format::D), "5");
  EXPECT_EQ(DateTimeExtensions::Localized(friday, Format::W_Short), "五");
  EXPECT_EQ(DateTimeExtensions::Localized(friday, Format::WDMY), "2025年12月5日");
  // Another culture passed explicitly: its names, the current language's terms.
  EXPECT_EQ(DateTimeExtensions::Localized(friday, Format::WD, DateTimeExtensions::CultureInfoEnUS()), "5日Friday");
  // 11 matches none of the layouts, and such a value has to throw instead of giving an empty text.
  EXPECT_THROW(DateTimeExtensions::Localized(friday, static_cast<Format>(11)), std::logic_error);
}

TEST_F(DateTimeExtensionsTest, TheShortWeekdayKeyDoesNotDependOnTheLanguage) {
  // The short name is stored only under the French weekday. A key built from the localised name
  // would find "lun."; the lookup asks for the English one, which this content lacks.
  FrenchAndEnglish(R"({"date.d.lundi": "lun."})");
  DeviceLanguage("fr");
  const Engine::DateTime monday(2025, 3, 17);
  EXPECT_EQ(DateTimeExtensions::Localized(monday, Format::W), "lundi");
  EXPECT_EQ(DateTimeExtensions::Localized(monday, Format::W_Short), "date.d.monday");  // the missing key shows
  EXPECT_EQ(DateTimeExtensions::Localized(monday, Format::WDMY), "lundi 17 mars 2025");
}

TEST_F(DateTimeExtensionsTest, ACultureWithAnotherCalendarFormatsInTheInvariantCulture) {
  Put("SupportedLanguages", R"({"languages": [{"key": "th-TH", "isDefault": true}, {"key": "zh-CN"}]})");
  // Both languages have empty text resources, yet month names still come out below: they are taken
  // from the culture, not from the texts.
  Put("LocalisationTextResources/th-TH", "{}");
  Put("LocalisationTextResources/zh-CN", "{}");
  const Engine::DateTime date(2025, 3, 17);
  {
    Engine::Application run;
    DeviceLanguage("th");
    EXPECT_EQ(Velmo::Loc::LocalizationManager::CurrentCulture().Calendar(), "buddhist");
    // The Buddhist calendar counts 2025 as 2568, so the Thai culture is passed over for the
    // invariant one, and the month reads in English.
    EXPECT_TRUE(CalendarExtensions::GetActualOrGregorianCulture().IsInvariant());
    EXPECT_EQ(CalendarExtensions::ToStringInActualOrGregorianCalendar(date, "MMMM d"), "March 17");
  }
  {
    Engine::Application run;
    DeviceLanguage("zh-CN");
    EXPECT_EQ(CalendarExtensions::GetActualOrGregorianCulture().Name(), "zh-CN");
    EXPECT_EQ(CalendarExtensions::ToStringInActualOrGregorianCalendar(date, "MMMM"), "三月");
  }
}

TEST_F(DateTimeExtensionsTest, IcuPatternsReadAsDotNetPatterns) {
  // Letters with another meaning are swapped (EEEE to dddd, a to tt, LLL to MMM), bare literals
  // such as 年 gain quotes, and a doubled quote inside a literal becomes an escaped one. The
  // quarter, QQQ, is dropped, but the space after it stays.
  const std::pair<const char*, const char*> cases[] = {
      {"EEEE, MMMM d, y", "dddd, MMMM d, yyyy"},
      {"y年M月d日EEEE", "yyyy'年'M'月'd'日'dddd"},
      {"d 'de' MMMM 'de' y", "d 'de' MMMM 'de' yyyy"},
      {"dd.MM.yy HH:mm", "dd.MM.yy HH:mm"},
      {"h:mm a", "h:mm tt"},
      {"EEE d LLL", "ddd d MMM"},
      {"'o''clock' h", "'o\\'clock' h"},
      {"QQQ y", " yyyy"},
  };
  for (const auto& [icu, dotnet] : cases) EXPECT_EQ(CultureInfo::FromIcuPattern(icu), dotnet) << icu;
  EXPECT_EQ(CultureInfo::GetCultureInfo("fr").DateTimeFormat().longDatePattern, "dddd d MMMM yyyy");
  // Comparing addresses shows that the lookup ignores case and hands out one shared object per
  // culture.
  EXPECT_EQ(&CultureInfo::GetCultureInfo("EN-us"), &CultureInfo::GetCultureInfo("en-US"));
  EXPECT_THROW(CultureInfo::GetCultureInfo("xx-nowhere"), std::invalid_argument);
}

TEST_F(DateTimeExtensionsTest, Md5HashIsTheLowerCaseHexDigestOfTheUtf8Bytes) {
  // The last row pins the encoding: 宝石 is hashed as its six UTF-8 bytes. Empty text has a digest
  // too and is no error.
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"https://cdn.example.cn/sparvo/app/previews/tutonoheart_001.jpg", "d03c49ebe51169bc4fdeb3b61fdd44fd"},
      {"宝石", "10d15d4d4bccbfd019e7dbba6187540a"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(StringExtensions::Md5Hash(text), digest) << text;
}

TEST_F(DateTimeExtensionsTest, IsValidEmailAcceptsOnlyABareAddress) {
  // Quoted local parts, address literals, hosts without a dot and non-ASCII names pass. A display
  // name, angle brackets or outer spaces fail even when the address within is well formed.
  const std::pair<const char*, bool> cases[] = {
      {"player@sparvo.example.cn", true},
      {"first.last+tag@example.com", true},
      {"\"quoted name\"@example.com", true},
      {"user@[192.168.0.1]", true},
      {"user@localhost", true},
      {"玩家@例子.中国", true},
      {"Player <player@example.com>", false},
      {"<player@example.com>", false},
      {" player@example.com", false},
      {"player@example.com ", false},
      {"", false},
      {"player", false},
      {"player@", false},
      {"@example.com", false},
      {"a..b@example.com", false},
      {".a@example.com", false},
      {"a.@example.com", false},
      {"a@b@example.com", false},
      {"a@example..com", false},
      {"a b@example.com", false},
  };
  for (const auto& [email, valid] : cases) EXPECT_EQ(StringExtensions::IsValidEmail(email), valid) << email;
}

}  // namespace
