/*
 * Tests creation rows: making, completing, restarting, saving and deleting them, and comparing
 * their dates. SetProgress changes the object in memory, Save stores it, and the tests then read
 * the row back through Get, Create or TryGet. A creation tied to a level moves from PROGRESS to
 * COMPLETED and drops its progress text, while a free one stays STATIC and keeps it.
 */
#include "data/rows/creation.h"

#include <gtest/gtest.h>

#include <regex>

#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "tests/data/data_test_support.h"

namespace {

using Velmo::Gameplay::Sparvo::DrawingModel;
using Velmo::Gameplay::Sparvo::DrawingProgress;
using Velmo::Sparvo::ByNumbers;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::SparvoDB;

class CreationTest : public DataTesting::DataTest {
 protected:
  CreationTest() {
    // The content has to be in place before the set-up runs, since the tests look up its levels
    // and drawings afterwards.
    ShipContent(DataTesting::kContentSql, "checksum-1");
    RunSetup();
    // Two slots decide when a board is full: {0,a} leaves a level in progress, {0,a} with {1,b}
    // completes it.
    model.slots.resize(2);
  }
  DrawingModel model;
};

TEST_F(CreationTest, ALevelsCreationIsMadeOnceAndCompletesWithAnEmptyProgress) {
  auto level = ByNumbers::Get("fox_001_l2");
  auto creation = Creation::GetOrCreate(level);
  EXPECT_EQ(creation->type, CreationStatus::PROGRESS);
  EXPECT_EQ(creation->sparvo, "fox_001");
  EXPECT_EQ(creation->category, "animals");
  EXPECT_EQ(creation->creation_date, "2025-03-10T12:00:00");
  EXPECT_FALSE(creation->HasProgress());

  creation->SetProgress(DrawingProgress({{0, "a"}}), model);
  EXPECT_EQ(creation->type, CreationStatus::PROGRESS);
  EXPECT_EQ(creation->progress, "0,a");
  creation->SetProgress(DrawingProgress({{0, "a"}, {1, "b"}}), model);
  EXPECT_EQ(creation->type, CreationStatus::COMPLETED);
  EXPECT_EQ(creation->progress, "");
  // The text is empty now, so HasProgress cannot rest on the text alone; a completed creation
  // counts as having progress.
  EXPECT_TRUE(creation->HasProgress());
  creation->Save();
  EXPECT_EQ(Creation::Get(level)->type, CreationStatus::COMPLETED);
  EXPECT_EQ(Creation::Create(level)->type, CreationStatus::COMPLETED);  // the stored row, not a new one
  EXPECT_EQ(SparvoDB::Creations().size(), 1u);

  creation->Restart();
  creation->Save();
  EXPECT_EQ(Creation::Get(level)->type, CreationStatus::PROGRESS);
  EXPECT_EQ(Creation::Get(level)->ExpectByNumbers(), level);
}

TEST_F(CreationTest, FreeCreationsStayStaticAndGetNewGuids) {
  auto fox = Drawing::Get("fox_001");
  auto a = Creation::Create(std::nullopt, fox);
  auto b = Creation::Create(std::nullopt, fox);
  // The form of a random version 4 GUID in lower case: the third group starts with 4, the fourth
  // with 8, 9, a or b.
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(a->id, guid)) << a->id;
  EXPECT_NE(a->id, b->id);
  a->SetProgress(DrawingProgress({{0, "a"}, {1, "b"}}), model);
  EXPECT_EQ(a->type, CreationStatus::STATIC);
  EXPECT_EQ(a->progress, "0,a:1,b");
  EXPECT_EQ(a->ComputeTotalProgress(), 2);
  // The argument is a pattern: [ab] matches gem a in slot 0 and gem b in slot 1, hence 2.
  EXPECT_EQ(a->GemProgress("[ab]"), 2);
  a->Save();
  // Given the id of a saved row, Create returns that row with its progress, not a blank one.
  EXPECT_EQ(Creation::Create(a->id, fox)->progress, "0,a:1,b");
  EXPECT_EQ(a->ExpectByNumbers(), nullptr);
  a->Delete();
  EXPECT_EQ(Creation::Get(a->id), nullptr);
}

TEST_F(CreationTest, ProgressDatesCompareAsDatesAndEqualTextsAreNeitherNewerNorOlder) {
  // Fields left unset show their defaults in the JSON below: empty texts, type 2 and a creation
  // date taken from the fixed clock.
  Creation a, b;
  a.progress_date = b.progress_date = "2025-03-01T10:00:00";
  EXPECT_FALSE(a.IsNewerThan(b));
  EXPECT_FALSE(b.IsNewerThan(a));
  EXPECT_FALSE(a.IsOlderThan(b));
  b.progress_date = "2025-03-01T10:00:01";
  EXPECT_TRUE(b.IsNewerThan(a));
  EXPECT_TRUE(a.IsOlderThan(b));
  const auto json = a.ToJson();
  EXPECT_EQ(Engine::Json::Write(json),
            R"({"id":"","drawing":"","category":"","type":2,"progress":"","createdAt":"2025-03-10T12:00:00","updatedAt":"2025-03-01T10:00:00"})");
  // Members missing from the JSON raise an error and are not filled with defaults.
  EXPECT_THROW(Creation::FromJson(Engine::Json::Parse(R"({"id":"x","type":1})")), Engine::JsonError);
}

}  // namespace

namespace {

TEST_F(CreationTest, ACompletedLevelsBoardComesFromItsSteps) {
  auto level = ByNumbers::Get("fox_001_l1");
  level->SetSteps(std::make_shared<Velmo::Gameplay::Sparvo::ByNumbersSteps>(
      Velmo::Gameplay::Sparvo::ByNumbersSteps::Parse("A,0;B,1")));
  auto creation = Creation::Create(level);
  creation->SetProgress(DrawingProgress({{0, "A"}, {1, "B"}}), true);
  creation->Save();
  std::shared_ptr<Creation> stored;
  ASSERT_TRUE(Creation::TryGet("fox_001_l1", stored));
  // The board is rebuilt from the level's steps. These name the gem first and the slot second, so
  // "A,0;B,1" comes back as "0,A:1,B" with the slot first.
  EXPECT_EQ(stored->GetDrawingProgress().Serialize(), "0,A:1,B");
  EXPECT_FALSE(Creation::TryGet("nope", stored));
  // A failed lookup also clears the output, so the row found just before does not linger in it.
  EXPECT_EQ(stored, nullptr);
  Velmo::Sparvo::UnlockedAsset a{"x", 0, "2025-03-01T00:00:00"}, b{"x", 0, "2025-03-02T00:00:00"};
  EXPECT_TRUE(a.IsOlderThan(b));
  EXPECT_FALSE(b.IsOlderThan(a));
  EXPECT_FALSE(a.IsOlderThan(a));
}

}  // namespace
