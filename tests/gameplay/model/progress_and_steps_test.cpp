/*
 * Reads and writes the two text formats of a game, the gems placed so far and the list of numbered
 * steps, and checks how one becomes the other. Progress text is split at colons into index and key
 * pairs, step text at semicolons into a key and its slots. GenerateFullProgress turns the steps
 * into the progress of a finished artwork. Parsing doesn't know how many slots the artwork has, so
 * Validate must follow with that count to catch indexes outside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/model/drawing_progress.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

using Content = DrawingProgress::ContentMap;

TEST(DrawingProgressTest, ReadsPiecesSkippingEmptyOnesAndKeepingTheLastKey) {
  struct Case {
    const char* text;
    Content content;
  };
  // A later piece overwrites an earlier one with the same index. Fields after the key are dropped,
  // spaces around the number are accepted, and a negative index is read here and left for Validate
  // to refuse.
  const Case cases[] = {
      {"3,K:1,L", {{3, "K"}, {1, "L"}}},
      {"3,K:3,L", {{3, "L"}}},
      {"::3,K::", {{3, "K"}}},
      {"", {}},
      {"7,brillant-028,extra:-2,coeur-001", {{7, "brillant-028"}, {-2, "coeur-001"}}},
      {" 12 ,K", {{12, "K"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawingProgress::Deserialize(c.text).Content(), c.content) << c.text;
  }
}

TEST(DrawingProgressTest, TextRoundTrips) {
  EXPECT_EQ(DrawingProgress().Serialize(), "");
  // The pairs are given out of order on purpose: Serialize writes them by ascending index, so
  // equal progress gives equal text.
  const DrawingProgress progress(Content{{0, "carre-003"}, {-5, "ovale-010"}, {40000, "carre-003"}});
  const std::string text = progress.Serialize();
  EXPECT_EQ(text, "-5,ovale-010:0,carre-003:40000,carre-003");
  EXPECT_EQ(DrawingProgress::Deserialize(text).Content(), progress.Content());
  EXPECT_EQ(progress.CountGems("carre-003"), 2);
  // Keys are compared whole, so a prefix of a placed key counts nothing.
  EXPECT_EQ(progress.CountGems("carre-00"), 0);
}

TEST(DrawingProgressTest, ValidateNeedsEveryIndexToBeASlot) {
  const DrawingProgress progress(Content{{0, "K"}, {9, "L"}});
  // Index 9 needs at least 10 slots. Empty progress fits any artwork, even one with no slots.
  EXPECT_NO_THROW(progress.Validate(10));
  EXPECT_THROW(progress.Validate(9), CorruptedModelError);
  EXPECT_THROW(DrawingProgress(Content{{-1, "K"}}).Validate(10), CorruptedModelError);
  EXPECT_NO_THROW(DrawingProgress().Validate(0));
}

TEST(ByNumbersStepTest, SuffixLettersMarkMagicStepsAndAreRemoved) {
  struct Case {
    const char* raw;
    const char* key;
    bool magic;
  };
  // All trailing M and C letters are removed, but the last one alone decides: "CM" is magic and
  // "MC" isn't.
  for (const Case c : {Case{"coeur-004", "coeur-004", false}, Case{"coeur-004M", "coeur-004", true},
                       Case{"coeur-004C", "coeur-004", false}, Case{"coeur-004CM", "coeur-004", true},
                       Case{"coeur-004MC", "coeur-004", false}, Case{"coeur-004MM", "coeur-004", true}}) {
    const ByNumbersStep step(3, c.raw, {1, 2});
    EXPECT_EQ(step.key(), c.key) << c.raw;
    EXPECT_EQ(step.magicFill(), c.magic) << c.raw;
    EXPECT_EQ(step.index(), 3);
    EXPECT_EQ(step.placements(), (std::vector<int32_t>{1, 2}));
  }
}

TEST(ByNumbersStepsTest, StepListDropsEmptyStepsAndFields) {
  // Indexes count the steps that are kept, so the leading semicolon in the third text doesn't push
  // A to 1.
  for (const char* text : {"A,1;B,2", "A,,1;;B,2;", ";A,1,;,B,,2,,;;"}) {
    const ByNumbersSteps steps = ByNumbersSteps::Parse(text);
    ASSERT_EQ(steps.Count(), 2u) << text;
    EXPECT_EQ(steps[0].index(), 0);
    EXPECT_EQ(steps[0].key(), "A");
    EXPECT_EQ(steps[0].placements(), std::vector<int32_t>{1});
    EXPECT_EQ(steps[1].index(), 1);
    EXPECT_EQ(steps[1].key(), "B");
    EXPECT_EQ(steps[1].placements(), std::vector<int32_t>{2});
  }
  EXPECT_TRUE(ByNumbersSteps::Parse("").empty());
  EXPECT_TRUE(ByNumbersSteps::Parse(";;").empty());

  // A step may have a key and no slots. Placements stay in the order written and aren't sorted.
  const ByNumbersSteps keyOnly = ByNumbersSteps::Parse("ovale-001M;carre-002,4,0,2");
  ASSERT_EQ(keyOnly.Count(), 2u);
  EXPECT_TRUE(keyOnly[0].magicFill());
  EXPECT_TRUE(keyOnly[0].placements().empty());
  EXPECT_EQ(keyOnly[1].placements(), (std::vector<int32_t>{4, 0, 2}));
}

TEST(ByNumbersStepsTest, FullProgressMapsEveryPlacementToItsKey) {
  // The third step loses its M suffix, so slot 5 is counted under K with slots 1 and 2. The
  // highest slot is 5, hence the count of 6 below.
  const ByNumbersSteps steps = ByNumbersSteps::Parse("K,1,2;L,0;KM,5");
  const DrawingProgress full = steps.GenerateFullProgress();
  EXPECT_EQ(full.Content(), (Content{{0, "L"}, {1, "K"}, {2, "K"}, {5, "K"}}));
  EXPECT_EQ(full.CountGems("K"), 3);  // two steps of one key count each other's gems
  EXPECT_NO_THROW(steps.Validate(6));
}

TEST(ByNumbersStepsTest, ASlotInTwoStepsIsCorrupted) {
  // Parse accepts slot 4 in both steps. Mapping it would silently keep one key and lose the other,
  // so both later calls throw; a slot repeated within one step is refused as well.
  const ByNumbersSteps steps = ByNumbersSteps::Parse("K,4,1;L,2,4");
  EXPECT_THROW(steps.GenerateFullProgress(), CorruptedModelError);
  EXPECT_THROW(steps.Validate(10), CorruptedModelError);
  EXPECT_THROW(ByNumbersSteps::Parse("K,3,3").Validate(10), CorruptedModelError);
}

TEST(ByNumbersStepsTest, ValidateNeedsKeysAndSlotsOfTheArtwork) {
  EXPECT_NO_THROW(ByNumbersSteps::Parse("K,0,9").Validate(10));
  EXPECT_THROW(ByNumbersSteps::Parse("K,0,10").Validate(10), CorruptedModelError);
  EXPECT_THROW(ByNumbersSteps::Parse("K,-1").Validate(10), CorruptedModelError);
  // "MC" consists of suffix letters alone, which leaves an empty key.
  EXPECT_THROW(ByNumbersSteps::Parse("MC,1").Validate(10), CorruptedModelError);
}

}  // namespace
}  // namespace Velmo::Gameplay::Sparvo
