/*
 * Reads artworks from catalogue rows and answers what the screens ask about them: levels, board
 * model, category, release date, status and progress. Levels and category are kept in the object
 * after the first lookup, while status, unlocking and progress are queried again at each call.
 * Board models and the list of new artworks live in ContentRowsState, so separate objects of one
 * artwork share them. UpdateNewDrawings must run before IsNew and GetMostRecentIncompleteDrawing
 * have anything to report.
 */
#include "data/rows/drawing.h"

#include <stdexcept>

#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/content_state.h"
#include "engine/core/format_error.h"
#include "engine/core/log.h"
#include "foundation/images/data_api.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::shared_ptr<Drawing> Drawing::Read(const Engine::Sql::Row& row) {
  auto drawing = std::make_shared<Drawing>();
  drawing->id = row.GetOr<std::string>("id", "");
  drawing->category = row.GetOr<std::string>("category", "");
  drawing->releaseDate = row.GetOr<std::string>("releaseDate", "");
  drawing->status = row.GetOr<std::string>("status", "");
  drawing->matchingByNumbers = row.GetOr<std::string>("matchingByNumbers", "");
  return drawing;
}

std::shared_ptr<Drawing> Drawing::Get(const std::string& id) {
  auto drawing = GetOrDefault(id);
  if (!drawing) throw std::runtime_error("The requested drawing " + id + " doesn't exists in the database.");
  return drawing;
}

std::shared_ptr<Drawing> Drawing::GetOrDefault(const std::string& id) { return SparvoDB::GetDrawing(id); }

void Drawing::UpdateNewDrawings(const std::vector<std::shared_ptr<Drawing>>& drawings) {
  auto& state = ContentRowsState::Current();
  state.newDrawings.clear();
  state.newDrawingSet.clear();
  for (const auto& drawing : drawings) {
    if (!drawing) continue;
    state.newDrawings.push_back(drawing->id);
    // The vector keeps the given order for GetMostRecentIncompleteDrawing, the set answers IsNew
    // quickly; both must be filled together.
    state.newDrawingSet.insert(drawing->id);
  }
}

std::optional<std::string> Drawing::GetMostRecentIncompleteDrawing() {
  // Works on a copy, so the loop stays valid should the shared list be replaced while the statuses
  // are queried.
  const std::vector<std::string> ids = ContentRowsState::Current().newDrawings;
  for (const std::string& id : ids) {
    auto drawing = Get(id);
    if (drawing->currentStatus() == DrawingStatus::FREE && !drawing->hasCreation()) return id;
  }
  return std::nullopt;
}

std::string Drawing::ImageUriForID(const std::string& id) { return DataAPI::GetEmptyPreviewUrl(id).OriginalString(); }

const std::vector<std::shared_ptr<ByNumbers>>& Drawing::ByNumbers() {
  // shared_from_this() needs a Drawing owned by a shared_ptr, as Read() makes it; on a plain local
  // object it throws.
  if (!byNumbers_) byNumbers_ = SparvoDB::GetByNumbers(shared_from_this());
  return *byNumbers_;
}

std::shared_ptr<ByNumbers> Drawing::GetFirstByNumbers() {
  const auto& levels = ByNumbers();
  if (levels.empty()) throw std::runtime_error("The drawing " + id + " has no by numbers level.");
  return levels.front();
}

std::shared_ptr<Gameplay::Sparvo::DrawingModel> Drawing::Model() {
  if (model_) return model_;
  auto& models = ContentRowsState::Current().drawingModels;
  auto it = models.find(id);
  // A miss leaves model_ null, so a model set later through another object of this id is still
  // found.
  if (it != models.end()) model_ = it->second;
  return model_;
}

void Drawing::SetModel(std::shared_ptr<Gameplay::Sparvo::DrawingModel> model) {
  model_ = std::move(model);
  if (model_) ContentRowsState::Current().drawingModels[id] = model_;
}

bool Drawing::IsNumberColoringMode() const { return DataSources::NumberColoringModeEnabled(); }

const SparvoCategory* Drawing::SparvoCategory() {
  // The outer optional records that the lookup was made, so a category without a row is not
  // queried again and gives null.
  if (!category_) category_ = SparvoDB::GetCategory(category);
  return *category_ ? &**category_ : nullptr;
}

bool Drawing::IsNew() const { return ContentRowsState::Current().newDrawingSet.contains(id); }

Engine::DateTime Drawing::GetReleaseDate() const {
  if (IsBlank(releaseDate)) throw std::logic_error("Release date is not set for " + id);
  auto date = Engine::DateTime::TryParseExact(releaseDate, releaseDateFormat);
  if (!date) throw Engine::FormatError("Invalid release date format: " + releaseDate + " for " + id);
  return *date;
}

DrawingStatus Drawing::currentStatus() const {
  // Only the calendar days are compared. On its release day an artwork is FREE unless its category
  // is an active banner, in which case the checks below decide. GetReleaseDate() throws for a
  // blank or malformed date, so such an artwork gets no status at all.
  if (GetReleaseDate().Date() == Velmo::Utility::DateTimeUtility::GameNow().Date()) {
    const auto row = SparvoDB::GetCategory(category);
    if (!row || !row->IsActiveBanner()) return DrawingStatus::FREE;
  }
  // An unlocked or already started artwork stays FREE whatever its row says, so this must come
  // before the stored status is read.
  if (SparvoDB::IsUnlockedAsset(id) || hasCreation()) return DrawingStatus::FREE;
  const auto stored = ParseDrawingStatus(status);
  if (!stored) {
    Engine::Debug::LogWarning("[Drawing] Unknown status '" + status + "' for " + id + ", read as FREE");
    return DrawingStatus::FREE;
  }
  // These two stored values are reported as FREE; other known ones are returned unchanged.
  if (*stored == DrawingStatus::PREMIUM || *stored == DrawingStatus::LOCKED_FOR_CHINA) return DrawingStatus::FREE;
  return *stored;
}

bool Drawing::hasCreation() const { return SparvoDB::GetLastPlayedByNumbersCreationForDrawing(id) != nullptr; }

std::pair<int, int> Drawing::Progress() const {
  // The first number is the completed levels, the second the number of levels to compare it with.
  return {SparvoDB::CountCompletedByNumbersFor(id), SparvoDB::GetDrawingByNumbersCount(id, category)};
}

void Drawing::Unlock() const { SparvoDB::UnlockDrawing(id); }

bool Drawing::IsUnlocked() const { return SparvoDB::IsUnlockedAsset(id); }

std::string Drawing::ToString() const {
  return "id: " + id + " - cat: " + category + " - release date: " + releaseDate + " - status: " + status;
}

}  // namespace Velmo::Sparvo
