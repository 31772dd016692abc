/*
 * Tests categories: their display intervals, the rules for showing a banner or its popup, colours,
 * and the config that lists the collections. Some tests build a category in memory to control its
 * dates, others read one from the database that the fixture sets up. Results depend on the
 * fixture's clock, 10 March 2025 at noon, and on values in the settings store such as the first
 * launch date. Config tests change the resource file before they ask for the ids.
 */
#include "data/rows/sparvo_category.h"

#include <gtest/gtest.h>

#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/collection_categories.h"
#include "engine/core/system_clock.h"
#include "engine/io/settings_store.h"
#include "foundation/config/layout_facade.h"
#include "foundation/prefs/player_props.h"
#include "gems/catalogue/gem_db.h"
#include "tests/data/data_test_support.h"

namespace {

using Engine::DateTime;
using Velmo::Sparvo::SparvoCategory;
using Velmo::Sparvo::SparvoCategoryInterval;
using Velmo::Sparvo::SparvoDB;

// Builds a category without the database; fields not passed in keep their defaults.
SparvoCategory Category(std::string id, bool banner, std::string intervals) {
  SparvoCategory c;
  c.id = std::move(id);
  c.banner = banner;
  c.startEndDate = std::move(intervals);
  return c;
}

class SparvoCategoryTest : public DataTesting::DataTest {
 protected:
  SparvoCategoryTest() {
    ShipContent(DataTesting::kContentSql, "checksum-1");
    RunSetup();
  }
};

TEST_F(SparvoCategoryTest, IntervalsAreOrderedByStartAndCountTheirPastDays) {
  // Four parts separated by commas: two valid intervals with the later one first, an empty part
  // and "bad". The last two give no interval, and "bad" is logged with the category's id.
  const auto c = Category("x", true, "2025-03-05->2025-03-20,2025-02-01 00:00->2025-02-03 12:00,,bad");
  const auto intervals = c.Intervals();
  ASSERT_EQ(intervals.size(), 2u);
  EXPECT_EQ(intervals[0].Start, DateTime(2025, 2, 1));
  // Fractions of a day are cut off, not rounded: 1 February 00:00 to 3 February 12:00 is 2.5 days
  // and gives 2, and 5 March 00:00 to 10 March 12:00 is 5.5 days and gives 5.
  EXPECT_EQ(intervals[0].NumberOfPastDays(), 2);  // ended: first at midnight to the third at noon
  EXPECT_EQ(intervals[1].NumberOfPastDays(), 5);  // running: 5 March to now, 10 March at noon
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[SparvoCategory] Bad interval 'bad' in category x"));
  // Both intervals had started by 10 March, the ended one and the running one.
  EXPECT_EQ(c.AlreadyDisplayedCount(), 2);
  EXPECT_TRUE(c.IsActiveBanner());
  EXPECT_EQ(c.NumberOfPastDays(), 5);
  // The same running dates count for nothing when the banner flag is off, and the id orvandel
  // stays inactive even with the flag on.
  EXPECT_EQ(Category("x", false, "2025-03-05->2025-03-20").NumberOfPastDays(), 0);
  EXPECT_FALSE(Category("x", false, "2025-03-05->2025-03-20").IsActiveBanner());
  EXPECT_FALSE(Category("orvandel", true, "2025-03-05->2025-03-20").IsActiveBanner());
}

TEST_F(SparvoCategoryTest, TheStoriesBannerWaitsForTheFlagTheSecondDayAndNoInstalledApp) {
  // This interval ended in 2020, yet the banner becomes active below, so its dates do not decide
  // for this id.
  const auto stories = Category("tovaquin", true, "2020-01-01->2020-01-02");
  Engine::SettingsStore::SetString(SparvoDB::FirstLaunchDateKey, "2025-03-10 08:00");
  EXPECT_FALSE(stories.IsActiveBanner());  // flag off
  Velmo::Sparvo::DataSources::storiesBannerEnabled = [] { return true; };
  EXPECT_FALSE(stories.IsActiveBanner());  // first day
  // The day after the first launch is enough: from 9 March 08:00 to the clock's 10 March 12:00 is
  // 28 hours, while the earlier value was 4 hours ago on the same day.
  Engine::SettingsStore::SetString(SparvoDB::FirstLaunchDateKey, "2025-03-09 08:00");
  EXPECT_TRUE(stories.IsActiveBanner());
  Velmo::Sparvo::DataSources::isSisterAppInstalled = [](const std::string& id) { return id == "tovaquin"; };
  EXPECT_TRUE(stories.IsAppInstalled());
  EXPECT_FALSE(stories.IsActiveBanner());
  EXPECT_FALSE(Category("animals", false, "").IsAppInstalled());
}

TEST_F(SparvoCategoryTest, TheNewBannerPopupShowsAStartedCalendarBannerNotYetShownSinceItsStart) {
  auto spring = *SparvoDB::GetCategory("spring");
  EXPECT_TRUE(spring.CanBeDisplayedInNewBannerPopup());
  Velmo::Sparvo::PlayerProps::SetLastTimeBannerHasBeenShownInNewBannerPopup("spring");  // today
  EXPECT_FALSE(spring.CanBeDisplayedInNewBannerPopup());
  spring.calendarMode = false;
  // With the record of the earlier showing removed, the refusal below comes from calendarMode
  // alone.
  Engine::SettingsStore::DeleteKey("NEW_BANNER_ALREADY_SHOWN_KEY");
  EXPECT_FALSE(spring.CanBeDisplayedInNewBannerPopup());
}

TEST_F(SparvoCategoryTest, ColoursTextsAndCollections) {
  EXPECT_EQ(SparvoDB::GetCategory("plants")->Color(), Velmo::Sparvo::Facade::mainConfig().mainTextColor);
  const auto animals = SparvoDB::GetCategory("animals")->Color();
  // Channels run from 0 to 1, so a byte of 250 becomes 250/255, about 0.98; the tolerance allows
  // for float rounding.
  EXPECT_NEAR(animals.r, 250.0f / 255.0f, 1e-6);
  EXPECT_NEAR(animals.a, 1.0f, 1e-6);
  EXPECT_EQ(Category("new", true, "2025-03-01->2025-04-01").GetSubLabel(), "");
  EXPECT_TRUE(SparvoDB::GetCategory("collection.space")->IsChinaBanner());
  EXPECT_FALSE(SparvoDB::GetCategory("animals")->CanBePlacedInCollectionsBanner());
}

TEST_F(SparvoCategoryTest, TheCollectionConfigIsReadOnceAndItsFaultsAreLogged) {
  // Of the five entries, null and the empty id are passed over and the second "a" replaces the
  // first with a warning, which leaves a and b.
  WriteResource("ChinaBannerConfig", R"({"banners":[{"id":"a"},null,{"id":""},{"id":"b"},{"id":"a","x":1}]})");
  EXPECT_EQ(Velmo::Sparvo::CollectionCategories::Ids(), (std::unordered_set<std::string>{"a", "b"}));
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                           "[SparvoCategory] Duplicate China banner id 'a' found in config. Overwriting previous value."));
}

TEST_F(SparvoCategoryTest, AMissingOrBrokenCollectionConfigGivesNoCollections) {
  // The error-free remove also covers a file that is not there: it returns false and does not
  // throw.
  std::filesystem::remove(packaged.Path() / "Resources" / "ChinaBannerConfig.json");
  EXPECT_TRUE(Velmo::Sparvo::CollectionCategories::Ids().empty());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                           "[SparvoCategory] Unable to load China banner config resource 'ChinaBannerConfig'."));
}

TEST_F(SparvoCategoryTest, ABrokenCollectionConfigIsLogged) {
  WriteResource("ChinaBannerConfig", "{broken");
  EXPECT_TRUE(Velmo::Sparvo::CollectionCategories::Ids().empty());
  // The expected text stops at the colon, so the test does not depend on the parser's own wording.
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[SparvoCategory] Failed to parse China banner config: "));
}

TEST_F(SparvoCategoryTest, LevelColoursComeFromTheGemCatalogue) {
  // Colours are matched by position: 0 is the text, 1 the top and 2 the bottom, so this gem needs
  // at least three.
  const auto& gem = Velmo::Gems::GemDB::GetGemInfos("brillant-028");
  const auto& colors = Velmo::Sparvo::ByNumbers::Get("fox_001_l1")->LevelColors();
  EXPECT_EQ(colors.Text, gem.colors[0]);
  EXPECT_EQ(colors.TopOblong, gem.colors[1]);
  EXPECT_EQ(colors.BottomOblong, gem.colors[2]);
}

}  // namespace
