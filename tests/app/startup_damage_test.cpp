// Damaged or foreign stored records at launch: the start-up reaches its end, the record is set
// aside or read empty, and the log says so.
#include <gtest/gtest.h>

#include <fstream>

#include "data/databases/sparvo_db.h"
#include "data/models/serialized_models.h"
#include "engine/io/settings_store.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gems/catalogue/pack_extensions.h"
#include "tests/app/startup_test.h"

namespace Testing::Startup {
namespace {

namespace fs = std::filesystem;
using Engine::SettingsStore;

// Settings keys of the two progression records. The cases below expect a record that can't be
// parsed to be kept unchanged under its own key plus ".backup".
constexpr const char* kSynced = "com.velmo.sparvo.user_progression";
constexpr const char* kLocal = "com.velmo.sparvo.user_progression_local";

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before the relaunch reads it; a failed open goes unreported.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

// Looks at the folder's direct entries only, and matches a prefix so that a file set aside may
// carry any ending.
bool HasFileStartingWith(const fs::path& folder, const std::string& prefix) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) return true;
  return false;
}

struct DamageCase {
  const char* name;
  // Damages the data folder of a finished first run (the settings file is read again after).
  std::function<void(StartupTest&)> damage;
  // What the relaunch shows of it, once start-up has ended.
  std::function<void(StartupTest&)> check;
  const char* logged;
};

class StartupDamageTest : public StartupTest, public ::testing::WithParamInterface<DamageCase> {
 public:
  // The gem that the first run unlocks; the queue case uses the same key, so it stands for a known
  // id there.
  static std::string Gem() { return Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo).front()->key; }
};

TEST_P(StartupDamageTest, TheLaunchReachesItsEndWithTheRecordSetAsideOrEmpty) {
  const DamageCase& c = GetParam();
  FirstRun(Gem());
  c.damage(*this);
  Relaunch();
  // Cleared after the first run and the damage, so only lines logged from here on can satisfy the
  // case's expected text.
  log.Clear();
  Velmo::Sparvo::Main& main = MakeScene();
  ASSERT_TRUE(RunUntil([&] { return main.IsInitialized(); }));
  c.check(*this);
  EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  // A damaged record must not end in the start-up failure message, even if a retry could recover.
  EXPECT_TRUE(screens->message.empty());
}

const DamageCase kCases[] = {
    {"SettingsFile", [](StartupTest& t) { Write(t.Data() / "settings.json", "{\"NEW_GEMS_KEY\": [1,"); },
     [](StartupTest& t) {
       EXPECT_TRUE(fs::exists(t.Data() / "settings.json.damaged"));
       // Losing the settings file must not pass for a broken progression record, so no backup of
       // one appears.
       EXPECT_FALSE(SettingsStore::HasKey(kSynced + std::string(".backup")));
     },
     "settings.json"},
    {"SecuredStore", [](StartupTest& t) { Write(t.Data() / "secured_prefs.dat", "not a sealed box"); },
     [](StartupTest& t) { EXPECT_TRUE(HasFileStartingWith(t.Data(), "secured_prefs.dat.unreadable")); },
     "secured_prefs"},
    {"ProgressionRecords",
     [](StartupTest&) {
       // The two broken texts differ, so the check can tell that each backup came from its own
       // record.
       SettingsStore::SetString(kSynced, "{\"schemaVersion\": ");
       SettingsStore::SetString(kLocal, "{broken");
       SettingsStore::Save();
     },
     [](StartupTest&) {
       EXPECT_EQ(SettingsStore::GetString(kSynced + std::string(".backup")), "{\"schemaVersion\": ");
       EXPECT_EQ(SettingsStore::GetString(kLocal + std::string(".backup")), "{broken");
     },
     "backup"},
    {"NewGemQueueWithUnknownIds",
     [](StartupTest&) {
       // With a gem key "g" the stored queue is "no_such_gem,g,"; after the launch it must read
       // "g", the unknown id and the trailing comma gone.
       SettingsStore::SetString("NEW_GEMS_KEY", "no_such_gem," + StartupDamageTest::Gem() + ",");
       SettingsStore::Save();
     },
     [](StartupTest&) {
       EXPECT_EQ(SettingsStore::GetString("NEW_GEMS_KEY"), StartupDamageTest::Gem());
       EXPECT_EQ(Velmo::Sparvo::GlyptarLevelManager::Instance()->newIds.size(), 1u);
     },
     "unknown gem"},
    {"BothDatabases",
     [](StartupTest& t) {
       // Starts like a real SQLite header, but has a space where the format's terminating zero
       // byte belongs.
       Write(t.Data() / "FullDB.db", "SQLite format 3 but not really");
       Write(t.Data() / "SparvoSave.db", std::string(4096, '\x7f'));
     },
     [](StartupTest& t) {
       EXPECT_TRUE(HasFileStartingWith(t.Data(), "FullDB.db.damaged"));
       EXPECT_TRUE(HasFileStartingWith(t.Data(), "SparvoSave.db.damaged"));
       EXPECT_TRUE(Velmo::Sparvo::SparvoDB::IsInitialized());
       // Finding a drawing shows that the database opened after the damage has content, not just
       // an empty file.
       EXPECT_TRUE(Velmo::Sparvo::SparvoDB::GetDrawing("fox_001"));
     },
     "damaged"},
    {"ModelCacheFile",
     [](StartupTest& t) {
       // An output stream doesn't create missing folders, so without this the damage might
       // silently not be written.
       fs::create_directories(t.Data() / "modelsV2");
       Write(t.Data() / "modelsV2" / "fox_001.json", "%%% not base64 %%%");
     },
     [](StartupTest&) { EXPECT_FALSE(Velmo::Sparvo::SerializedModels::ReadCache("fox_001")); },
     "fox_001"},
};

// The case names become test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Records, StartupDamageTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Testing::Startup
