/*
 * Writes the content database from scratch: it removes the old file, creates the tables from the
 * shared schema, then inserts the categories and each artwork followed by its levels. All rows go
 * into one transaction, so they become visible together at the commit.
 */
#include "tools/content_builder/content_db.h"

#include "data/databases/content_schema.h"
#include "engine/io/sqlite_database.h"

namespace ContentBuilder {

void WriteContentDatabase(const std::filesystem::path& file, const std::vector<CategoryRow>& categories,
                          const std::vector<ArtworkRow>& artworks) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  auto db = Engine::Sql::Database::Open(file.string());
  db.ExecuteScript(Velmo::Sparvo::kContentSchemaSql);
  auto transaction = db.BeginTransaction();
  // No columns are named, so the values must follow the column order of the schema; the Drawing
  // insert below depends on it too.
  auto category = db.Prepare("INSERT INTO SparvoCategory VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (const CategoryRow& c : categories) {
    category.BindAll(c.id, c.banner, c.hexColor, c.numToUnlock, c.catOrder, c.calendarMode, c.startEndDate);
    category.Run();
  }
  auto drawing = db.Prepare("INSERT INTO Drawing VALUES (?, ?, ?, ?, ?, ?)");
  auto level = db.Prepare("INSERT INTO ByNumber (id, drawingID, isDefault, refGemKey) VALUES (?, ?, ?, ?)");
  for (const ArtworkRow& a : artworks) {
    // The fifth column is always written as empty text.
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
