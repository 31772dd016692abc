// The catalogue queries of SparvoDB (content database), and the banner progressions that read
// both databases.
#include <algorithm>
#include <unordered_set>

#include "data/databases/sparvo_db.h"
#include "data/databases/sql_lists.h"
#include "data/rows/count_record.h"
#include "data/progression/user_progression.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "foundation/config/layout_facade.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

// Neither text has a WHERE clause, so each query appends its own filter and order.
constexpr const char* kDrawingColumns = "SELECT id, category, status, releaseDate FROM Drawing";
constexpr const char* kLevelColumns = "SELECT id, drawingID, isDefault, refGemKey FROM ByNumber";

// Every parameter must be bound before the call. Each row is converted before the next Step, while
// it is still the current one.
template <class T, class F>
std::vector<T> ReadAll(Engine::Sql::Statement& statement, F&& read) {
  std::vector<T> rows;
  while (statement.Step()) rows.push_back(read(statement.CurrentRow()));
  return rows;
}

// Callers alias their count as N, the field read here. GetDrawingByNumbersCount has no such alias
// and reads column 0 itself.
int CountOf(Engine::Sql::Statement& statement) {
  return statement.Step() ? CountRecord::Read(statement.CurrentRow()).N : 0;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters because std::toupper is undefined for negative values, which a plain
           // char can hold for non-ASCII bytes.
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The daily artwork among those released at midnight of one day (ordered by id).
DrawingPtr PickDaily(const std::vector<DrawingPtr>& candidates) {
  // The order of the passes is the priority: a prefix match beats a PREMIUM status, and the first
  // candidate wins when neither is found. With a, b (PREMIUM) and c (prefix match), c is returned.
  if (candidates.empty()) return nullptr;
  const std::string& prefix = Facade::mainConfig().MysteriousPrefixID;
  // Every string starts with an empty prefix, so without this test an unset prefix would always
  // pick the first candidate.
  for (const auto& d : candidates)
    if (!prefix.empty() && d->id.starts_with(prefix)) return d;
  for (const auto& d : candidates)
    if (EqualsIgnoreCase(d->status, "PREMIUM")) return d;
  return candidates.front();
}

// The start of the last interval that began before `now`; else the earliest start.
Engine::DateTime KeyDate(const SparvoCategory& category, const Engine::DateTime& now) {
  const auto intervals = category.Intervals();
  // MinValue puts a category without intervals behind all dated ones in the descending sort of
  // GetCategories.
  if (intervals.empty()) return Engine::DateTime::MinValue();
  // Scanning from the back finds the latest start only while Intervals() is in ascending order.
  // With starts on 1 March and 1 June and now at 15 April, June is passed over and 1 March is
  // returned.
  for (auto it = intervals.rbegin(); it != intervals.rend(); ++it)
    if (it->Start < now) return it->Start;
  return intervals.front().Start;
}

}  // namespace

// Returns null for an unknown id. The release date is not checked, so an artwork that is still to
// come is returned as well.
DrawingPtr SparvoDB::GetDrawing(const std::string& id) {
  auto s = Current().content_.Cached(std::string(kDrawingColumns) + " WHERE id = ?");
  s->BindAll(id);
  return s->Step() ? Drawing::Read(s->CurrentRow()) : nullptr;
}

// Unlike the overload that takes a drawing, this one does not call SetOwner on the level.
ByNumbersPtr SparvoDB::GetByNumbers(const std::string& id) {
  auto s = Current().content_.Cached(std::string(kLevelColumns) + " WHERE id = ?");
  s->BindAll(id);
  return s->Step() ? ByNumbers::Read(s->CurrentRow()) : nullptr;
}

// The drawing must not be null. Default levels come first, then the others by id, and each level
// gets the passed drawing as its owner.
std::vector<ByNumbersPtr> SparvoDB::GetByNumbers(const DrawingPtr& drawing) {
  auto s = Current().content_.Cached(std::string(kLevelColumns) + " WHERE drawingID = ? ORDER BY isDefault DESC, id ASC");
  s->BindAll(drawing->id);
  auto levels = ReadAll<ByNumbersPtr>(*s, ByNumbers::Read);
  for (const auto& level : levels) level->SetOwner(drawing);
  return levels;
}

std::optional<SparvoCategory> SparvoDB::GetCategory(const std::string& id) {
  auto s = Current().content_.Cached("SELECT * FROM SparvoCategory WHERE id = ?");
  s->BindAll(id);
  if (!s->Step()) return std::nullopt;
  return SparvoCategory::Read(s->CurrentRow());
}

std::vector<SparvoCategory> SparvoDB::GetCategories() {
  auto s = Current().content_.Cached("SELECT * FROM SparvoCategory");
  s->BindAll();
  auto categories = ReadAll<SparvoCategory>(*s, SparvoCategory::Read);
  // One reading of the clock serves all keys, so no interval can begin halfway through the keying
  // and upset the order.
  const Engine::DateTime now = Velmo::Utility::DateTimeUtility::GameNow();
  std::vector<std::pair<Engine::DateTime, SparvoCategory>> keyed;
  keyed.reserve(categories.size());
  // std::move is only a cast here. The pair is built after both arguments are evaluated, so
  // KeyDate still sees the complete category.
  for (auto& category : categories) keyed.emplace_back(KeyDate(category, now), std::move(category));
  // The latest key date comes first and equal dates go by ascending catOrder. Categories equal in
  // both keep the order in which the query returned them.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second.catOrder < b.second.catOrder;
  });
  std::vector<SparvoCategory> ordered;
  ordered.reserve(keyed.size());
  for (auto& entry : keyed) ordered.push_back(std::move(entry.second));
  return ordered;
}

std::vector<DrawingPtr> SparvoDB::GetDrawingsByCategory(const std::string& category) {
  auto s = Current().content_.Cached(std::string(kDrawingColumns) +
                                     " WHERE releaseDate <= ? AND category = ? ORDER BY releaseDate DESC, bannerOrder ASC");
  s->BindAll(LimitDateForTodayDrawing(), category);
  return ReadAll<DrawingPtr>(*s, Drawing::Read);
}

// The offset counts from 0 in bannerOrder alone. It is not an index into the list of
// GetDrawingsByCategory, which sorts by release date first. An offset past the last released
// artwork yields null.
DrawingPtr SparvoDB::GetDrawingByCategory(const std::string& category, int offset) {
  auto s = Current().content_.Cached(std::string(kDrawingColumns) +
                                     " WHERE releaseDate <= ? AND category = ? ORDER BY bannerOrder ASC LIMIT 1 OFFSET ?");
  s->BindAll(LimitDateForTodayDrawing(), category, offset);
  return s->Step() ? Drawing::Read(s->CurrentRow()) : nullptr;
}

bool SparvoDB::IsCategoryDrawingUnlocked(const std::string& category, int index) {
  auto drawing = GetDrawingByCategory(category, index);
  // An index without a released artwork is logged and reported as locked.
  if (!drawing) {
    Engine::Debug::LogError(Engine::DotNet::Format("Drawing with of index '{0}' in category '{1}' was not found. Limit day: {2}",
                                                   index, category, LimitDateForTodayDrawing()));
    return false;
  }
  return IsUnlockedAsset(drawing->id);
}

std::vector<DrawingPtr> SparvoDB::AllAvailableDrawingsWithout(const std::vector<std::string>& excludedCategoryIds) {
  std::string sql = "SELECT * FROM Drawing WHERE releaseDate <= ?";
  // The text changes with the number of ids, so the statement is prepared for each call instead of
  // taken from Cached. An empty list has to drop the whole clause.
  if (!excludedCategoryIds.empty()) sql += " AND category NOT IN (" + SqlLists::Placeholders(excludedCategoryIds.size()) + ")";
  sql += " ORDER BY releaseDate DESC";
  auto s = Content().Prepare(sql);
  // Parameter 1 is the date, so the ids start at 2. For an empty list Bind has nothing to do.
  s.BindOne(1, LimitDateForTodayDrawing());
  SqlLists::Bind(s, 2, excludedCategoryIds);
  return ReadAll<DrawingPtr>(s, Drawing::Read);
}

DrawingPtr SparvoDB::GetDailySparvoDrawing(const Engine::DateTime& date) {
  auto s = Current().content_.Cached(std::string(kDrawingColumns) + " WHERE releaseDate = ? ORDER BY id ASC");
  // The time is written as literal zeros, so the hour of the argument drops out: 3 May 2024 17:30
  // binds '2024-05-03 00:00'. Artworks released at another hour of that day do not match.
  s->BindAll(date.ToString("yyyy-MM-dd 00:00"));
  auto candidates = ReadAll<DrawingPtr>(*s, Drawing::Read);
  // A day without its own artwork falls back to the tutorial, which can itself be null if its id
  // is not in the table.
  if (candidates.empty()) return GetDrawing(Facade::mainConfig().TutoDrawingID);
  return PickDaily(candidates);
}

bool SparvoDB::IsDailySparvoDrawingCompleted(const Engine::DateTime& date) {
  auto drawing = GetDailySparvoDrawing(date);
  if (!drawing || drawing->id == Facade::mainConfig().TutoDrawingID) return false;
  auto s = Current().save_.Cached("SELECT count(*) as N FROM Creation WHERE sparvo = ? AND type = ?");
  s->BindAll(drawing->id, static_cast<int>(CreationStatus::COMPLETED));
  return CountOf(*s) > 0;
}

// Answers for a whole range with two queries, where calling IsDailySparvoDrawingCompleted would
// need several for each day. Both must choose the daily artwork by the same rule, which is why
// they share PickDaily.
std::vector<Engine::DateTime> SparvoDB::GetCompletedDailySparvoDays(const Engine::DateTime& from, const Engine::DateTime& to) {
  std::vector<Engine::DateTime> days;
  // Both ends are cut to midnight and included. A reversed range gives an empty list.
  const Engine::DateTime first = from.Date();
  const Engine::DateTime last = to.Date();
  if (last < first) return days;
  // Every artwork released at midnight of a day in the range, grouped by day below.
  auto s = Current().content_.Cached(std::string(kDrawingColumns) +
                                     " WHERE releaseDate >= ? AND releaseDate <= ? AND substr(releaseDate, 12) = '00:00'"
                                     " ORDER BY releaseDate ASC, id ASC");
  // substr counts from 1, so position 12 of '2024-05-03 00:00' is where the time begins.
  s->BindAll(first.ToString("yyyy-MM-dd 00:00"), last.ToString("yyyy-MM-dd 00:00"));
  std::vector<std::pair<std::string, DrawingPtr>> daily;  // day text, daily artwork
  std::vector<DrawingPtr> sameDay;
  // Closes one day: picks its artwork, stores it with the day's text and empties the group. An
  // empty group adds nothing, so it can also run when the query had no rows.
  auto flush = [&] {
    if (!sameDay.empty()) daily.emplace_back(sameDay.front()->releaseDate, PickDaily(sameDay));
    sameDay.clear();
  };
  while (s->Step()) {
    auto drawing = Drawing::Read(s->CurrentRow());
    // Rows are sorted by release date, so a new date means the previous day is complete. The check
    // has to come before the push, or the new row would join the wrong day. Rows A and B of 1 May
    // followed by C of 2 May flush {A, B} first.
    if (!sameDay.empty() && sameDay.front()->releaseDate != drawing->releaseDate) flush();
    sameDay.push_back(std::move(drawing));
  }
  // No later row follows the last day to trigger its flush.
  flush();
  // Creations live in the save database and artworks in the content database, so this set does the
  // work of a join.
  auto completed = Current().save_.Cached("SELECT DISTINCT sparvo FROM Creation WHERE type = ?");
  completed->BindAll(static_cast<int>(CreationStatus::COMPLETED));
  std::unordered_set<std::string> completedIds;
  while (completed->Step()) completedIds.insert(completed->CurrentRow().Get<std::string>(0));
  // A day without an artwork of its own shows the tutorial, which never counts as completed.
  const std::string& tutorial = Facade::mainConfig().TutoDrawingID;
  // The days come out in ascending order, because the groups were built from sorted rows.
  for (const auto& [day, drawing] : daily)
    if (drawing->id != tutorial && completedIds.contains(drawing->id))
      days.push_back(Engine::DateTime::ParseExact(day, Drawing::releaseDateFormat));
  return days;
}

// Levels in banner categories are left out by c.banner = 0. The joins also drop a level whose
// artwork or category is not in the tables.
std::vector<ByNumbersPtr> SparvoDB::GetByNumbersWithGem(const std::string& gemID) {
  auto s = Current().content_.Cached(
      "SELECT b.* FROM ByNumber b, Drawing d, SparvoCategory c WHERE b.drawingID = d.id AND d.category = c.id"
      " AND b.refGemKey = ? AND d.releaseDate <= ? AND c.banner = 0 ORDER BY d.releaseDate DESC");
  s->BindAll(gemID, LimitDateForTodayDrawing());
  return ReadAll<ByNumbersPtr>(*s, ByNumbers::Read);
}

int SparvoDB::GetNumberOfByNumbersAvailableInCategory(const SparvoCategory* category) {
  if (!category) return 0;
  // While a banner has been displayed fewer than two times, each artwork counts once, whatever its
  // number of levels. Five artworks with three levels each give 5 then, and 15 afterwards.
  // GetDrawingByNumbersCount applies the same limit and must change together with it.
  const bool firstShowing = category->banner && category->AlreadyDisplayedCount() < 2;
  auto s = Current().content_.Cached(
      firstShowing ? "SELECT Count(*) N FROM Drawing d WHERE d.releaseDate <= ? AND d.category = ?"
                   : "SELECT Count(*) N FROM ByNumber b, Drawing d WHERE b.drawingID = d.id AND d.releaseDate <= ? AND "
                     "d.category = ?");
  // Both query texts take the date and then the category, so one binding fits either.
  s->BindAll(LimitDateForTodayDrawing(), category->id);
  return CountOf(*s);
}

int SparvoDB::GetNumberOfByNumbersAvailableInCategory(const std::string& categoryId) {
  const auto category = GetCategory(categoryId);
  // The pointer refers to the local optional and is valid only during this call. An unknown id
  // becomes null and counts 0.
  return GetNumberOfByNumbersAvailableInCategory(category ? &*category : nullptr);
}

// Counts every released level outside the excluded categories. The reduced count for early banner
// showings is not applied here.
int SparvoDB::GetNumberOfByNumbersAvailableInAllCategoriesWithout(const std::vector<std::string>& excludedCategoryIds) {
  std::string sql = "SELECT Count(*) N FROM ByNumber b, Drawing d WHERE b.drawingID = d.id AND d.releaseDate <= ?";
  if (!excludedCategoryIds.empty())
    sql += " AND d.category NOT IN (" + SqlLists::Placeholders(excludedCategoryIds.size()) + ")";
  auto s = Content().Prepare(sql);
  s.BindOne(1, LimitDateForTodayDrawing());
  SqlLists::Bind(s, 2, excludedCategoryIds);
  return CountOf(s);
}

int SparvoDB::GetNumberOfByNumbersAvailableInCategories(const std::vector<std::string>& categoryIds) {
  if (categoryIds.empty()) return 0;
  auto s = Content().Prepare("SELECT Count(*) N FROM ByNumber b, Drawing d WHERE b.drawingID = d.id AND d.releaseDate <= ? "
                             "AND d.category IN (" + SqlLists::Placeholders(categoryIds.size()) + ")");
  s.BindOne(1, LimitDateForTodayDrawing());
  SqlLists::Bind(s, 2, categoryIds);
  return CountOf(s);
}

int SparvoDB::GetDrawingByNumbersCount(const std::string& drawingId, const std::string& categoryId) {
  const auto category = GetCategory(categoryId);
  // During those early showings the artwork has a single level, so the answer is 1 without looking
  // at drawingId.
  if (category && category->banner && category->AlreadyDisplayedCount() < 2) return 1;
  auto s = Current().content_.Cached("SELECT COUNT(id) FROM ByNumber WHERE drawingID = ?");
  s->BindAll(drawingId);
  return s->Step() ? s->CurrentRow().Get<int>(0) : 0;
}

bool SparvoDB::GetBannerDiffusionCountForDrawingID(const std::string& drawingId, int& count) {
  auto s = Current().content_.Cached(
      "SELECT dc.startEndDate FROM Drawing d, SparvoCategory dc WHERE d.category = dc.id AND dc.banner = 1 AND d.id = ?");
  s->BindAll(drawingId);
  // The count is reset before the lookup, so callers get 0 with false when the artwork is unknown
  // or its category is not a banner.
  count = 0;
  if (!s->Step()) return false;
  // Only startEndDate is filled in, so that text is all AlreadyDisplayedCount has to work from.
  SparvoCategory category;
  category.startEndDate = s->CurrentRow().Get<std::string>(0);
  count = category.AlreadyDisplayedCount();
  return true;
}

// Returns how many released artworks are unlocked and whether another may be unlocked now. Match
// stars follow their own rule, so that category is handed over first.
std::pair<int, bool> SparvoDB::GetNonCalendarBannerProgression(const std::string& categoryId) {
  if (categoryId == MatchCategoryId) return GetMatchBannerProgression();
  const auto drawings = GetDrawingsByCategory(categoryId);
  std::vector<std::string> ids;
  for (const auto& d : drawings) ids.push_back(d->id);
  std::vector<UnlockedAsset> rows;
  if (!ids.empty()) {
    // Ascending dates make rows.back() the latest unlock, which the check below depends on.
    auto s = Save().Prepare("SELECT * FROM unlocked_asset WHERE asset_type = 0 AND asset_id IN (" +
                            SqlLists::Placeholders(ids.size()) + ") ORDER BY date ASC");
    SqlLists::Bind(s, 1, ids);
    rows = ReadAll<UnlockedAsset>(s, UnlockedAsset::Read);
  }
  const int unlocked = static_cast<int>(rows.size());
  bool canAdvance = unlocked < static_cast<int>(drawings.size());
  // One unlock a day: the latest must lie before today. With 3 of 7 unlocked, the last yesterday,
  // the result is {3, true}; had it been today, {3, false}. With none unlocked the date test is
  // skipped and the first is available at once.
  if (canAdvance && !rows.empty())
    canAdvance = Creation::GetDateTimeFromProgressDateString(rows.back().date) < Velmo::Utility::DateTimeUtility::GameToday();
  return {unlocked, canAdvance};
}

std::pair<int, bool> SparvoDB::GetMatchBannerProgression() {
  const int level = UserProgression::MatchStarLevel();
  if (level == 0) return {0, false};
  const auto drawings = GetDrawingsByCategory(MatchCategoryId);
  if (drawings.empty()) return {0, false};
  // Level 1 belongs to index 0, and a level beyond the list checks the last artwork.
  const int index = std::clamp(level - 1, 0, static_cast<int>(drawings.size()) - 1);
  const bool locked = !IsUnlockedAsset(drawings[static_cast<size_t>(index)]->id);
  // The current level's artwork counts only once it is unlocked. With five artworks, level 3 gives
  // {2, true} while index 2 is locked and {3, false} after that.
  return {locked ? level - 1 : level, locked};
}

// Unlocks the artworks below the current level and leaves the current one alone. Level 4 unlocks
// indexes 0 to 2, and GetMatchBannerProgression then looks at index 3. Levels 0 and 1 unlock
// nothing.
void SparvoDB::SetMatchBannerProgression(int matchStarLevel) {
  if (matchStarLevel - 1 <= 0) return;
  const auto drawings = GetDrawingsByCategory(MatchCategoryId);
  const int n = std::clamp(matchStarLevel - 1, 0, static_cast<int>(drawings.size()));
  for (int i = 0; i < n; ++i) UnlockDrawing(drawings[static_cast<size_t>(i)]->id);
}

// There is no release date filter, so ids of future artworks are included, as they are in
// GetCategoryByNumbersIDs.
std::vector<std::string> SparvoDB::AllDrawings() {
  return Content().Query<std::string>("SELECT id FROM Drawing", [](const Engine::Sql::Row& r) { return r.Get<std::string>(0); });
}

std::vector<std::string> SparvoDB::GetCategoryByNumbersIDs(const std::string& category) {
  return Content().Query<std::string>("SELECT b.id FROM ByNumber b, Drawing d WHERE b.drawingID = d.id AND d.category = ?",
                                      [](const Engine::Sql::Row& r) { return r.Get<std::string>(0); }, category);
}

std::vector<bool> SparvoDB::GetOldDrawingsAvailability(const std::string& categoryId, int count) {
  const auto drawings = GetDrawingsByCategory(categoryId);
  std::vector<bool> availability;
  // The result is shorter than count when the category has fewer released artworks, so callers
  // must use its size. Entries follow the order of GetDrawingsByCategory, newest release first.
  for (int i = 0; i < count && i < static_cast<int>(drawings.size()); ++i)
    availability.push_back(IsUnlockedAsset(drawings[static_cast<size_t>(i)]->id));
  return availability;
}

}  // namespace Velmo::Sparvo
