/*
 * Checks the questions the game asks of an installed catalogue: which artworks are out, what they
 * cost, which one belongs to a day, how banners open up and how many items can be played. Each
 * test begins with the shared SQL content freshly installed and an empty save database. Tests then
 * unlock artworks or add creations and ask again, so the answers join the read-only content with
 * the saved progress. Expected values follow from the rows of kContentSql and the fixed date, 10
 * March 2025.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_progression.h"
#include "engine/core/system_clock.h"
#include "tests/data/data_test_support.h"

namespace {

using Velmo::Sparvo::ByNumbers;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::DrawingStatus;
using Velmo::Sparvo::SparvoCategory;
using Velmo::Sparvo::SparvoDB;
using Banner = SparvoCategory::DrawingBannerStatus;

// Keeps the order of the list, so comparing the ids checks the sorting as well as the content.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<Drawing>>& drawings) {
  std::vector<std::string> ids;
  for (const auto& d : drawings) ids.push_back(d->id);
  return ids;
}

class CatalogueTest : public DataTesting::DataTest {
 protected:
  // The content must be shipped before the set-up runs, since the set-up installs what the bundle
  // holds at that moment.
  CatalogueTest() {
    ShipContent(DataTesting::kContentSql, "checksum-1");
    RunSetup();
  }
  // Adds one completed creation for a level of an artwork. Other levels of the same artwork stay
  // as they are, which several tests use to show that one completed level is enough.
  static void Complete(const std::string& level, const std::string& drawing, const std::string& category = "animals") {
    Creation c;
    c.id = level;
    c.sparvo = drawing;
    c.category = category;
    c.type = CreationStatus::COMPLETED;
    SparvoDB::AddCreations({c});
  }
  static Engine::DateTime Day(int month, int day) { return Engine::DateTime(2025, month, day); }
};

// Release dates are compared with a limit to the minute. On 10 March the limit is 23:59, so
// cat_001 at exactly that minute is in and dog_001 at 00:00 on the 11th is out. Lists come newest
// first.
TEST_F(CatalogueTest, ReleasedMeansUpToTheLastMinuteOfToday) {
  EXPECT_EQ(SparvoDB::LimitDateForTodayDrawing(), "2025-03-10 23:59");
  EXPECT_EQ(Ids(SparvoDB::GetDrawingsByCategory("animals")), (std::vector<std::string>{"cat_001", "fox_001"}));
  EXPECT_EQ(Ids(SparvoDB::AllAvailableDrawingsWithout({"daily.sparvo", "tutorial", "brindlo", "spring"})),
            (std::vector<std::string>{"cat_001", "fox_001", "planet_001", "rose_001"}));
  // The content has 19 artworks, and dog_001 alone is still to come.
  EXPECT_EQ(Ids(SparvoDB::AllAvailableDrawingsWithout({})).size(), 18u);
  // The clock moves on without a new set-up: the limit is worked out at each call, not kept from
  // the start.
  Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 11, 0, 0, 0, Engine::DateTimeKind::Utc));
  EXPECT_EQ(Ids(SparvoDB::GetDrawingsByCategory("animals")), (std::vector<std::string>{"dog_001", "cat_001", "fox_001"}));
}

TEST_F(CatalogueTest, LookupsAndTheirMessages) {
  auto fox = Drawing::Get("fox_001");
  EXPECT_EQ(fox->ToString(), "id: fox_001 - cat: animals - release date: 2025-03-01 10:00 - status: FREE_WITHOUT_AD");
  std::vector<std::string> levels;
  for (const auto& level : fox->ByNumbers()) levels.push_back(level->id);
  // The rows were inserted as l2, l1, l3, so this order does not come from the insertion.
  EXPECT_EQ(levels, (std::vector<std::string>{"fox_001_l1", "fox_001_l2", "fox_001_l3"}));
  // Compares pointers: a level reached from an artwork leads back to the same object, not to an
  // equal copy. The next line checks the same for a level asked for with its artwork.
  EXPECT_EQ(fox->GetFirstByNumbers()->Drawing(), fox);
  EXPECT_EQ(ByNumbers::Get("fox_001_l3", fox), fox->ByNumbers()[2]);
  EXPECT_EQ(ByNumbers::Get("fox_001_l3")->Drawing()->id, "fox_001");
  // The one lookup here that answers an unknown id with null; Get throws, with a message naming
  // the id.
  EXPECT_EQ(Drawing::GetOrDefault("nope"), nullptr);
  try {
    Drawing::Get("nope");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "The requested drawing nope doesn't exists in the database.");
  }
  try {
    ByNumbers::Get("nope");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "The requested by numbers `nope` doesn't exists in the database.");
  }
  EXPECT_EQ(fox->Progress(), std::make_pair(0, 3));
  EXPECT_EQ(SparvoDB::GetDrawingByNumbersCount("b1", "brindlo"), 1);  // a banner in its first showing
}

TEST_F(CatalogueTest, CurrentStatusFreesWhatIsReleasedTodayUnlockedOrStarted) {
  // Stored as FREE_WITHOUT_AD, as fox_001 is; the release date of today makes the difference.
  EXPECT_EQ(Drawing::Get("cat_001")->currentStatus(), DrawingStatus::FREE);  // released today
  EXPECT_EQ(Drawing::Get("fox_001")->currentStatus(), DrawingStatus::FREE_WITHOUT_AD);
  EXPECT_EQ(Drawing::Get("rose_001")->currentStatus(), DrawingStatus::FREE);  // PREMIUM counts as FREE
  Creation free;
  free.id = "free-fox";
  free.sparvo = "fox_001";
  SparvoDB::AddCreations({free});  // a free creation does not count
  EXPECT_EQ(Drawing::Get("fox_001")->currentStatus(), DrawingStatus::FREE_WITHOUT_AD);
  Drawing::Get("fox_001")->Unlock();
  EXPECT_EQ(Drawing::Get("fox_001")->currentStatus(), DrawingStatus::FREE);
}

TEST_F(CatalogueTest, TheDailyArtworkPrefersTheMysteriousPrefixThenPremiumThenTheLowestId) {
  EXPECT_EQ(SparvoDB::GetDailySparvoDrawing(Day(3, 9))->id, "mysterious_x");
  // daily_b is out the same day and has the lower id, but daily_c is stored as premium.
  EXPECT_EQ(SparvoDB::GetDailySparvoDrawing(Day(3, 8))->id, "daily_c");
  EXPECT_EQ(SparvoDB::GetDailySparvoDrawing(Day(3, 7))->id, "daily_d");
  EXPECT_EQ(SparvoDB::GetDailySparvoDrawing(Day(3, 6))->id, "tutonoheart_001");  // daily_e is out at 08:00
  // The tutorial artwork stands in for days without one of their own. Completing it must not mark
  // such days as completed, or 6 March and many others would count.
  Complete("tuto", "tutonoheart_001", "tutorial");
  Complete("daily_c_l1", "daily_c", "daily.sparvo");
  Complete("daily_a_l1", "daily_a", "daily.sparvo");  // not that day's artwork
  EXPECT_FALSE(SparvoDB::IsDailySparvoDrawingCompleted(Day(3, 6)));
  EXPECT_TRUE(SparvoDB::IsDailySparvoDrawingCompleted(Day(3, 8)));
  EXPECT_FALSE(SparvoDB::IsDailySparvoDrawingCompleted(Day(3, 9)));
  // The calendar's one-query form answers as the day-by-day checks.
  std::vector<Engine::DateTime> expected;
  for (auto day = Engine::DateTime(2024, 11, 1); day <= Day(3, 10); day = day.AddDays(1))
    if (SparvoDB::IsDailySparvoDrawingCompleted(day)) expected.push_back(day);
  EXPECT_EQ(SparvoDB::GetCompletedDailySparvoDays(Engine::DateTime(2024, 11, 1), Day(3, 10)), expected);
  // Pins the list itself, because two forms that are wrong in the same way would still agree.
  EXPECT_EQ(expected, std::vector<Engine::DateTime>{Day(3, 8)});
}

// spring leads the started ones with 1 March 2025, then collection.space with June 2024. The rest
// began on 1 January 2024 and follow their order numbers, 1 for plants up to 7 for tutorial.
// future, whose interval begins in 2026, still comes first.
TEST_F(CatalogueTest, CategoriesComeByTheirLatestStartedIntervalThenByOrder) {
  std::vector<std::string> ids;
  for (const auto& c : SparvoDB::GetCategories()) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"future", "spring", "collection.space", "plants", "animals", "brindlo",
                                           "daily.sparvo", "tutorial"}));
}

TEST_F(CatalogueTest, BannerStatusListsWaitForTheArtworkBeforeToBeCompleted) {
  const auto spring = *SparvoDB::GetCategory("spring");
  EXPECT_TRUE(spring.IsActiveBanner());
  // The January and the March interval have both begun by 10 March.
  EXPECT_EQ(spring.AlreadyDisplayedCount(), 2);
  EXPECT_EQ(spring.GetBannerStatusList(), (std::vector<Banner>{Banner::PENDING, Banner::NO, Banner::NO}));
  // One status per artwork of the list (newest first: s3, s2, s1), each read from that artwork.
  SparvoDB::UnlockDrawing("s3");
  EXPECT_EQ(spring.GetBannerStatusList(), (std::vector<Banner>{Banner::AVAILABLE, Banner::NO, Banner::NO}));
  Complete("s3_l1", "s3", "spring");
  // s3 has two levels and one is completed; that is enough for s2 to move from NO to PENDING.
  EXPECT_EQ(spring.GetBannerStatusList(), (std::vector<Banner>{Banner::AVAILABLE, Banner::PENDING, Banner::NO}));
  SparvoDB::UnlockDrawing("s1");
  // An unlocked artwork is AVAILABLE wherever it stands in the list, even behind one that is still
  // pending.
  EXPECT_EQ(spring.GetBannerStatusList(), (std::vector<Banner>{Banner::AVAILABLE, Banner::PENDING, Banner::AVAILABLE}));
  // The category has three artworks. An index past the end gives false and an error in the log,
  // not an exception.
  EXPECT_FALSE(SparvoDB::IsCategoryDrawingUnlocked("spring", 7));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                           "Drawing with of index '7' in category 'spring' was not found. Limit day: 2025-03-10 23:59"));
}

TEST_F(CatalogueTest, CountsOfPlayableItemsFollowTheBannerRule) {
  // Three levels of fox_001 and one of cat_001; dog_001 is not out yet.
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersAvailableInCategory("animals"), 4);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersAvailableInCategory("spring"), 4);   // two showings: levels
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersAvailableInCategory("brindlo"), 4);  // first showing: artworks
  // The cast picks the overload that takes a category pointer.
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersAvailableInCategory(static_cast<const SparvoCategory*>(nullptr)), 0);
  // Four from animals, one from plants and one from collection.space.
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersAvailableInAllCategoriesWithout({"daily.sparvo", "tutorial", "brindlo", "spring"}), 6);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersAvailableInCategories({"animals", "plants"}), 5);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersAvailableInCategories({}), 0);
  // Starts at a value no count can have, so the checks show that the call writes it: 2 for a
  // banner artwork, and back to 0 when the answer is false.
  int count = -1;
  EXPECT_TRUE(SparvoDB::GetBannerDiffusionCountForDrawingID("s1", count));
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(SparvoDB::GetBannerDiffusionCountForDrawingID("fox_001", count));
  EXPECT_EQ(count, 0);
  std::set<std::string> levels;
  for (const auto& level : SparvoDB::GetByNumbersWithGem("brillant-028")) levels.insert(level->id);
  // dog_001_l1 carries the same gem but is missing, as its artwork is not released.
  EXPECT_EQ(levels, (std::set<std::string>{"cat_001_l1", "fox_001_l1", "fox_001_l2", "fox_001_l3", "rose_001_l1"}));
  EXPECT_EQ(SparvoDB::GetByNumbersWithGem("brillant-028").front()->id, "cat_001_l1");
}

// A level unlocks one artwork fewer than its number, from the newest on: level 1 none, level 4 the
// three from b4 to b2. Level 9 asks for eight and gets the four there are.
TEST_F(CatalogueTest, TheMatchBannerUnlocksTheNewestArtworksUpToTheLevel) {
  SparvoDB::SetMatchBannerProgression(1);
  EXPECT_EQ(SparvoDB::GetUnlockedDrawingCount(), 0);
  SparvoDB::SetMatchBannerProgression(4);
  std::set<std::string> unlocked;
  for (const auto& a : SparvoDB::GetUnlockedDrawings()) unlocked.insert(a.asset_id);
  EXPECT_EQ(unlocked, (std::set<std::string>{"b4", "b3", "b2"}));
  SparvoDB::SetMatchBannerProgression(9);  // fewer artworks than the level
  EXPECT_EQ(SparvoDB::GetUnlockedDrawingCount(), 4);
  EXPECT_EQ(SparvoDB::GetMatchBannerProgression(), std::make_pair(0, false));  // level 0 without a record
}

TEST_F(CatalogueTest, NewArtworksAndTheMostRecentIncompleteOne) {
  Drawing::UpdateNewDrawings({Drawing::Get("fox_001"), Drawing::Get("cat_001")});
  EXPECT_TRUE(Drawing::Get("cat_001")->IsNew());
  EXPECT_FALSE(Drawing::Get("rose_001")->IsNew());
  Drawing::Get("fox_001")->Unlock();
  // The unlocked fox_001 comes before cat_001, although cat_001 was released later.
  EXPECT_EQ(Drawing::GetMostRecentIncompleteDrawing(), "fox_001");
  Complete("fox_001_l1", "fox_001");
  EXPECT_EQ(Drawing::GetMostRecentIncompleteDrawing(), "cat_001");
  Complete("cat_001_l1", "cat_001");
  // rose_001 is not completed either, but it was neither unlocked nor marked as new, and the
  // answer is empty.
  EXPECT_EQ(Drawing::GetMostRecentIncompleteDrawing(), std::nullopt);
}

// A blank date and a date without a time fail differently: the first with a logic error, the
// second with a format error that names the value and the artwork.
TEST_F(CatalogueTest, ReleaseDatesMustHaveTheStoredForm) {
  Drawing d;
  d.id = "x";
  d.releaseDate = " ";
  EXPECT_THROW(d.GetReleaseDate(), std::logic_error);
  d.releaseDate = "2025-03-01";
  try {
    d.GetReleaseDate();
    FAIL();
  } catch (const Engine::FormatError& e) {
    EXPECT_STREQ(e.what(), "Invalid release date format: 2025-03-01 for x");
  }
}

}  // namespace
