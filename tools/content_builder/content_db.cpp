#include "tools/content_builder/content_db.h"

#include "engine/io/sqlite_database.h"

namespace ContentBuilder {

void WriteContentDatabase(const std::filesystem::path& file, const std::vector<CategoryRow>& categories,
                          const std::vector<ArtworkRow>& artworks) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  auto db = Engine::Sql::Database::Open(file.string());
  db.ExecuteScript(R"sql(
    CREATE TABLE Drawing (id TEXT PRIMARY KEY NOT NULL, category TEXT, releaseDate TEXT, status TEXT,
                          matchingByNumbers TEXT, bannerOrder INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX Drawing_category ON Drawing (category);
    CREATE INDEX Drawing_releaseDate ON Drawing (releaseDate);
    CREATE TABLE ByNumber (id TEXT PRIMARY KEY NOT NULL, drawingID TEXT, isDefault INTEGER NOT NULL DEFAULT 0,
                           refGemKey TEXT, data BLOB);
    CREATE INDEX ByNumber_drawingID ON ByNumber (drawingID);
    CREATE TABLE SparvoCategory (id TEXT PRIMARY KEY NOT NULL, banner INTEGER NOT NULL DEFAULT 0, hexColor TEXT,
                                 numToUnlock INTEGER NOT NULL DEFAULT 0, catOrder INTEGER NOT NULL DEFAULT 0,
                                 calendarMode INTEGER NOT NULL DEFAULT 0, startEndDate TEXT);
  )sql");
  auto transaction = db.BeginTransaction();
  auto category = db.Prepare("INSERT INTO SparvoCategory VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (const CategoryRow& c : categories) {
    category.BindAll(c.id, c.banner, c.hexColor, c.numToUnlock, c.catOrder, c.calendarMode, c.startEndDate);
    category.Run();
  }
  auto drawing = db.Prepare("INSERT INTO Drawing VALUES (?, ?, ?, ?, ?, ?)");
  auto level = db.Prepare("INSERT INTO ByNumber (id, drawingID, isDefault, refGemKey) VALUES (?, ?, ?, ?)");
  for (const ArtworkRow& a : artworks) {
    drawing.BindAll(a.id, a.category, a.releaseDate, a.status, std::string(), a.bannerOrder);
    drawing.Run();
    for (const ArtworkRow::Level& l : a.levels) {
      level.BindAll(l.id, a.id, l.isDefault, l.refGemKey);
      level.Run();
    }
  }
  transaction.Commit();
}

}  // namespace ContentBuilder
