/*
 * Builds the engine environment that fuzz targets run in and keeps it for the life of the process.
 * The first helper that needs it creates the one world: a temporary folder, a silent logger, a
 * fixed clock and an application. The content database is added once, when a target asks for it.
 * Files and engine state carry over from one input to the next, so a target has to reset what it
 * depends on.
 */
#include "tests/fuzz/fuzz_world.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "data/data_sources.h"
#include "data/databases/content_schema.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "engine/io/asset_bundle_archive.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/io/sqlite_database.h"
#include "foundation/bundles/asset_bundle_manager.h"

namespace Fuzzing {
namespace {

// The inserts go from category to drawing to ByNumber row, as each names a row of the one before.
// The dates fit the world's fixed clock, 10 March 2025: it lies within the categories' range and
// after both drawings' dates.
constexpr const char* kCatalogueSql = R"sql(
  INSERT INTO SparvoCategory VALUES ('animals', 0, 'FA246E', 0, 1, 0, '2024-01-01->2030-01-01'),
                                    ('brindlo', 1, NULL, 0, 2, 0, '2024-01-01->2030-01-01');
  INSERT INTO Drawing VALUES ('fuzz_art', 'animals', '2025-03-01 10:00', 'FREE', '', 0),
                             ('b1', 'brindlo', '2025-01-01 00:01', 'FREE', '', 1);
  INSERT INTO ByNumber (id, drawingID, isDefault, refGemKey) VALUES
    ('fuzz_art_l1', 'fuzz_art', 1, 'brillant-028'), ('fuzz_art_l2', 'fuzz_art', 0, 'brillant-028'),
    ('b1_l1', 'b1', 1, 'g');
)sql";

struct World {
  World() {
    // In memory where the machine has it: the stores sync every write.
    std::string folder = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/sparvo-fuzz-XXXXXX" : "/tmp/sparvo-fuzz-XXXXXX";
    // mkdtemp writes the final name over the X's in this buffer, so root can be set only
    // afterwards.
    if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
    root = folder;
    std::filesystem::create_directories(root / "persistent");
    std::filesystem::create_directories(root / "packaged" / "Resources");
    std::filesystem::create_directories(root / "packaged" / "Bundles");
    Engine::Logger::SetOutput([](Engine::LogType, const std::string&) {});
    Engine::SystemClock::SetLocalOffset(Engine::TimeSpan(0));
    Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
    Engine::Paths::SetPackaged(root / "packaged");
    Engine::Paths::SetPersistent(root / "persistent");
    Engine::SettingsStore::UseFile(root / "persistent" / "settings.json");
    // Made last, so it starts with the clock, paths and settings file already in place.
    app = std::make_unique<Engine::Application>();
  }
  ~World() {
    // Taking an error code keeps remove_all from throwing file system errors out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void SetUpDatabases() {
    const auto packaged = root / "packaged";
    const auto built = root / "FullDB.build";
    {
      // The inner scope ends the database object before its file is read back as bytes.
      auto db = Engine::Sql::Database::Open(built.string());
      db.ExecuteScript(std::string(Velmo::Sparvo::kContentSchemaSql) + kCatalogueSql);
    }
    Engine::AssetBundleArchive::Entry entry{"FullDB", Engine::Files::ReadAllBytes(built)};
    Engine::AssetBundleArchive::Write(packaged / "Bundles" / "database.velmobundle", std::span(&entry, 1));
    std::filesystem::remove(built);
    Engine::Files::WriteAllText(packaged / "Resources" / "FullDB_md5.txt", "fuzz");
    for (const char* name : {"DefaultDrawingsOverride", "NumberColoringDrawingsOverride"})
      Engine::Files::WriteAllText(packaged / "Resources" / (std::string(name) + ".json"), R"({"overrideStatus":false,"entries":[]})");
    Velmo::Sparvo::DataSources::Reset();
    auto& object = Engine::GameObject::Create("SparvoDB");
    object.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = object.AddComponent<Velmo::Sparvo::SparvoDB>();
    auto routine = db.StartRoutine(db.Setup());
    // Setup is a routine that advances with the frames. The limit of 20 lets a stalled one reach
    // the check below instead of looping for ever.
    for (int i = 0; i < 20 && routine.IsRunning(); ++i) app->Frame(1.0 / 60.0);
    if (!Velmo::Sparvo::SparvoDB::IsInitialized()) {
      std::fprintf(stderr, "The fuzz world's databases did not set up.\n");
      // Without its databases the world would make each later result meaningless, so the process
      // stops here.
      std::abort();
    }
  }

  std::filesystem::path root;
  std::unique_ptr<Engine::Application> app;
  bool databases = false;
};

World& TheWorld() {
  // Built on the first call and shared by all later ones.
  static World world;
  return world;
}

}  // namespace

void UseEngine() { TheWorld(); }

void UseDatabases() {
  World& world = TheWorld();
  if (world.databases) return;
  world.databases = true;
  world.SetUpDatabases();
}

const std::filesystem::path& Persistent() {
  // Builds the world if need be, so a target that wants just a folder need not call UseEngine
  // first.
  static const std::filesystem::path folder = TheWorld().root / "persistent";
  return folder;
}

std::pair<std::string_view, std::string_view> SplitOnce(std::string_view input, std::string_view separator) {
  const size_t at = input.find(separator);
  // Without a separator the whole input is the first part and the second is empty. Only the first
  // separator splits. Both parts are views into the input, which must outlive them.
  if (at == std::string_view::npos) return {input, {}};
  return {input.substr(0, at), input.substr(at + separator.size())};
}

}  // namespace Fuzzing
