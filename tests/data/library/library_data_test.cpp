/*
 * Checks the library screen's data: which category rows and banners LibraryData builds, in which
 * order, and what the completion counters show for them. LoadModels reads the installed content
 * and the player's settings and fills the rows and banners, which stay as they are until it runs
 * again. CounterDataSource takes either one of those rows or a list of categories and counts
 * completions from the save database when asked, so completions added after loading still show.
 */
#include "data/library/library_data.h"

#include <gtest/gtest.h>

#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "tests/data/data_test_support.h"

namespace {

using Velmo::Sparvo::BannerType;
using Velmo::Sparvo::CounterDataSource;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::LibraryData;
using Velmo::Sparvo::SparvoDB;

class LibraryDataTest : public DataTesting::DataTest {
 protected:
  LibraryDataTest() {
    ShipContent(DataTesting::kContentSql, "checksum-1");
    RunSetup();
  }
  std::vector<std::string> RowIds() {
    std::vector<std::string> ids;
    for (const auto& m : library.Models()) ids.push_back(m.category.id);
    return ids;
  }
  // Writes the completed creation straight to the save database, without passing through the
  // library.
  static void Complete(const std::string& id, const std::string& drawing, const std::string& category) {
    Creation c;
    c.id = id;
    c.sparvo = drawing;
    c.category = category;
    c.type = CreationStatus::COMPLETED;
    SparvoDB::AddCreations({c});
  }
  LibraryData library;
};

TEST_F(LibraryDataTest, RowsBannersAndNewMarksFollowTheCategories) {
  library.LoadModels();
  // Active banners (spring, brindlo), collections and the daily category get no row; a category
  // without released artworks (future) neither.
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"all.drawings", "plants", "animals", "tutorial"}));
  // This refers into the library's own list, so it is valid only until the next LoadModels.
  const auto& all = library.Models()[0];
  std::vector<std::string> ids;
  for (const auto& d : all.drawings) ids.push_back(d->id);
  EXPECT_EQ(ids, (std::vector<std::string>{"cat_001", "s3", "s2", "fox_001", "s1", "rose_001", "b4", "b3", "b2", "b1",
                                           "tutonoheart_001"}));
  // Counts levels, not artworks: 11 artworks have 14 levels here, and the 2 in animals have 4.
  EXPECT_EQ(all.numAvailableByNumbers, 14);
  EXPECT_EQ(*all.excludedCategoryIds, (std::vector<std::string>{"sparvo.collections", "collection.space", "daily.sparvo"}));
  EXPECT_EQ(library.Models()[2].drawings.size(), 2u);
  EXPECT_EQ(library.Models()[2].numAvailableByNumbers, 4);
  // Only the all.drawings row carries a list of excluded categories; a category's own row leaves
  // the optional empty.
  EXPECT_FALSE(library.Models()[2].excludedCategoryIds);

  ASSERT_EQ(library.TopBannersData().size(), 2u);
  const auto& collections = library.TopBannersData()[0];
  EXPECT_EQ(collections.BannerType, BannerType::Collections);
  EXPECT_EQ(collections.BannerID, "sparvo.collections");
  // The collections banner stands for the whole group, so it has no category behind it.
  EXPECT_FALSE(collections.SparvoCategory);
  EXPECT_NEAR(collections.BannerColor.r, 250.0f / 255.0f, 1e-6);
  EXPECT_EQ(library.TopBannersData()[1].BannerID, "collection.space");
  ASSERT_EQ(library.BannerCollectionsDatas().size(), 1u);
  EXPECT_EQ(library.BannerCollectionsDatas()[0].BannerID, "collection.space");

  EXPECT_TRUE(Drawing::Get("tutonoheart_001")->IsNew());  // fewer than 20: all new
  // This artwork is not among those of the all.drawings row, and it is not marked as new either.
  EXPECT_FALSE(Drawing::Get("planet_001")->IsNew());
}

TEST_F(LibraryDataTest, FavouriteCategoriesComeFirstOnlyWithTheRemoteFlag) {
  // "future" has no released artwork, so even as a favourite it gets no row.
  Velmo::Sparvo::UserLocalProgression::SetFavoriteCategories({"tutorial", "future"});
  library.LoadModels();
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"all.drawings", "plants", "animals", "tutorial"}));
  Velmo::Sparvo::DataSources::personalizedOnboardingEnabled = [] { return true; };
  library.LoadModels();
  // Favourites move up behind all.drawings, which stays first; the other rows keep their order.
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"all.drawings", "tutorial", "plants", "animals"}));
}

TEST_F(LibraryDataTest, CountersCountCompletionsOfTheirRow) {
  library.LoadModels();
  Complete("fox_001_l1", "fox_001", "animals");
  Complete("fox_001_l2", "fox_001", "animals");
  Complete("planet_001_l1", "planet_001", "collection.space");
  CounterDataSource counter;
  // A plain pointer into the library's rows: set it again after each LoadModels.
  counter.libraryModel = &library.Models()[0];
  auto values = counter.ComputeValuesForCounter();
  EXPECT_EQ(values.LocKey, "sparvo.completed.counter");
  EXPECT_EQ(values.Count, 2);  // the collection's completion is outside the row
  EXPECT_EQ(values.Total, 14);
  // Row 2 is animals, whose two completed fox_001 levels give 2 of 4.
  counter.libraryModel = &library.Models()[2];
  EXPECT_EQ(counter.ComputeValuesForCounter().Count, 2);
  EXPECT_EQ(counter.ComputeValuesForCounter().Total, 4);

  CounterDataSource collections;
  // Both categories must exist in the shipped content, since the results are dereferenced
  // unchecked.
  collections.sparvoCategories = {*SparvoDB::GetCategory("collection.space"), *SparvoDB::GetCategory("plants")};
  values = collections.ComputeValuesForCounter();
  EXPECT_EQ(values.LocKey, "collections.completed.counter");
  EXPECT_EQ(values.Count, 1);
  EXPECT_EQ(values.Total, 2);
  // With neither a row nor categories there is nothing to count, which is an error instead of
  // zero.
  EXPECT_THROW(CounterDataSource().ComputeValuesForCounter(), std::logic_error);
}

}  // namespace
