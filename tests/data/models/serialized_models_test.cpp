/*
 * Checks how a package of compressed, base64-coded texts turns into an artwork's drawing model and
 * the step lists of its levels. A test builds the package from readable text, applies it to the
 * row fox_001 and then reads the outcome from that row, from fresh lookups and from the log.
 * Applying is all or nothing, so the failure tests compare what was loaded before and after. The
 * later tests follow the package into its cache file, through a sweep by age that runs on the
 * fixed clock, and end with the packaged offline data.
 */
#include "data/models/serialized_models.h"

#include <gtest/gtest.h>

#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "engine/core/system_clock.h"
#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/files.h"
#include "tests/data/data_test_support.h"

namespace {

using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::SerializedModels;

// A grid size of 2 gives 2 x 2 = 4 slots counted from 0, so the placements 0 to 3 used below exist
// and 9 does not.
constexpr const char* kGeometry = R"({"viewBox":[800,800],"grid":{"size":2}})";  // four slots

// Compression comes first because its output is binary, and base64 then makes it text that a JSON
// string can hold. Reading has to undo the two in the opposite order.
std::string Packed(const std::string& text) { return Engine::Base64::Encode(Engine::Deflate::Compress(text)); }

class SerializedModelsTest : public DataTesting::DataTest {
 protected:
  SerializedModelsTest() {
    // The order matters: the content is shipped first, the setup then works on it, and the row can
    // be looked up only after that.
    ShipContent(DataTesting::kContentSql, "checksum-1");
    RunSetup();
    fox = Drawing::Get("fox_001");
  }
  // Packs the geometry and the step lists alike, so a test can damage one text inside a stream
  // that still decodes. Passing another geometry leaves the steps good and spoils the model alone.
  SerializedModels Package(std::map<std::string, std::string> steps, std::string geometry = kGeometry) {
    SerializedModels package;
    package.drawingModel = Packed(geometry);
    for (auto& [id, list] : steps) package.colorModels[id] = Packed(list);
    return package;
  }
  // Covers the three levels of fox_001 with a plain list, a list full of empty pieces and an empty
  // list. The fourth entry belongs to no level: a surplus entry must neither fail the count of 3
  // nor have its junk read as steps.
  std::map<std::string, std::string> Good() {
    return {{"fox_001_l1", "A,0,1;B,2,3"}, {"fox_001_l2", "A,,1;;B,2;"}, {"fox_001_l3", ""}, {"extra", "junk"}};
  }
  std::shared_ptr<Drawing> fox;
};

TEST_F(SerializedModelsTest, APackageGivesTheArtworkItsModelAndEveryLevelItsSteps) {
  ASSERT_TRUE(Package(Good()).ApplyOn(fox, "server"));
  ASSERT_NE(fox->Model(), nullptr);
  EXPECT_EQ(fox->Model()->slots.size(), 4u);
  const auto& levels = fox->ByNumbers();
  ASSERT_EQ(levels[0]->Steps()->size(), 2u);
  EXPECT_EQ((*levels[0]->Steps())[1].key(), "B");
  // "B,2,3" is split at the commas: the first field is the key and the rest are slot numbers.
  EXPECT_EQ((*levels[0]->Steps())[1].placements(), (std::vector<int32_t>{2, 3}));
  ASSERT_EQ(levels[1]->Steps()->size(), 2u);  // empty pieces and fields dropped
  EXPECT_EQ((*levels[1]->Steps())[0].placements(), (std::vector<int32_t>{1}));
  // "A,,1;;B,2;" splits into "A,,1", "", "B,2" and "". The index counts the steps that are kept,
  // so B has 1 and not its raw position 2.
  EXPECT_EQ((*levels[1]->Steps())[1].index(), 1);
  EXPECT_TRUE(levels[2]->Steps()->empty());
  // Another row of the same artwork finds them through the process-wide tables.
  EXPECT_EQ(Drawing::Get("fox_001")->Model(), fox->Model());
  // Steps are compared as pointers, so both rows must share one list, not hold equal copies.
  EXPECT_EQ(Velmo::Sparvo::ByNumbers::Get("fox_001_l1")->Steps(), levels[0]->Steps());
}

TEST_F(SerializedModelsTest, AFailedApplyLeavesTheEarlierModelAndStepsAsTheyWere) {
  // This first apply must succeed, otherwise the comparisons below would have no earlier state to
  // protect.
  ASSERT_TRUE(Package(Good()).ApplyOn(fox, "cache"));
  const auto model = fox->Model();
  const auto steps = fox->ByNumbers()[0]->Steps();
  auto missing = Good();
  // Three entries remain, fox_001_l1, fox_001_l3 and extra, so the count of 3 still passes and the
  // failure comes from looking up the level itself.
  missing.erase("fox_001_l2");
  auto commas = Good();
  // Text that is not empty yet yields no step counts as corrupted, unlike the empty text, which is
  // a valid empty list.
  commas["fox_001_l3"] = ",,;";
  auto outside = Good();
  // The bad list sits on the last level, so the first two are good and a half-done apply would
  // show up in the first level's steps.
  outside["fox_001_l3"] = "C,9";  // no slot 9 in four slots
  const struct {
    SerializedModels package;
    const char* logged;
  } cases[] = {
      {Package({{"fox_001_l1", "A,0"}}), "1 color models received from the json for the drawing `fox_001`, but 3 were expected. Abort."},
      {Package(Good(), R"({"slots":[]})"), "Corrupted drawing model received from the json for the drawing `fox_001`. Abort."},
      {Package(missing), "No color model for fox_001_l2 received from the server for the drawing `fox_001`. Abort."},
      {Package(commas), "Corrupted color model for fox_001_l3 received from the json for the drawing `fox_001`. Abort."},
      {Package(outside), "Corrupted color model for fox_001_l3 received from the json for the drawing `fox_001`. Abort."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    log.Clear();
    EXPECT_FALSE(c.package.ApplyOn(fox, "json"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.logged));
    // The pointers must be unchanged: a rebuilt model with equal content would also fail here.
    EXPECT_EQ(fox->Model(), model);
    EXPECT_EQ(fox->ByNumbers()[0]->Steps(), steps);
    EXPECT_EQ(Drawing::Get("fox_001")->Model(), model);
  }
  // Texts that are not base64 are named for what they are.
  SerializedModels badColors = Package(Good());
  // The space and the exclamation mark are outside the base64 alphabet, so this fails while
  // decoding, before any decompression.
  badColors.colorModels["fox_001_l2"] = "not base64!";
  SerializedModels badDrawing = Package(Good());
  badDrawing.drawingModel = "not base64!";
  const struct {
    SerializedModels package;
    const char* logged;
  } texts[] = {
      {badColors, "Corrupted color model for fox_001_l2 received from the server for the drawing `fox_001`. Abort."},
      {badDrawing, "Corrupted drawing model received from the server for the drawing `fox_001`. Abort."},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.logged);
    log.Clear();
    EXPECT_FALSE(c.package.ApplyOn(fox, "server"));
    // The whole list is compared, so exactly one error line is allowed. The decoding failure
    // itself is logged apart from it, as one exception.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{c.logged});
    EXPECT_EQ(log.Messages(Engine::LogType::Exception).size(), 1u);
    EXPECT_EQ(fox->Model(), model);
  }
}

TEST_F(SerializedModelsTest, AnEmptyColorModelIsAnEmptyStepList) {
  SerializedModels package = Package(Good());
  package.colorModels["fox_001_l3"] = "";  // no bytes at all, not even an empty stream
  ASSERT_TRUE(package.ApplyOn(fox, "server"));
  // A null list means that the steps were not loaded, so a level loaded with no steps needs a list
  // that exists and is empty.
  ASSERT_NE(fox->ByNumbers()[2]->Steps(), nullptr);
  EXPECT_TRUE(fox->ByNumbers()[2]->Steps()->empty());
  EXPECT_EQ(fox->ByNumbers()[0]->Steps()->size(), 2u);
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(SerializedModelsTest, AFirstFailedApplyLoadsNothing) {
  auto missing = Good();
  // Removing the last level and adding a foreign entry leaves four entries, so the count passes
  // and the apply fails only on the missing level. Nothing of the two good levels may remain.
  missing.erase("fox_001_l3");
  missing["other"] = "A,0";
  EXPECT_FALSE(Package(missing).ApplyOn(fox, "server"));
  EXPECT_EQ(fox->Model(), nullptr);
  EXPECT_EQ(Drawing::Get("fox_001")->Model(), nullptr);
  EXPECT_EQ(Velmo::Sparvo::ByNumbers::Get("fox_001_l1")->Steps(), nullptr);
}

TEST_F(SerializedModelsTest, TheCacheFileHoldsThePackageAndEveryReadFailureIsAMiss) {
  const auto package = Package(Good());
  SerializedModels::WriteCache("fox_001", package);
  const std::string path = SerializedModels::GetCacheFileName("fox_001");
  EXPECT_EQ(path, (persistent.Path() / "modelsV2" / "fox_001.json").string());
  EXPECT_TRUE(Engine::Files::ReadAllText(path).starts_with(R"({"drawing_model":")"));
  // ReadCache gives an optional-like result: it holds a package on a hit and tests false on a
  // miss.
  ASSERT_TRUE(SerializedModels::ReadCache("fox_001"));
  EXPECT_EQ(SerializedModels::ReadCache("fox_001")->colorModels, package.colorModels);

  EXPECT_FALSE(SerializedModels::ReadCache("cat_001"));  // no file
  // A name that would lead out of the cache folder throws when the path is built, while ReadCache
  // turns the same case into a miss for its caller.
  EXPECT_THROW(SerializedModels::GetCacheFileName("../fox_001"), std::invalid_argument);
  EXPECT_FALSE(SerializedModels::ReadCache("../fox_001"));
  // The texts are an empty file, a JSON null, an unclosed object, an object lacking one of the two
  // members in turn, and an array in place of an object.
  for (const char* text : {"", "null", "{", R"({"color_models":{}})", R"({"drawing_model":"x"})", "[1]"}) {
    SCOPED_TRACE(text);
    Engine::Files::WriteAllText(path, text);
    EXPECT_FALSE(SerializedModels::ReadCache("fox_001"));
  }
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);  // a folder where the file should be
  EXPECT_FALSE(SerializedModels::ReadCache("fox_001"));
}

TEST_F(SerializedModelsTest, TheSweepDeletesFilesUnusedForMoreThanFourteenDaysAndTheLegacyFolder) {
  SerializedModels::WriteCache("fox_001", Package(Good()));
  SerializedModels::WriteCache("cat_001", Package(Good()));
  std::filesystem::create_directories(persistent.Path() / "models" / "sub");
  // The file lies one folder deeper, so the legacy folder goes away only if it is deleted with its
  // whole content.
  Engine::Files::WriteAllText(persistent.Path() / "models" / "sub" / "old.json", "{}");
  Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 23, 12, 0, 0, Engine::DateTimeKind::Utc));
  SerializedModels::MarkCacheUsed("fox_001");  // used again 13 days later
  // Counted from the fixture's noon on 10 March, cat_001 is now 14 days and 1 second old and just
  // past the limit. fox_001 was marked at noon on the 23rd, so its age is 1 day and 1 second.
  Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 24, 12, 0, 1, Engine::DateTimeKind::Utc));
  SerializedModels::DeleteLegacyModelsCache();
  SerializedModels::CleanExpiredCache();
  EXPECT_FALSE(Engine::Files::FolderExists(persistent.Path() / "models"));
  EXPECT_TRUE(Engine::Files::Exists(SerializedModels::GetCacheFileName("fox_001")));
  EXPECT_FALSE(Engine::Files::Exists(SerializedModels::GetCacheFileName("cat_001")));
  SerializedModels::DeleteLegacyModelsCache();  // nothing left: no error
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(SerializedModelsTest, ThePackagedOfflineDataHoldsTheTutorial) {
  const auto* tutorial = Velmo::Sparvo::OfflineDrawingsData::GetData("tutonoheart_001");
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->DrawingModel.empty());
  EXPECT_FALSE(tutorial->ByNumbersData.empty());
  // An artwork that exists in the database but not in the packaged data gives null.
  EXPECT_EQ(Velmo::Sparvo::OfflineDrawingsData::GetData("fox_001"), nullptr);
}

}  // namespace
