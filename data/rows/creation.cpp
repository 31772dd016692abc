/*
 * Finds, creates and advances the player's creations, and converts them between database rows,
 * JSON and objects. A creation of a level carries the level's id, which is how the Get and Create
 * overloads for levels find its row. Progress changes go through SetProgressText, which settles
 * type, text and date together in memory; Save() must follow for them to reach the row. Artwork
 * and level are looked up when needed unless a caller has passed them in. A completed creation
 * stores no progress text, so GetDrawingProgress rebuilds it from the level's steps.
 */
#include "data/rows/creation.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "engine/core/guid.h"
#include "foundation/config/layout_facade.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

std::string Now() { return Creation::GetFormattedTimeForProgressDate(Velmo::Utility::DateTimeUtility::GameNow()); }

}  // namespace

// Members are initialised in the order of their declaration, so creation_date must stay declared
// before progress_date, which copies it. Reading the clock once also makes both dates equal.
Creation::Creation() : creation_date(Now()), progress_date(creation_date) {}

Creation::Creation(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level,
                   const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing)
    : Creation() {
  id = level->id;
  sparvo = drawing->id;
  category = drawing->category;
  type = CreationStatus::PROGRESS;
  byNumbers_ = level;
  drawing_ = drawing;
}

Creation::Creation(std::string creationId, const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) : Creation() {
  id = std::move(creationId);
  sparvo = drawing->id;
  category = drawing->category;
  type = CreationStatus::STATIC;
  drawing_ = drawing;
}

std::shared_ptr<Creation> Creation::Read(const Engine::Sql::Row& row) {
  auto creation = std::make_shared<Creation>();
  creation->id = row.GetOr<std::string>("id", "");
  creation->sparvo = row.GetOr<std::string>("sparvo", "");
  creation->category = row.GetOr<std::string>("category", "");
  creation->type = static_cast<CreationStatus>(row.GetOr<int>("type", static_cast<int>(CreationStatus::STATIC)));
  creation->progress = row.GetOr<std::string>("progress", "");
  creation->creation_date = row.GetOr<std::string>("creation_date", "");
  creation->progress_date = row.GetOr<std::string>("progress_date", "");
  return creation;
}

Engine::Json::Value Creation::ToJson() const {
  Engine::Json::Value value = Engine::Json::Value::object();
  value["id"] = id;
  value["drawing"] = sparvo;
  value["category"] = category;
  value["type"] = static_cast<int>(type);
  value["progress"] = progress;
  value["createdAt"] = creation_date;
  value["updatedAt"] = progress_date;
  return value;
}

Creation Creation::FromJson(const Engine::Json::Value& value) {
  Creation creation;
  creation.id = Engine::Json::Optional<std::string>(value, "id").value_or("");
  creation.sparvo = Engine::Json::Required<std::string>(value, "drawing");
  creation.category = Engine::Json::Optional<std::string>(value, "category").value_or("");
  const int type = Engine::Json::Required<int32_t>(value, "type");
  // The bounds are those of CreationStatus, 0 to 2. A 3 would otherwise be cast to a status that
  // has no name, so the record is refused instead.
  if (type < 0 || type > 2) throw Engine::JsonError("Bad creation type " + std::to_string(type) + ".");
  creation.type = static_cast<CreationStatus>(type);
  creation.progress = Engine::Json::Optional<std::string>(value, "progress").value_or("");
  creation.creation_date = Engine::Json::Required<std::string>(value, "createdAt");
  creation.progress_date = Engine::Json::Required<std::string>(value, "updatedAt");
  return creation;
}

std::string Creation::GetFormattedTimeForProgressDate(const Engine::DateTime& time) {
  return time.ToString("yyyy-MM-dd'T'HH:mm:ss");
}

Engine::DateTime Creation::GetDateTimeFromProgressDateString(const std::string& text) {
  // An unreadable date becomes the earliest one, so it loses against a later readable date in the
  // comparisons below instead of stopping them.
  return Engine::DateTime::TryParse(text).value_or(Engine::DateTime::MinValue());
}

std::shared_ptr<Creation> Creation::Create(std::optional<std::string> creationId,
                                           const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) {
  const std::string key = creationId ? *creationId : Engine::Guid::NewV4();
  // Looking for the row first makes a repeated call with the same id return the stored creation
  // instead of inserting a second one. In that case the given artwork is not attached to the
  // result.
  if (auto stored = SparvoDB::GetCreation(key)) return stored;
  auto creation = std::make_shared<Creation>(key, drawing);
  SparvoDB::InsertCreation(*creation);
  return creation;
}

std::shared_ptr<Creation> Creation::Create(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level) {
  if (auto stored = SparvoDB::GetCreation(level->id)) return stored;
  auto creation = std::make_shared<Creation>(level, level->Drawing());
  SparvoDB::InsertCreation(*creation);
  return creation;
}

std::shared_ptr<Creation> Creation::Get(const std::string& creationId,
                                        const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) {
  auto creation = SparvoDB::GetCreation(creationId);
  // Attaching the caller's artwork spares Drawing() a lookup and makes ByNumbers() search that
  // artwork's levels.
  if (creation && drawing) creation->drawing_ = drawing;
  return creation;
}

std::shared_ptr<Creation> Creation::Get(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level,
                                        const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) {
  auto creation = Get(level->id, drawing);
  if (creation) creation->byNumbers_ = level;
  return creation;
}

bool Creation::TryGet(const std::string& creationId, std::shared_ptr<Creation>& creation,
                      const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) {
  creation = Get(creationId, drawing);
  return creation != nullptr;
}

bool Creation::TryGet(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level, std::shared_ptr<Creation>& creation,
                      const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) {
  creation = Get(level, drawing);
  return creation != nullptr;
}

std::shared_ptr<Creation> Creation::GetOrCreate(const std::string& creationId,
                                                const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) {
  if (auto creation = Get(creationId, drawing)) return creation;
  // Reached after a miss; Create looks for the row once more before it inserts.
  return Create(creationId, drawing);
}

std::shared_ptr<Creation> Creation::GetOrCreate(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level) {
  if (auto creation = Get(level)) return creation;
  return Create(level);
}

float Creation::SlotCollisionScaleFactor() const {
  const auto& config = Facade::mainConfig();
  return type == CreationStatus::STATIC ? config.FreeCreationSlotCollisionScaleFactor
                                        : config.ByNumbersSlotCollisionScaleFactor;
}

std::shared_ptr<Velmo::Sparvo::Drawing> Creation::Drawing() {
  if (!drawing_) drawing_ = Velmo::Sparvo::Drawing::Get(sparvo);
  return drawing_;
}

std::shared_ptr<Velmo::Sparvo::ByNumbers> Creation::ByNumbers() {
  // With an artwork cached, its own levels are searched, otherwise the catalogue. A null result is
  // not remembered, so a free creation, whose id matches no level, repeats the lookup at each
  // call.
  if (!byNumbers_) byNumbers_ = Velmo::Sparvo::ByNumbers::GetOrDefault(id, drawing_);
  return byNumbers_;
}

void Creation::SetProgress(const Gameplay::Sparvo::DrawingProgress& drawingProgress,
                           const Gameplay::Sparvo::DrawingModel& model) {
  // Complete means as many progress entries as the model has slots: with 120 slots, 119 entries
  // leave a level in PROGRESS and 120 make it COMPLETED.
  SetProgress(drawingProgress, drawingProgress.Content().size() == model.slots.size());
}

void Creation::SetProgress(const Gameplay::Sparvo::DrawingProgress& drawingProgress, bool completed) {
  // A completed creation keeps no text, a static one always does.
  SetProgressText(completed && type != CreationStatus::STATIC ? std::string() : drawingProgress.Serialize(), completed);
}

void Creation::SetProgressText(std::string_view text, bool completed) {
  // The type is settled before the text because the next line depends on it. A PROGRESS creation
  // with completed true turns COMPLETED and its text is emptied; with completed false, a COMPLETED
  // one goes back to PROGRESS and takes the text. STATIC stays STATIC and keeps its text whatever
  // the flag says.
  if (type != CreationStatus::STATIC) type = completed ? CreationStatus::COMPLETED : CreationStatus::PROGRESS;
  progress.assign(type == CreationStatus::COMPLETED ? std::string_view() : text);
  progress_date = Now();
}

void Creation::Save() {
  // The database's progress write also saves the local progression record.
  SparvoDB::SaveCreationProgress(*this);
}

void Creation::Restart() {
  // The preview is deleted at once, whereas the cleared progress stays in this object until Save()
  // is called.
  DataSources::DeletePreview(id);
  type = CreationStatus::PROGRESS;
  progress.clear();
  progress_date = Now();
}

void Creation::Delete() {
  DataSources::DeletePreview(id);
  SparvoDB::RemoveCreation(id);
}

Gameplay::Sparvo::DrawingProgress Creation::GetDrawingProgress() {
  if (type == CreationStatus::COMPLETED) {
    if (auto level = ByNumbers()) {
      auto steps = level->Steps();
      // Steps() does not decode anything itself, so the list must have been handed over through
      // SetSteps() beforehand, on this level or on another object with its id.
      if (!steps) throw std::logic_error("The steps of the level " + level->id + " are not loaded");
      return steps->GenerateFullProgress();
    }
  }
  // Also reached by a COMPLETED creation whose level is not found; its text is then normally
  // empty.
  return Gameplay::Sparvo::DrawingProgress::Deserialize(progress);
}

bool Creation::IsNewerThan(const Creation& other) const {
  // Equal texts need no parsing. Two different texts that are both unreadable parse to the same
  // earliest date, so neither counts as newer or older.
  if (progress_date == other.progress_date) return false;
  return GetDateTimeFromProgressDateString(progress_date) > GetDateTimeFromProgressDateString(other.progress_date);
}

bool Creation::IsOlderThan(const Creation& other) const {
  if (progress_date == other.progress_date) return false;
  return GetDateTimeFromProgressDateString(other.progress_date) > GetDateTimeFromProgressDateString(progress_date);
}

int Creation::ComputeTotalProgress() const {
  if (progress.empty()) return 0;
  // Counts the parts between colons: "a:b:c" has two colons and gives 3, and a text without a
  // colon gives 1. The empty text is handled above, as it would also give 1.
  return 1 + static_cast<int>(std::count(progress.begin(), progress.end(), ':'));
}

int Creation::GemProgress(const std::string& key) const {
  try {
    const std::regex pattern(key);
    // Counts matches that do not overlap, anywhere in the text, so a key also matches inside a
    // longer word: "a1" is found twice in "a1:a12".
    return static_cast<int>(std::distance(std::sregex_iterator(progress.begin(), progress.end(), pattern),
                                          std::sregex_iterator()));
  } catch (const std::regex_error&) {
    return 0;
  }
}

}  // namespace Velmo::Sparvo
