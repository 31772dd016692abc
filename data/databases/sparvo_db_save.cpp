// The save database operations of SparvoDB: creations, unlocked assets, batch writes,
// maintenance and the schema migration.
#include <algorithm>
#include <unordered_set>

#include "data/databases/save_schema.h"
#include "data/databases/sparvo_db.h"
#include "data/databases/sql_lists.h"
#include "data/progression/user_progression_manager.h"
#include "data/rows/messages.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "foundation/config/layout_facade.h"
#include "foundation/util/date_time_utility.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {
namespace {

// The type column holds the status as an integer, so the enum values are converted once for
// binding.
constexpr int kCompleted = static_cast<int>(CreationStatus::COMPLETED);
constexpr int kProgress = static_cast<int>(CreationStatus::PROGRESS);
constexpr int kStatic = static_cast<int>(CreationStatus::STATIC);
// Ids bound per statement when a list is read in parts.
constexpr size_t kIdsPerQuery = 500;

// Only the first row is read, so a query that can match several must put the wanted one first.
CreationPtr FirstCreation(Engine::Sql::Statement& statement) {
  return statement.Step() ? Creation::Read(statement.CurrentRow()) : nullptr;
}

std::vector<CreationPtr> AllCreations(Engine::Sql::Statement& statement) {
  std::vector<CreationPtr> creations;
  while (statement.Step()) creations.push_back(Creation::Read(statement.CurrentRow()));
  return creations;
}

// Reads by position, so the count needs no alias. A COUNT without GROUP BY yields a row even when
// nothing matches.
int FirstInt(Engine::Sql::Statement& statement) { return statement.Step() ? statement.CurrentRow().Get<int>(0) : 0; }

std::string Join(const std::vector<std::string>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) text += (i ? ", " : "") + ids[i];
  return text;
}

std::string Now() { return DBExtensions::GetFormattedTime(Velmo::Utility::DateTimeUtility::GameNow()); }

// Counts the creations matching the condition: by id, or by artwork when alternative levels
// are ignored (each artwork once, however many of its levels match).
std::string CountSql(const std::string& condition, bool ignoreAlternativeByNumbers) {
  // An artwork with three matching levels counts 3 by id and 1 by artwork. The condition keeps its
  // question marks, and the caller binds them in the order they appear.
  return ignoreAlternativeByNumbers ? "SELECT COUNT(DISTINCT sparvo) N FROM Creation WHERE " + condition
                                    : "SELECT COUNT(id) N FROM Creation WHERE " + condition;
}

}  // namespace

// ---- creations

CreationPtr SparvoDB::GetCreation(const std::string& id) {
  auto s = Current().save_.Cached("SELECT * FROM Creation WHERE id = ?");
  s->BindAll(id);
  return FirstCreation(*s);
}

// A plain INSERT: unlike AddCreations, it does not replace a row that is already there.
int SparvoDB::InsertCreation(const Creation& c) {
  return Save().Execute(
      "INSERT INTO Creation (id, sparvo, category, type, progress, creation_date, progress_date) VALUES (?, ?, ?, ?, ?, ?, ?)",
      c.id, c.sparvo, c.category, static_cast<int>(c.type), c.progress, c.creation_date, c.progress_date);
}

void SparvoDB::SaveCreationProgress(const Creation& c) {
  // A completed creation no longer keeps its progress text, whatever the object still holds.
  // ClearProgressColumnForCompletedCreations does the same for rows already stored.
  const std::string progress = c.type == CreationStatus::COMPLETED ? std::string() : c.progress;
  // This only updates. Without an earlier InsertCreation for the id no row matches and the
  // progress is not stored.
  auto s = Current().save_.Cached("UPDATE Creation SET type = ?, progress = ?, progress_date = ? WHERE id = ?");
  s->BindAll(static_cast<int>(c.type), progress, c.progress_date, c.id);
  s->Run();
  // Comes after Run, so the row is already written when the user progression is saved.
  Velmo::Connect::Progression::UserProgressionManager::SaveToLocal();
}

// SQL table names ignore case, so CREATION and Creation are the same table.
void SparvoDB::RemoveCreation(const std::string& id) { Save().Execute("DELETE FROM CREATION WHERE id = ?", id); }

std::vector<CreationPtr> SparvoDB::Creations() {
  auto s = Current().save_.Cached("SELECT * FROM Creation");
  s->BindAll();
  return AllCreations(*s);
}

std::vector<CreationPtr> SparvoDB::GetCreationsWithType(CreationStatus type) {
  auto s = Current().save_.Cached("SELECT * FROM Creation WHERE type = ? ORDER BY progress_date DESC");
  s->BindAll(static_cast<int>(type));
  return AllCreations(*s);
}

// Counts creations of every type, STATIC ones included.
int SparvoDB::GetCreationsCountByCategory(const std::string& category) {
  auto s = Current().save_.Cached("SELECT COUNT(id) N FROM Creation WHERE category = ?");
  s->BindAll(category);
  return FirstInt(*s);
}

// Takes the newest creation that is not STATIC, so a level in progress and a finished one compete
// on progress_date alone.
CreationPtr SparvoDB::GetLastPlayedByNumbersCreationForDrawing(const std::string& drawingId) {
  auto s = Current().save_.Cached("SELECT * FROM Creation WHERE sparvo = ? AND type != ? ORDER BY progress_date DESC LIMIT 1");
  s->BindAll(drawingId, kStatic);
  return FirstCreation(*s);
}

CreationPtr SparvoDB::GetLastCompletedByNumbersCreationForDrawing(const std::string& drawingId) {
  auto s = Current().save_.Cached("SELECT * FROM Creation WHERE sparvo = ? AND type = ? ORDER BY progress_date DESC LIMIT 1");
  s->BindAll(drawingId, kCompleted);
  return FirstCreation(*s);
}

// The counterpart of the by-numbers lookups: only STATIC creations qualify here.
CreationPtr SparvoDB::GetDrawingFreeCreation(const std::string& drawingId) {
  auto s = Current().save_.Cached("SELECT * FROM CREATION WHERE sparvo = ? AND type = ? ORDER BY progress_date DESC LIMIT 1");
  s->BindAll(drawingId, kStatic);
  return FirstCreation(*s);
}

CreationPtr SparvoDB::GetLastPlayedByNumbersCreationInCategory(const std::string& category) {
  auto s = Current().save_.Cached("SELECT * FROM Creation WHERE category = ? AND type != ? ORDER BY progress_date DESC LIMIT 1");
  s->BindAll(category, kStatic);
  return FirstCreation(*s);
}

// Counts levels, not artworks: two completed levels of one drawing give 2.
int SparvoDB::CountCompletedByNumbersFor(const std::string& drawingID) {
  auto s = Current().save_.Cached("SELECT COUNT(id) FROM Creation WHERE type = ? AND sparvo = ?");
  s->BindAll(kCompleted, drawingID);
  return FirstInt(*s);
}

int SparvoDB::GetNumberOfByNumbersCompletedExcludingTutorial(bool ignore) {
  auto s = Current().save_.Cached(CountSql("sparvo != ? AND type = ?", ignore));
  // The tutorial id is bound first because the condition names sparvo before type.
  s->BindAll(Facade::mainConfig().TutoDrawingID, kCompleted);
  return FirstInt(*s);
}

int SparvoDB::GetNumberOfByNumbersCompletedOrInProgressExcludingTutorial(bool ignore) {
  auto s = Current().save_.Cached(CountSql("sparvo != ? AND (type = ? OR type = ?)", ignore));
  s->BindAll(Facade::mainConfig().TutoDrawingID, kProgress, kCompleted);
  return FirstInt(*s);
}

// Creation rows carry their own category, so the content database is not needed for this count.
int SparvoDB::GetNumberOfByNumbersInProgressInCategory(const std::string& category, bool ignore) {
  auto s = Current().save_.Cached(CountSql("category = ? AND type = ?", ignore));
  s->BindAll(category, kProgress);
  return FirstInt(*s);
}

int SparvoDB::GetNumberOfByNumbersCompletedInCategory(const std::string& category, bool ignore) {
  auto s = Current().save_.Cached(CountSql("category = ? AND type = ?", ignore));
  s->BindAll(category, kCompleted);
  return FirstInt(*s);
}

int SparvoDB::GetNumberOfByNumbersCompletedInCategories(const std::vector<std::string>& categories, bool ignore) {
  // An empty selection has no matches, and returning here avoids building an IN list without
  // placeholders.
  if (categories.empty()) return 0;
  // The length of the list changes the text, so the statement is prepared afresh rather than
  // cached.
  auto s = Save().Prepare(CountSql("type = ? AND category IN (" + SqlLists::Placeholders(categories.size()) + ")", ignore));
  s.BindOne(1, kCompleted);
  SqlLists::Bind(s, 2, categories);
  return FirstInt(s);
}

int SparvoDB::GetNumberOfByNumbersCompletedInAllCategoriesWithout(const std::vector<std::string>& excludedCategoryIds) {
  // With nothing excluded the condition stays at the type alone and all completed levels are
  // counted. An empty list is therefore valid input and does not mean 0.
  std::string condition = "type = ?";
  if (!excludedCategoryIds.empty())
    condition += " AND category NOT IN (" + SqlLists::Placeholders(excludedCategoryIds.size()) + ")";
  auto s = Save().Prepare(CountSql(condition, false));
  s.BindOne(1, kCompleted);
  SqlLists::Bind(s, 2, excludedCategoryIds);
  return FirstInt(s);
}

// ---- unlocked assets

std::vector<std::string> SparvoDB::UnlockAssets(const std::vector<std::string>& ids, int type) {
  // Returns the ids that were newly added, not all that were asked for. Nothing to do means no
  // statement and no transaction.
  if (ids.empty()) return ids;
  auto& db = Save();
  // Already unlocked, under either type: the id is the table's key.
  std::unordered_set<std::string> unlocked;
  // SQLite limits the parameters of one statement, so a long list is looked up in parts: 1200 ids
  // take three queries of 500, 500 and 200.
  for (size_t start = 0; start < ids.size(); start += kIdsPerQuery) {
    const std::vector<std::string> part(ids.begin() + static_cast<std::ptrdiff_t>(start),
                                        ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), start + kIdsPerQuery)));
    auto s = db.Prepare("SELECT asset_id FROM unlocked_asset WHERE asset_id IN (" + SqlLists::Placeholders(part.size()) + ")");
    SqlLists::Bind(s, 1, part);
    while (s.Step()) unlocked.insert(s.CurrentRow().Get<std::string>(0));
  }
  std::vector<std::string> added;
  // A single transaction saves a separate commit for each row. It opens after the lookups, so it
  // covers only the inserts.
  auto transaction = db.BeginTransaction();
  auto insert = db.Prepare("INSERT INTO unlocked_asset (asset_id, asset_type, date) VALUES (?, ?, ?)");
  // Taken once, so all assets of a call share the same unlock date.
  const std::string date = Now();
  for (const std::string& id : ids) {
    // The insert into the set fails both for ids found in the table and for repeats within the
    // list. With b already unlocked, {a, b, a} adds a once and returns {a}. Without this test the
    // repeat would break the key.
    if (!unlocked.insert(id).second) continue;
    insert.BindAll(id, type, date);
    insert.Run();
    added.push_back(id);
  }
  transaction.Commit();
  return added;
}

std::vector<std::string> SparvoDB::UnlockGems(const std::vector<std::string>& ids) {
  auto added = UnlockAssets(ids, 1);
  // Sent after the commit, so a receiver that reads the database finds the new gems. It is also
  // sent when nothing was added, with an empty list.
  Velmo::UI::MessageBus::Send(GemsUnlockedMessage(added));
  return added;
}

// The type is not checked: an id counts as unlocked whether it was stored as a drawing or as a
// gem. EXISTS returns one row holding 0 or 1.
bool SparvoDB::IsUnlockedAsset(const std::string& id) {
  auto s = Current().save_.Cached("SELECT EXISTS(SELECT 1 FROM unlocked_asset WHERE asset_id = ?)");
  s->BindAll(id);
  return FirstInt(*s) > 0;
}

std::vector<UnlockedAsset> SparvoDB::GetUnlockedAssets(int type) {
  auto s = Current().save_.Cached("SELECT * FROM unlocked_asset WHERE asset_type = ?");
  s->BindAll(type);
  std::vector<UnlockedAsset> assets;
  while (s->Step()) assets.push_back(UnlockedAsset::Read(s->CurrentRow()));
  return assets;
}

std::vector<std::string> SparvoDB::GetUnlockedGemIds() {
  std::vector<std::string> ids;
  for (const auto& asset : GetUnlockedGems()) ids.push_back(asset.asset_id);
  return ids;
}

int SparvoDB::GetUnlockedAssetCount(int type) {
  auto s = Current().save_.Cached("SELECT COUNT(*) FROM unlocked_asset WHERE asset_type = ? ");
  s->BindAll(type);
  return FirstInt(*s);
}

// The first list holds the drawing ids and the second the gem ids.
std::pair<std::vector<std::string>, std::vector<std::string>> SparvoDB::GetUnlockedAssetsID() {
  std::vector<std::string> drawings;
  for (const auto& asset : GetUnlockedDrawings()) drawings.push_back(asset.asset_id);
  return {std::move(drawings), GetUnlockedGemIds()};
}

// ---- batch writes

void SparvoDB::AddCreations(const std::vector<Creation>& creations) {
  auto& db = Save();
  auto transaction = db.BeginTransaction();
  // The columns stand in a different order from InsertCreation, with type before category and
  // progress last. The BindAll below must follow this order. OR REPLACE lets an incoming creation
  // overwrite a stored one.
  auto insert = db.Prepare(
      "INSERT OR REPLACE INTO Creation (id, sparvo, type, category, creation_date, progress_date, progress) VALUES (?, ?, ?, "
      "?, ?, ?, ?)");
  for (const Creation& c : creations) {
    // A refused id is logged and skipped, and the rest of the batch goes on.
    if (!Engine::Files::IsSingleToken(c.id)) {
      Engine::Debug::LogError("[SparvoDB] Refused creation id '" + c.id + "'");
      continue;
    }
    // Caught inside the loop, so one failing row is logged while the others still reach the
    // commit.
    try {
      insert.BindAll(c.id, c.sparvo, static_cast<int>(c.type), c.category, c.creation_date, c.progress_date, c.progress);
      insert.Run();
    } catch (const std::exception& e) {
      Engine::Debug::LogException(e);
    }
  }
  transaction.Commit();
}

void SparvoDB::AddUnlockedAssets(const std::vector<UnlockedAsset>& assets) {
  auto& db = Save();
  auto transaction = db.BeginTransaction();
  // Replacing overwrites the stored type and date of an asset that is already unlocked.
  // UnlockAssets leaves such a row as it was.
  auto insert = db.Prepare("INSERT OR REPLACE INTO unlocked_asset (asset_id, asset_type, date) VALUES (?, ?, ?)");
  for (const UnlockedAsset& a : assets) {
    try {
      insert.BindAll(a.asset_id, a.asset_type, a.date);
      insert.Run();
    } catch (const std::exception& e) {
      Engine::Debug::LogException(e);
    }
  }
  transaction.Commit();
}

// Unlike AddCreations, the migration does not replace: an incoming creation that clashes with a
// stored key fails, the stored row stays and the id is reported.
void SparvoDB::AddCreationsForMigration(const std::vector<Creation>& creations) {
  auto& db = Save();
  std::vector<std::string> failed;
  auto transaction = db.BeginTransaction();
  auto insert = db.Prepare(
      "INSERT INTO CREATION (id, sparvo, type, category, creation_date, progress_date, progress) VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (const Creation& c : creations) {
    try {
      // Thrown so that a refused id takes the same path as a failed insert and ends up in the same
      // list.
      if (!Engine::Files::IsSingleToken(c.id)) throw std::invalid_argument("not a single token");
      insert.BindAll(c.id, c.sparvo, static_cast<int>(c.type), c.category, c.creation_date, c.progress_date, c.progress);
      insert.Run();
    } catch (const std::exception&) {
      failed.push_back(c.id);
    }
  }
  // One message names all failures together. They do not stop the commit, so the rows that
  // succeeded are kept.
  if (!failed.empty()) Engine::Debug::LogError("iOS Migration: Cannot insert creation(s) " + Join(failed) + ".");
  transaction.Commit();
}

void SparvoDB::UnlockAssetsForMigration(const std::vector<AssetMigrationPayload>& assets) {
  auto& db = Save();
  std::vector<std::string> failed;
  // Dated one day back because GetNonCalendarBannerProgression blocks a further unlock when the
  // latest one is from today. Migrated artworks therefore do not use up the current day.
  const std::string date = DBExtensions::GetFormattedTime(Velmo::Utility::DateTimeUtility::GameNow().AddDays(-1));
  auto transaction = db.BeginTransaction();
  // An asset that is already unlocked keeps its own date; the clash with its key puts the id in
  // the failed list.
  auto insert = db.Prepare("INSERT INTO unlocked_asset (asset_id, asset_type, date) VALUES (?, ?, ?)");
  for (const AssetMigrationPayload& a : assets) {
    try {
      insert.BindAll(a.Id, a.AssetType, date);
      insert.Run();
    } catch (const std::exception&) {
      failed.push_back(a.Id);
    }
  }
  if (!failed.empty()) Engine::Debug::LogError("iOS Migration: Cannot insert asset(s) " + Join(failed) + ".");
  transaction.Commit();
}

// ---- maintenance

void SparvoDB::Reset() {
  auto& db = Save();
  // Both deletes share one transaction, so creations and unlocked assets are cleared together.
  // Only rows go; the tables stay.
  auto transaction = db.BeginTransaction();
  db.Execute("DELETE FROM Creation");
  db.Execute("DELETE FROM unlocked_asset");
  transaction.Commit();
}

// Gives creations with the old '-byNumbers-1' ending the id of their artwork's default level. The
// result maps each old id to its new one.
std::map<std::string, std::string> SparvoDB::UpdateByNumbersLegacyName() {
  std::map<std::string, std::string> renamed;
  auto& db = Save();
  // The list is read completely before the first update, so the changes below cannot disturb the
  // query that finds the rows.
  const auto legacy = db.Query<std::pair<std::string, std::string>>(
      "SELECT id, sparvo FROM Creation WHERE id LIKE '%-byNumbers-1'",
      [](const Engine::Sql::Row& r) { return std::pair(r.Get<std::string>("id"), r.Get<std::string>("sparvo")); });
  for (const auto& [oldId, drawingId] : legacy) {
    const auto level = Content().Scalar<std::string>("SELECT id FROM ByNumber WHERE drawingID = ? AND isDefault= 1", drawingId);
    // Without a default level in the content database there is no new id, so the creation keeps
    // its old one and is left out of the result.
    if (!level) continue;
    try {
      db.Execute("UPDATE Creation SET id = ? WHERE id = ?", *level, oldId);
      // Recorded only after the update succeeded, so the map never names a change that did not
      // reach the table. A failure is logged and the next row is tried.
      renamed[oldId] = *level;
    } catch (const std::exception& e) {
      Engine::Debug::LogError(Engine::DotNet::Format("Cannot update legacy creation id `{0}` -> `{1}`: {2}", oldId, *level,
                                                     std::string(e.what())));
    }
  }
  return renamed;
}

void SparvoDB::ClearProgressColumnForCompletedCreations() {
  try {
    // The type is written as a literal 0 and not bound from kCompleted, so a change to the enum's
    // values would not reach this line.
    Save().Execute("UPDATE Creation SET progress = '' WHERE type = 0");
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

// Runs the steps in sequence from the stored version: 0 goes through both, 1 only through the
// second. Errors are logged and not passed on to the caller.
void SparvoDB::ExecuteMigrationPathIfNeeded() {
  auto& db = Save();
  const int version = DBExtensions::Version(db);
  // Any other version, such as 2 after both steps, is left untouched.
  if (version != 0 && version != 1) return;
  if (version == 0) {
    try {
      SaveSchema::MigrateFrom0To1(db);
    } catch (const std::exception& e) {
      Engine::Debug::LogError(std::string("[SparvoDB] Save database migration 0 -> 1 failed: ") + e.what());
      // The second step builds on the result of the first, so it must not run after a failure
      // here.
      return;
    }
  }
  try {
    SaveSchema::MigrateFrom1To2(db);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("[SparvoDB] Save database migration 1 -> 2 failed: ") + e.what());
  }
}

}  // namespace Velmo::Sparvo
