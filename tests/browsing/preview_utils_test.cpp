/*
 * Checks where a creation's preview picture comes from and how preview files are saved and
 * deleted. The tests put levels into the progress database with a status, put files into the local
 * preview folder or leave them out, and compare the address that comes back: a stored file, a
 * finished picture on the server, or the blank artwork. The later tests save several previews in a
 * row, then read, delete or end the application, to see that the writes land in order. The
 * database and the preview folder are the shared state, so the fixture prepares them before each
 * test body.
 */
#include "browsing/previews/preview_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/application.h"
#include "engine/io/files.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture.h"
#include "foundation/prefs/player_props.h"
#include "tests/data/progression/progression_test_support.h"

namespace {

using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::PreviewUtils;
using Velmo::Sparvo::SparvoDB;

constexpr const char* kBase = "https://content.example/app";

// The base address must be set before an address is asked for, since the expected ones are built
// from the same constant.
class PreviewUtilsTest : public DataTesting::ProgressionTest {
 protected:
  PreviewUtilsTest() {
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset(kBase);
    PreviewUtils::SetupPreviewDirectory();
  }
  // The status is set before the save, so the stored progress carries it and lookups that start
  // from a drawing or a level find it. The id of the returned creation names its preview file.
  std::shared_ptr<Creation> Level(const std::string& id, CreationStatus type) {
    auto creation = Creation::Create(SparvoDB::GetByNumbers(id));
    creation->type = type;
    SparvoDB::SaveCreationProgress(*creation);
    return creation;
  }
  // Writes the file directly instead of through SavePreview, so it is on disk when this returns
  // and no queued write is involved. The content is not a real picture: the tests that use it look
  // only at the file's presence and path.
  void StorePreview(const std::string& id) {
    Engine::Files::WriteAllText(PreviewUtils::LocalPreviewFolderPath() / (id + ".jpg"), "jpeg");
  }
  // Takes the drawing's id, not the level's: for level "fox_001_l1" pass "fox_001", which gives
  // ".../previews/fox_001.jpg".
  static std::string Blank(const std::string& drawing) { return std::string(kBase) + "/previews/" + drawing + ".jpg"; }
};

TEST_F(PreviewUtilsTest, ACreationShowsItsPreviewElseItsFinishedLevelElseNothing) {
  auto progress = Level("fox_001_l1", CreationStatus::PROGRESS);
  auto completed = Level("cat_001_l1", CreationStatus::COMPLETED);
  // Built from the drawing alone and never saved, so there is no level whose finished or blank
  // picture could stand in, and the lookup gives nothing.
  Creation free("free-1", SparvoDB::GetDrawing("dog_001"));
  free.type = CreationStatus::STATIC;

  EXPECT_FALSE(PreviewUtils::GetPreviewUri(*progress));
  EXPECT_FALSE(PreviewUtils::GetPreviewUri(free));
  // Starts as false so that the true below must come from the call. The same variable is still
  // true when the later call gets it, which shows that the flag is written in both directions.
  bool fallback = false;
  EXPECT_EQ(PreviewUtils::GetPreviewUriWithFallback(*progress, &fallback).ToString(), Blank("fox_001"));
  EXPECT_TRUE(fallback);
  // A completed level without its stored preview shows the server's finished picture.
  EXPECT_EQ(PreviewUtils::GetPreviewUri(*completed)->ToString(),
            std::string(kBase) + "/byNumbers/cat_001/" + completed->id + ".jpg");

  StorePreview(progress->id);
  const auto local = PreviewUtils::GetPreviewUri(*progress);
  ASSERT_TRUE(local);
  EXPECT_TRUE(local->IsFile());
  EXPECT_EQ(local->LocalPath(), PreviewUtils::GetLocalPreviewPathForCreation(progress->id)->string());
  // Asks by level instead of by creation: the lookup has to go through the saved progress to reach
  // the same file.
  EXPECT_EQ(PreviewUtils::GetPreviewUriWithFallback(SparvoDB::GetByNumbers("fox_001_l1"), &fallback), *local);
  EXPECT_FALSE(fallback);
  // A level never played shows the blank artwork.
  EXPECT_EQ(PreviewUtils::GetPreviewUri(SparvoDB::GetByNumbers("dog_001_l1"))->ToString(), Blank("dog_001"));
}

TEST_F(PreviewUtilsTest, TheLastCompletedLevelFallsBackToTheLastPlayedThenTheBlankPicture) {
  const auto fox = SparvoDB::GetDrawing("fox_001");
  EXPECT_EQ(PreviewUtils::GetLastCompletedByNumbersPreviewUri(*fox)->ToString(), Blank("fox_001"));
  // Each step adds a candidate that outranks the one before: no level played, then one in progress
  // with a stored preview, then a completed one.
  auto played = Level("fox_001_l2", CreationStatus::PROGRESS);
  StorePreview(played->id);
  EXPECT_TRUE(PreviewUtils::GetLastCompletedByNumbersPreviewUri(*fox)->IsFile());
  // This level has no stored preview, yet its server picture wins over the local file of the level
  // in progress: completion counts before having a file.
  auto done = Level("fox_001_l3", CreationStatus::COMPLETED);
  EXPECT_EQ(PreviewUtils::GetLastCompletedByNumbersPreviewUri(*fox)->ToString(),
            std::string(kBase) + "/byNumbers/fox_001/" + done->id + ".jpg");
}

TEST_F(PreviewUtilsTest, SavingReplacesThePreviewAndIdsThatAreNoFileNameAreRefused) {
  Creation creation("c-1", SparvoDB::GetDrawing("dog_001"));
  // The second content is shorter than the first, so bytes left over from an earlier, longer file
  // would make the comparison fail.
  const std::vector<uint8_t> first = {1, 2, 3}, second = {9};
  PreviewUtils::SavePreview(creation, first);
  PreviewUtils::SavePreview(creation, second);
  EXPECT_EQ(Engine::Files::ReadAllBytes(*PreviewUtils::GetLocalPreviewPathForCreation("c-1")), second);

  // A picture is stored as its JPEG.
  Engine::Texture2D picture(8, 4);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 4; ++y) picture.SetPixel32(x, y, {200, 40, 40, 255});
  PreviewUtils::SavePreview(creation, picture);
  const auto jpeg = Engine::Files::ReadAllBytes(*PreviewUtils::GetLocalPreviewPathForCreation("c-1"));
  // The bytes are compared whole, so the quality given here has to match the one SavePreview
  // encodes with.
  EXPECT_EQ(jpeg, picture.EncodeToJPG(75));
  ASSERT_GE(jpeg.size(), 2u);
  // FF D8 is the marker that opens a JPEG stream.
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);

  // Joined to the folder, these ids would climb out of it, point into a subfolder, name the
  // parent, or leave a file name with nothing before ".jpg". Path and address come back empty, and
  // saving or deleting such a creation must return without throwing.
  for (const std::string id : {"../settings", "a/b", "..", ""}) {
    EXPECT_FALSE(PreviewUtils::GetLocalPreviewPathForCreation(id)) << id;
    EXPECT_FALSE(PreviewUtils::TryGetLocalPreviewUriForCreation(id)) << id;
    Creation bad(id, SparvoDB::GetDrawing("dog_001"));
    PreviewUtils::SavePreview(bad, first);
    PreviewUtils::DeletePreview(bad);
  }
  EXPECT_FALSE(Engine::Files::Exists(persistent.Path() / "settings.jpg"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[PreviewUtils] Refused creation id '../settings' as a file name"));

  PreviewUtils::DeletePreview(creation);
  PreviewUtils::DeletePreview(creation);  // already gone: no error
  EXPECT_FALSE(PreviewUtils::TryGetLocalPreviewUriForCreation("c-1"));
}

TEST_F(PreviewUtilsTest, DeletingSeveralGoesOnPastFailuresAndCountsThem) {
  std::vector<std::shared_ptr<Creation>> creations;
  for (const char* id : {"a", "b", "c"}) creations.push_back(std::make_shared<Creation>(id, SparvoDB::GetDrawing("dog_001")));
  StorePreview("a");
  // A folder in place of a file cannot be unlinked.
  for (const char* id : {"b", "c"}) Engine::Files::CreateFolder(PreviewUtils::LocalPreviewFolderPath() / (std::string(id) + ".jpg"));
  // "a" can be deleted, "b" fails, and the loop must still reach "c": stopping at the first
  // failure would count 1, not 2. The failures end up in one logged exception, and the call itself
  // returns normally.
  PreviewUtils::DeletePreviews(creations);
  EXPECT_FALSE(Engine::Files::Exists(PreviewUtils::LocalPreviewFolderPath() / "a.jpg"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "Failed to delete 2 creations."));

  // Also clears the two folders that the call above could not remove, but keeps the preview folder
  // itself so that later saves have a place to go.
  PreviewUtils::DeleteAllPreviews();
  EXPECT_TRUE(Engine::Files::FolderExists(PreviewUtils::LocalPreviewFolderPath()));
  EXPECT_TRUE(Engine::Files::ListFiles(PreviewUtils::LocalPreviewFolderPath()).empty());
  EXPECT_TRUE(Engine::Files::ListFolders(PreviewUtils::LocalPreviewFolderPath()).empty());
}

// Saves write their previews off the caller's thread. Each reader, and each deleter, comes after
// the saves before it: the last of many quick saves is the one read, and a preview deleted
// right after its save stays deleted, whichever layer deletes it.
TEST_F(PreviewUtilsTest, SavesWrittenOffTheCallerComeInOrderBeforeAnyReadOrDeletion) {
  Creation creation("c-2", SparvoDB::GetDrawing("dog_001"));
  // Every byte carries the number of the save, so an older save, a mix of two or a shortened file
  // would not compare equal.
  const auto picture = [](uint8_t n) { return std::vector<uint8_t>(300000, n); };
  for (uint8_t n = 1; n <= 12; ++n) PreviewUtils::SavePreview(creation, picture(n));
  EXPECT_EQ(Engine::Files::ReadAllBytes(*PreviewUtils::GetLocalPreviewPathForCreation("c-2")), picture(12));

  // Each way of deleting runs right after four saves of the same id, the moment when a write still
  // waiting could bring the file back.
  const std::vector<std::pair<const char*, std::function<void()>>> deleters = {
      {"PreviewUtils::DeletePreview", [&] { PreviewUtils::DeletePreview(creation); }},
      {"PreviewUtils::DeletePreviews", [&] { PreviewUtils::DeletePreviews({std::make_shared<Creation>(creation)}); }},
      {"PreviewUtils::DeleteAllPreviews", [] { PreviewUtils::DeleteAllPreviews(); }},
      {"the data layer's deletion", [] { Velmo::Sparvo::DataSources::DeletePreview("c-2"); }},
  };
  const auto file = PreviewUtils::LocalPreviewFolderPath() / "c-2.jpg";
  for (const auto& [name, deleteIt] : deleters) {
    for (uint8_t n = 1; n <= 4; ++n) PreviewUtils::SavePreview(creation, picture(n));
    deleteIt();
    // The first check asks PreviewUtils, the second looks at the disk directly, so a file put back
    // by a late write shows even if the lookup does not report it.
    EXPECT_FALSE(PreviewUtils::TryGetLocalPreviewUriForCreation("c-2")) << name;
    EXPECT_FALSE(std::filesystem::exists(file)) << name;
  }
}

// Quitting lets the writes still queued finish: the file holds the last preview, whole.
TEST_F(PreviewUtilsTest, TheApplicationsEndLetsTheQueuedWritesFinish) {
  Creation creation("c-3", SparvoDB::GetDrawing("dog_001"));
  // The path is taken before the saves, so no PreviewUtils call stands between the application's
  // end and the read that checks the file.
  const auto file = *PreviewUtils::GetLocalPreviewPathForCreation("c-3");
  const std::vector<uint8_t> last(2000000, 7);
  {
    // The block sets this application's lifetime: its destructor runs at the closing brace, and
    // the writes must be finished by then.
    Engine::Application app;
    for (uint8_t n = 1; n <= 3; ++n) PreviewUtils::SavePreview(creation, std::vector<uint8_t>(2000000, n));
    // A copy is handed over, so the original stays intact for the comparison. Its bytes are 7,
    // which none of the earlier saves used.
    PreviewUtils::SavePreview(creation, std::vector<uint8_t>(last));
  }
  EXPECT_EQ(Engine::Files::ReadAllBytes(file), last);
  for (const auto& entry : std::filesystem::directory_iterator(PreviewUtils::LocalPreviewFolderPath()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".c-3.jpg")) << "a temporary file is left: " << entry.path();
}

// A run killed while it wrote a preview leaves the write's temporary file beside the preview
// before it; the next start removes such files and keeps the previews and anything else.
TEST_F(PreviewUtilsTest, TheSetupRemovesThePreviewWritesAKillCutShort) {
  const auto folder = PreviewUtils::LocalPreviewFolderPath();
  StorePreview("fox_001_l1");
  // A temporary name is a dot, the preview's file name, ".tmp-" and two numbers joined by a dash.
  // The cat's file has no finished preview beside it and must go all the same.
  const std::vector<std::string> cut = {".fox_001_l1.jpg.tmp-4242-0", ".fox_001_l1.jpg.tmp-4242-7", ".cat_001_l1.jpg.tmp-17-2"};
  // The last name shares the whole prefix but has no numbers after it, so a match on the prefix
  // alone would wrongly remove it.
  const std::vector<std::string> kept = {"fox_001_l1.jpg", ".notes", ".fox_001_l1.jpg.tmp-mine"};
  for (const std::string& name : cut) Engine::Files::WriteAllText(folder / name, "half a jpeg");
  for (const char* name : {".notes", ".fox_001_l1.jpg.tmp-mine"}) Engine::Files::WriteAllText(folder / name, "other");

  // The fixture's constructor has already run this once. The second call plays the next start, on
  // a folder that holds files, so the setup must be repeatable and must not empty the folder.
  PreviewUtils::SetupPreviewDirectory();
  for (const std::string& name : cut) EXPECT_FALSE(Engine::Files::Exists(folder / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(Engine::Files::Exists(folder / name)) << name;
}

}  // namespace
