/*
 * Gives each data test its own world: temporary folders, a clock fixed at noon on 10 March 2025,
 * and a content database made from SQL text. The constructor redirects the engine's paths and
 * settings, ShipContent packs a database into the bundle, and RunSetup installs it through the
 * real component. Destroying the component and running the set-up again over the same folders acts
 * as a new start of the game. The destructor puts the engine's shared state back, since paths,
 * clock and settings outlive a test.
 */
#include "tests/data/data_test_support.h"

#include "data/data_sources.h"
#include "data/databases/content_schema.h"
#include "engine/core/system_clock.h"
#include "engine/io/asset_bundle_archive.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/io/sqlite_database.h"

namespace DataTesting {

// The rows follow the schema text, and those without a column list depend on its column order.
// Dates sit at the edges of the fixed day: cat_001 comes out at 23:59 on 10 March, dog_001 one
// minute later. Other rows are irregular on purpose for the tests: fox_001's levels are inserted
// out of order, s3 has two levels, daily_e is released at 08:00 instead of midnight, and spring
// has two intervals begun by that day. Changing a row changes counts expected in the catalogue
// tests.
const std::string kContentSql = std::string(Velmo::Sparvo::kContentSchemaSql) + R"sql(
  INSERT INTO SparvoCategory VALUES
    ('animals', 0, 'FA246E', 0, 2, 0, '2024-01-01->2030-01-01'),
    ('plants', 0, NULL, 0, 1, 0, '2024-01-01->2030-01-01'),
    ('future', 0, NULL, 0, 0, 0, '2026-01-01->2030-01-01'),
    ('brindlo', 1, NULL, 0, 3, 0, '2024-01-01->2030-01-01'),
    ('spring', 1, NULL, 3, 4, 1, '2025-01-01->2025-01-05,2025-03-01 00:00->2025-03-31 23:59'),
    ('collection.space', 0, NULL, 0, 5, 0, '2024-06-01->2030-01-01'),
    ('daily.sparvo', 0, NULL, 0, 6, 0, '2024-01-01->2030-01-01'),
    ('tutorial', 0, NULL, 0, 7, 0, '2024-01-01->2030-01-01');
  INSERT INTO Drawing VALUES
    ('fox_001', 'animals', '2025-03-01 10:00', 'FREE_WITHOUT_AD', '', 0),
    ('cat_001', 'animals', '2025-03-10 23:59', 'FREE_WITHOUT_AD', '', 0),
    ('dog_001', 'animals', '2025-03-11 00:00', 'FREE', '', 0),
    ('rose_001', 'plants', '2025-02-01 09:00', 'PREMIUM', '', 0),
    ('b1', 'brindlo', '2025-01-01 00:01', 'FREE', '', 1),
    ('b2', 'brindlo', '2025-01-02 00:01', 'FREE', '', 2),
    ('b3', 'brindlo', '2025-01-03 00:01', 'FREE', '', 3),
    ('b4', 'brindlo', '2025-01-04 00:01', 'FREE', '', 4),
    ('s1', 'spring', '2025-03-01 08:00', 'FREE', '', 1),
    ('s2', 'spring', '2025-03-02 08:00', 'FREE', '', 2),
    ('s3', 'spring', '2025-03-03 08:00', 'FREE', '', 3),
    ('planet_001', 'collection.space', '2025-02-10 08:00', 'FREE', '', 0),
    ('daily_a', 'daily.sparvo', '2025-03-09 00:00', 'FREE', '', 0),
    ('mysterious_x', 'daily.sparvo', '2025-03-09 00:00', 'FREE', '', 0),
    ('daily_b', 'daily.sparvo', '2025-03-08 00:00', 'FREE', '', 0),
    ('daily_c', 'daily.sparvo', '2025-03-08 00:00', 'premium', '', 0),
    ('daily_d', 'daily.sparvo', '2025-03-07 00:00', 'FREE', '', 0),
    ('daily_e', 'daily.sparvo', '2025-03-06 08:00', 'FREE', '', 0),
    ('tutonoheart_001', 'tutorial', '2024-01-01 10:00', 'FREE', '', 0);
  INSERT INTO ByNumber (id, drawingID, isDefault, refGemKey) VALUES
    ('fox_001_l2', 'fox_001', 0, 'brillant-028'),
    ('fox_001_l1', 'fox_001', 1, 'brillant-028'),
    ('fox_001_l3', 'fox_001', 0, 'brillant-028'),
    ('cat_001_l1', 'cat_001', 1, 'brillant-028'),
    ('dog_001_l1', 'dog_001', 1, 'brillant-028'),
    ('rose_001_l1', 'rose_001', 1, 'brillant-028'),
    ('b1_l1', 'b1', 1, 'g'), ('b2_l1', 'b2', 1, 'g'), ('b3_l1', 'b3', 1, 'g'), ('b4_l1', 'b4', 1, 'g'),
    ('s1_l1', 's1', 1, 'g'), ('s2_l1', 's2', 1, 'g'), ('s3_l1', 's3', 1, 'g'), ('s3_l2', 's3', 0, 'g'),
    ('planet_001_l1', 'planet_001', 1, 'g'),
    ('daily_a_l1', 'daily_a', 1, 'g'), ('mysterious_x_l1', 'mysterious_x', 1, 'g'),
    ('daily_b_l1', 'daily_b', 1, 'g'), ('daily_c_l1', 'daily_c', 1, 'g'), ('daily_d_l1', 'daily_d', 1, 'g'),
    ('tutonoheart_001_l1', 'tutonoheart_001', 1, 'g');
)sql";

// The packaged folder in use is remembered before anything is redirected; it is both the source of
// the copy and what the destructor restores.
DataTest::DataTest() : previousPackaged(Engine::Paths::Packaged()) {
  Engine::SystemClock::SetLocalOffset(Engine::TimeSpan(0));
  Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
  // Copied, so that WriteResource changes the test's own files. The copy has to come before the
  // writes below, because without an overwrite option it fails on a file that already exists.
  std::filesystem::copy(std::filesystem::path(previousPackaged) / "Resources", packaged.Path() / "Resources",
                        std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(packaged.Path() / "Bundles");
  Engine::Paths::SetPackaged(packaged.Path());
  Engine::Paths::SetPersistent(persistent.Path());
  Engine::SettingsStore::UseFile(persistent.Path() / "settings.json");
  Velmo::Sparvo::DataSources::Reset();
  // Both override lists start empty, so the release dates stay as the SQL gives them unless a test
  // writes its own list before the set-up.
  WriteResource("DefaultDrawingsOverride", R"({"overrideStatus":false,"entries":[]})");
  WriteResource("NumberColoringDrawingsOverride", R"({"overrideStatus":false,"entries":[]})");
  WriteResource("ChinaBannerConfig", R"({"banners":[{"id":"collection.space"}]})");
}

DataTest::~DataTest() {
  // Comes first, while the paths still point at the test's folders. The TempDir members are
  // destroyed after this body, so the component is gone before its folders are.
  DestroyDatabase();
  Velmo::Sparvo::DataSources::Reset();
  Engine::SettingsStore::UseFile();
  Engine::Paths::SetPackaged(previousPackaged);
  Engine::Paths::Reset();
  // Set again after the reset, so the earlier packaged folder is in force whatever the reset
  // leaves.
  Engine::Paths::SetPackaged(previousPackaged);
  Engine::SystemClock::UseRealClock();
  Engine::SystemClock::UseProcessZone();
}

// The checksum is free text, not computed from the file. A test can thus ship the same content
// under a new checksum, or change the checksum to call for a new installation.
void DataTest::ShipContent(const std::string& sql, const std::string& checksum) {
  const auto file = packaged.Path() / "FullDB.build";
  // A leftover file would be opened with its old tables, and the schema script would run against
  // them.
  std::filesystem::remove(file);
  {
    // The block ends the connection's life before the file is read as bytes and removed.
    auto built = Engine::Sql::Database::Open(file.string());
    built.ExecuteScript(sql);
  }
  Engine::AssetBundleArchive::Entry entry{"FullDB", Engine::Files::ReadAllBytes(file)};
  Engine::AssetBundleArchive::Write(packaged.Path() / "Bundles" / "database.velmobundle", std::span(&entry, 1));
  std::filesystem::remove(file);
  WriteResource("FullDB_md5", checksum);
}

void DataTest::WriteResource(const std::string& name, const std::string& text) {
  const std::string extension = name == "FullDB_md5" ? ".txt" : ".json";
  Engine::Files::WriteAllText(packaged.Path() / "Resources" / (name + extension), text);
}

// The bundle manager is added before the database, whose set-up takes the file from a bundle. Both
// sit on one object, so DestroyDatabase removes them together; object and db are plain pointers
// into the scene.
Velmo::Sparvo::SparvoDB& DataTest::CreateDatabase() {
  object = &Engine::GameObject::Create("SparvoDB");
  object->AddComponent<Velmo::AssetBundle::AssetBundleManager>();
  db = &object->AddComponent<Velmo::Sparvo::SparvoDB>();
  return *db;
}

// Steps at most 20 frames, so a routine that hangs fails the test instead of blocking it. The
// second assertion holds for a failed installation too: the set-up still has to end initialised. A
// failed assertion leaves this function but not the test that called it.
void DataTest::RunSetup() {
  if (!db) CreateDatabase();
  auto routine = db->StartRoutine(db->Setup());
  for (int i = 0; i < 20 && routine.IsRunning(); ++i) Frame();
  ASSERT_FALSE(routine.IsRunning());
  ASSERT_TRUE(Velmo::Sparvo::SparvoDB::IsInitialized());
}

void DataTest::DestroyDatabase() {
  if (object) Engine::DestroyImmediate(object);
  // Cleared so that the next RunSetup creates a new component, and so that a second call, such as
  // the destructor's, does nothing.
  object = nullptr;
  db = nullptr;
}

void DataTest::RestartSettings() { Engine::SettingsStore::UseFile(persistent.Path() / "settings.json"); }

std::string DataTest::SavePath() const { return (persistent.Path() / "SparvoSave.db").string(); }

}  // namespace DataTesting
