#pragma once
// The data layer's test fixture: a fresh engine, a persistent folder, a packaged folder holding
// the shipped resources (copied) and a "database" bundle built from SQL text, a settings file, a
// fixed clock (2025-03-10 12:00, UTC as local time), and the database component in the scene.
#include <filesystem>
#include <string>

#include "data/databases/sparvo_db.h"
#include "engine/core/game_object.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "tests/support/engine_test.h"

namespace DataTesting {

// A small catalogue: categories, artworks released before, today and tomorrow, daily artworks,
// banner categories.
extern const std::string kContentSql;

class DataTest : public Testing::EngineTest {
 protected:
  DataTest();
  ~DataTest() override;

  // Builds the "database" bundle from SQL and writes the checksum text "FullDB_md5".
  void ShipContent(const std::string& sql, const std::string& checksum);
  // Writes a packaged JSON resource.
  void WriteResource(const std::string& name, const std::string& text);
  // Creates the database component (and the bundle manager) as the scene would.
  Velmo::Sparvo::SparvoDB& CreateDatabase();
  // Runs the set-up routine to its end.
  void RunSetup();
  // Destroys the component, as the end of a run does.
  void DestroyDatabase();
  // Reads the settings file again, as the next run would.
  void RestartSettings();
  std::string SavePath() const;

  Testing::TempDir persistent;
  Testing::TempDir packaged;
  std::string previousPackaged;
  Engine::GameObject* object = nullptr;
  Velmo::Sparvo::SparvoDB* db = nullptr;
};

}  // namespace DataTesting
