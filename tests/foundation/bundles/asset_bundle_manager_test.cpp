/*
 * Tests the loading and unloading of asset bundles, the archive format beneath them and the lookup
 * in the remote catalogue. The fixture packs two small bundles into a temporary folder; a test
 * starts a load as a routine, steps frames until it ends and then looks at the manager's map, the
 * captured log and the engine's list of loaded bundles. The archive test goes without the manager
 * and opens the file with SQLite directly, to check what is really stored.
 */
#include "foundation/bundles/asset_bundle_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "foundation/bundles/remote_bundle_catalog.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::AssetBundleArchive;
using Engine::BytesAsset;
using Velmo::AssetBundle::AssetBundleManager;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// An empty component whose one use is to run a routine that does not belong to the manager.
struct Caller : Engine::Component {};

class AssetBundleManagerTest : public Testing::EngineTest {
 protected:
  AssetBundleManagerTest() : previousPackaged(Engine::Paths::Packaged()) {
    // Has to come before Pack, which gets its target from PathFor and so from this path.
    Engine::Paths::SetPackaged(packaged.Path());
    Pack("gems", {{"sprites/atlas.txt", Bytes("ruby emerald")}, {"shadow.txt", Bytes("dark")}});
    Pack("embosses", {{"emboss.txt", Bytes("lines")}});
  }
  ~AssetBundleManagerTest() override { Engine::Paths::SetPackaged(previousPackaged); }

  void Pack(const std::string& name, std::vector<AssetBundleArchive::Entry> entries) {
    AssetBundleArchive::Write(AssetBundleManager::PathFor(name), entries);
  }
  // Taking the file away after a load lets a test prove that a later request did not read it
  // again.
  void RemoveFile(const std::string& name) { std::filesystem::remove(AssetBundleManager::PathFor(name)); }
  // Runs the load on the manager itself and returns the handle; the bundle is in the map after the
  // next frame, not on return.
  Engine::RoutineHandle Load(const std::string& name) { return manager.StartRoutine(manager.LoadAsyncAssetBundle(name)); }
  std::shared_ptr<BytesAsset> Asset(const std::string& bundle, const std::string& path) {
    return manager.LoadAssetBundleAsset<BytesAsset>(bundle, path);
  }

  std::string previousPackaged;
  Testing::TempDir packaged;
  AssetBundleManager& manager = Engine::GameObject::Create("AssetBundleManager").AddComponent<AssetBundleManager>();
};

TEST_F(AssetBundleManagerTest, BundleFilesLiveInTheBundlesFolderOfThePackagedData) {
  EXPECT_EQ(AssetBundleManager::PathFor("gems"), (packaged.Path() / "Bundles" / "gems.velmobundle").string());
  EXPECT_EQ(AssetBundleManager::Instance(), &manager);
}

TEST_F(AssetBundleManagerTest, LoadsABundleAndFindsItsAssetsByPathOrName) {
  // A load takes one frame: until then the routine runs and the map has no entry.
  auto load = Load("gems");
  EXPECT_TRUE(load.IsRunning());
  EXPECT_FALSE(manager.bundles.contains("gems"));
  Frame();
  EXPECT_FALSE(load.IsRunning());
  ASSERT_TRUE(manager.bundles.contains("gems"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Bundle gems has been loaded correctly"));

  auto atlas = Asset("gems", "atlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->Text(), "ruby emerald");
  EXPECT_EQ(atlas->Name(), "atlas");
  // The full path, the path without extension and the bare name lead to the same object, not to
  // copies of it.
  EXPECT_EQ(Asset("gems", "sprites/atlas.txt"), atlas);
  EXPECT_EQ(Asset("gems", "sprites/atlas"), atlas);
  // Names are case-sensitive, and a word from the content, such as "ruby", finds nothing.
  EXPECT_EQ(Asset("gems", "Atlas"), nullptr);
  EXPECT_EQ(Asset("gems", "ruby"), nullptr);
  EXPECT_EQ(Asset("embosses", "emboss"), nullptr);  // not loaded: none, silently
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
  // The names come back sorted: the atlas was packed first but is listed second.
  EXPECT_EQ(manager.GetBundle("gems")->GetAllAssetNames(), (std::vector<std::string>{"shadow.txt", "sprites/atlas.txt"}));
}

TEST_F(AssetBundleManagerTest, ALoadedBundleIsNotLoadedAgain) {
  Load("gems");
  Frame();
  const auto first = manager.bundles.at("gems");
  // With the file gone, a second read would fail and be logged. The empty log and the unchanged
  // pointer show that the bundle in the map was kept.
  RemoveFile("gems");
  log.Clear();
  auto again = Load("gems");
  EXPECT_FALSE(again.IsRunning());  // ended at once, without touching the file
  EXPECT_EQ(manager.bundles.at("gems"), first);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetBundleManagerTest, AMissingFileLeavesTheBundleUnloaded) {
  auto load = Load("puppets");
  Frame();
  EXPECT_FALSE(load.IsRunning());
  // A missing file is reported as an ordinary log entry, not as an error, and the routine still
  // ends after its frame.
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Failed to load AssetBundle puppets"));
  EXPECT_TRUE(manager.bundles.empty());
  EXPECT_EQ(manager.LoadAssetBundleAsset<BytesAsset>("puppets", "x"), nullptr);
}

TEST_F(AssetBundleManagerTest, AListLoadsOneAfterTheOtherAndSkipsLoadedBundles) {
  // The loads run in sequence, one frame each, so after the first frame "gems" is there and
  // "embosses" is not.
  auto both = manager.StartRoutine(manager.LoadAsyncAssetBundles({"gems", "embosses"}));
  Frame();
  EXPECT_TRUE(manager.bundles.contains("gems"));
  EXPECT_FALSE(manager.bundles.contains("embosses"));
  Frame();
  EXPECT_TRUE(manager.bundles.contains("embosses"));
  EXPECT_FALSE(both.IsRunning());

  manager.UnloadAsseBundle("embosses", false);
  const auto gems = manager.bundles.at("gems");
  // "gems" is still loaded but its file is gone, so the list succeeds only if it skips the name.
  RemoveFile("gems");
  auto list = manager.StartRoutine(manager.LoadAsyncAssetBundles({"gems", "embosses"}));
  Frame();  // only "embosses" is waited for
  EXPECT_FALSE(list.IsRunning());
  EXPECT_EQ(manager.bundles.at("gems"), gems);
  EXPECT_TRUE(manager.bundles.contains("embosses"));
}

TEST_F(AssetBundleManagerTest, UnloadingLetsLoadedAssetsLiveOrUnloadsThemToo) {
  Load("gems");
  Load("embosses");
  Frame();
  auto atlas = Asset("gems", "atlas");
  auto emboss = Asset("embosses", "emboss");

  // With false the bundle leaves the map and can no longer be searched, but an asset that a caller
  // holds keeps its content.
  manager.UnloadAsseBundle("gems", false);
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[AssetBundleManager] UnloadAsseBundle gems - unloadAllLoadedObjects: False"));
  EXPECT_FALSE(manager.bundles.contains("gems"));
  EXPECT_EQ(Asset("gems", "atlas"), nullptr);
  EXPECT_FALSE(atlas->IsUnloaded());
  EXPECT_EQ(atlas->Text(), "ruby emerald");

  // With true the assets go as well: the object a caller holds stays valid but is marked unloaded
  // and has no bytes.
  manager.UnloadAsseBundle("embosses", true);
  EXPECT_TRUE(log.Contains("UnloadAsseBundle embosses - unloadAllLoadedObjects: True"));
  EXPECT_TRUE(emboss->IsUnloaded());
  EXPECT_TRUE(emboss->Bytes().empty());
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());

  // A bundle unloaded can be loaded again.
  Load("gems");
  Frame();
  auto again = Asset("gems", "atlas");
  ASSERT_TRUE(again);
  // The old atlas is still held here, so the two objects exist side by side and the comparison
  // really shows a fresh load.
  EXPECT_NE(again, atlas);
}

TEST_F(AssetBundleManagerTest, UnloadingANameThatIsNotLoadedOnlyLogs) {
  Load("gems");
  Frame();
  // The request is logged before the name matters: an unknown name gives the same line, and the
  // bundles that are loaded stay.
  manager.UnloadAsseBundle("audio", true);
  EXPECT_TRUE(log.Contains("[AssetBundleManager] UnloadAsseBundle audio - unloadAllLoadedObjects: True"));
  EXPECT_EQ(manager.bundles.size(), 1u);
  EXPECT_TRUE(Asset("gems", "atlas"));
}

TEST_F(AssetBundleManagerTest, UnloadAllStopsLoadsInFlightAndTheirAwaitersEnd) {
  Load("embosses");
  Frame();
  auto emboss = Asset("embosses", "emboss");
  auto& caller = Engine::GameObject::Create("caller").AddComponent<Caller>();
  // Two loads are left in flight, one awaited by a routine of another component and one run by the
  // manager. The manager's own has ended when UnloadAll returns; the other is given two frames to
  // notice that what it waits for is gone.
  auto list = caller.StartRoutine(manager.LoadAsyncAssetBundles({"gems"}));
  auto direct = Load("embosses2");
  manager.UnloadAll(true);
  EXPECT_TRUE(log.Contains("[AssetBundleManager] UnloadAll - unloadAllLoadedObjects: True"));
  EXPECT_TRUE(manager.bundles.empty());
  EXPECT_TRUE(emboss->IsUnloaded());
  EXPECT_FALSE(direct.IsRunning());
  Frames(2);
  EXPECT_FALSE(list.IsRunning());
  EXPECT_TRUE(manager.bundles.empty());
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());  // the abandoned load holds nothing
}

TEST_F(AssetBundleManagerTest, OverlappingLoadsOfOneNameKeepTheLaterBundleAlone) {
  // Neither load finds "gems" in the map when it starts, so both go through. The engine's list
  // must hold one bundle afterwards, which means the one that lost its place was unloaded and not
  // left open.
  Load("gems");
  Load("gems");
  Frame();
  EXPECT_EQ(manager.bundles.size(), 1u);
  EXPECT_EQ(Engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
  EXPECT_TRUE(Asset("gems", "atlas"));
}

TEST_F(AssetBundleManagerTest, AsynchronousAssetLoadsNeedALoadedBundle) {
  // Without the bundle the call returns null in place of a request, so callers have to check
  // before they wait on it. The version for several names behaves the same.
  EXPECT_EQ(manager.LoadBundleAssetAsync<BytesAsset>("gems", "atlas"), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[LoadBundleAssetAsync] gems bundle should be loaded before loading asset"));
  log.Clear();
  EXPECT_EQ(manager.LoadBundleAssetAsync<BytesAsset>("gems", std::vector<std::string>{"atlas"}), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[LoadBundleAssetAsync] gems bundle should be loaded before loading asset"));

  Load("gems");
  Frame();
  auto one = manager.LoadBundleAssetAsync<BytesAsset>("gems", "atlas");
  // The group keeps one request per name in the order given. "nothing" does not exist: its request
  // ends with a null asset and does not hold up or fail the others.
  auto group = manager.LoadBundleAssetAsync<BytesAsset>("gems", std::vector<std::string>{"shadow", "atlas", "nothing"});
  ASSERT_TRUE(one && group);
  EXPECT_FALSE(one->IsDone());
  EXPECT_TRUE(group->KeepWaiting());
  Frame();
  EXPECT_TRUE(one->IsDone());
  EXPECT_FALSE(group->KeepWaiting());
  EXPECT_EQ(one->AssetAs<BytesAsset>()->Text(), "ruby emerald");
  EXPECT_EQ(group->requests[0]->AssetAs<BytesAsset>()->Text(), "dark");
  // Two separate requests for one asset give the same object.
  EXPECT_EQ(group->requests[1]->Asset(), one->Asset());
  EXPECT_EQ(group->requests[2]->Asset(), nullptr);
}

TEST_F(AssetBundleManagerTest, GetBundleAndShowBundleAssetNamesNeedALoadedBundle) {
  // Throws for a bundle that is not loaded, where LoadAssetBundleAsset quietly returns null.
  EXPECT_THROW(manager.GetBundle("gems"), std::out_of_range);
  Load("gems");
  Frame();
  manager.ShowBundleAssetNames("gems");
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "sprites/atlas.txt"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "shadow.txt"));
}

TEST(AssetBundleArchiveTest, IsAStandardSqliteArchiveWithCompressedEntries) {
  Testing::TempDir dir;
  const auto file = dir.Path() / "x.velmobundle";
  // Generated noise that zlib cannot make smaller, to cover the entry that is stored as it is.
  std::vector<uint8_t> noise(4096);
  uint32_t state = 1;
  // The state wraps at 32 bits and the top eight bits become the byte. With a fixed start value
  // the content is the same in each run.
  for (auto& b : noise) b = static_cast<uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
  // One entry that shrinks well, one that does not and one without data, given in unsorted order.
  // 0100644 is octal for a regular file with permissions rw-r--r--.
  const std::vector<AssetBundleArchive::Entry> entries = {
      {"big/text.json", Bytes(std::string(10000, 'a')), 0, 0100644},
      {"noise.bin", noise, 0, 0100644},
      {"empty", {}, 0, 0100644},
  };
  AssetBundleArchive::Write(file, entries);

  auto archive = AssetBundleArchive::Open(file);
  EXPECT_EQ(archive->Names(), (std::vector<std::string>{"big/text.json", "empty", "noise.bin"}));
  for (const auto& e : entries) EXPECT_EQ(archive->Read(e.name), e.data) << e.name;
  EXPECT_THROW(archive->Read("missing"), Engine::AssetBundleArchiveError);

  // What `sqlite3 -A` reads: the sqlar table, zlib data only where it is smaller.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // sz is the size before compression, so data shorter than sz is compressed. The empty entry has
  // 0 on both sides and counts as raw.
  sqlite3_prepare_v2(db, "SELECT name, sz, length(data) FROM sqlar ORDER BY name", -1, &stmt, nullptr);
  std::vector<std::string> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + " " +
                   std::to_string(sqlite3_column_int(stmt, 1)) + " " + (sqlite3_column_int(stmt, 2) < sqlite3_column_int(stmt, 1) ? "z" : "raw"));
  sqlite3_finalize(stmt);
  EXPECT_EQ(rows, (std::vector<std::string>{"big/text.json 10000 z", "empty 0 raw", "noise.bin 4096 raw"}));
  // Damage the compressed entry.
  sqlite3_exec(db, "UPDATE sqlar SET data = x'789c0102' WHERE name = 'big/text.json'", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  archive = AssetBundleArchive::Open(file);
  EXPECT_THROW(archive->Read("big/text.json"), Engine::AssetBundleArchiveError);

  EXPECT_THROW(AssetBundleArchive::Open(dir.Path() / "none.velmobundle"), Engine::AssetBundleArchiveError);
  Engine::Files::WriteAllText(dir.Path() / "text.velmobundle", "not a database");
  // A file that is not a database gives the same exception type as a missing one, so callers need
  // to handle just one.
  EXPECT_THROW(AssetBundleArchive::Open(dir.Path() / "text.velmobundle"), Engine::AssetBundleArchiveError);
  const std::vector<AssetBundleArchive::Entry> twice = {{"a", {}, 0, 0100644}, {"a", {}, 0, 0100644}};
  // The repeated name makes the write fail on a path that already holds a good archive, which sets
  // up the check that its three entries survive.
  EXPECT_THROW(AssetBundleArchive::Write(file, twice), Engine::AssetBundleArchiveError);
  EXPECT_EQ(AssetBundleArchive::Open(file)->Names().size(), 3u);  // a failed write leaves the old file
}

TEST(RemoteBundleCatalogTest, FindsAnEntryByItsLowerCaseName) {
  Velmo::EditorTools::Runtime::RemoteBundleCatalog catalog;
  catalog.bundles = {{"gems", "gems.bin", "h1", 10, {}}, {"audio", "audio.bin", "h2", 20, {"gems"}}};
  Velmo::EditorTools::Runtime::RemoteBundleCatalog::Entry entry;
  // The catalogue stores its names in lower case and the lookup lowers the name it is given, so
  // "Audio" finds "audio".
  EXPECT_TRUE(catalog.TryGet("Audio", entry));
  EXPECT_EQ(entry.file, "audio.bin");
  EXPECT_FALSE(catalog.TryGet("fonts", entry));
  EXPECT_EQ(entry.name, "");
}

}  // namespace
