#pragma once
// Creation: one artwork the player has started, finished or painted freely, a row of the save
// table Creation, and the operations the screens use to find, create, advance, restart, save
// and delete it. Dates are "yyyy-MM-ddTHH:mm:ss" local time (invariant).
//
// A Creation object is a copy of its row: Save() writes its type, progress and progress date
// over the row, nothing else reaches the database.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/io/json.h"
#include "engine/io/sqlite_database.h"
#include "gameplay/model/drawing_model.h"
#include "gameplay/model/drawing_progress.h"

namespace Velmo::Sparvo {

class Drawing;
class ByNumbers;

enum class CreationStatus { COMPLETED = 0, PROGRESS = 1, STATIC = 2 };

class Creation {
 public:
  // Empty id, artwork, category and progress, STATIC, both dates now.
  Creation();
  // A PROGRESS creation of a level of that artwork.
  Creation(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level, const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing);
  // A STATIC creation of that artwork.
  Creation(std::string id, const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing);

  static std::shared_ptr<Creation> Read(const Engine::Sql::Row& row);
  // The JSON form of the synced record: "id", "drawing", "category", "type", "progress",
  // "createdAt", "updatedAt". Reading: "drawing", "type", "createdAt" and "updatedAt" are
  // required (Engine::JsonError), "category" and "progress" optional.
  Engine::Json::Value ToJson() const;
  static Creation FromJson(const Engine::Json::Value& value);

  // "yyyy-MM-ddTHH:mm:ss" of the time.
  static std::string GetFormattedTimeForProgressDate(const Engine::DateTime& time);
  // A stored date text read with the invariant parser; the minimal date when it does not parse.
  static Engine::DateTime GetDateTimeFromProgressDateString(const std::string& text);

  // A free creation: the stored one of that id, else a new STATIC one inserted. A null id
  // becomes a new GUID.
  static std::shared_ptr<Creation> Create(std::optional<std::string> id, const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing);
  // The creation of a level: the stored one, else a new PROGRESS one inserted.
  static std::shared_ptr<Creation> Create(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level);
  static std::shared_ptr<Creation> Get(const std::string& id, const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing = nullptr);
  static std::shared_ptr<Creation> Get(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level,
                                       const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing = nullptr);
  static bool TryGet(const std::string& id, std::shared_ptr<Creation>& creation,
                     const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing = nullptr);
  static bool TryGet(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level, std::shared_ptr<Creation>& creation,
                     const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing = nullptr);
  static std::shared_ptr<Creation> GetOrCreate(const std::string& id, const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing);
  static std::shared_ptr<Creation> GetOrCreate(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level);

  bool HasProgress() const { return !progress.empty() || type == CreationStatus::COMPLETED; }
  bool IsCompleted() const { return type == CreationStatus::COMPLETED; }
  float SlotCollisionScaleFactor() const;

  // The artwork: the cached one, else Drawing::Get(sparvo), which throws when it is missing.
  std::shared_ptr<Velmo::Sparvo::Drawing> Drawing();
  void SetDrawing(std::shared_ptr<Velmo::Sparvo::Drawing> drawing) { drawing_ = std::move(drawing); }
  // The level (null for a free creation).
  std::shared_ptr<Velmo::Sparvo::ByNumbers> ByNumbers();
  void SetByNumbers(std::shared_ptr<Velmo::Sparvo::ByNumbers> level) { byNumbers_ = std::move(level); }
  std::shared_ptr<Velmo::Sparvo::ByNumbers> ExpectByNumbers() { return ByNumbers(); }

  void SetProgress(const Gameplay::Sparvo::DrawingProgress& drawingProgress, const Gameplay::Sparvo::DrawingModel& model);
  void SetProgress(const Gameplay::Sparvo::DrawingProgress& drawingProgress, bool completed);
  // The same from a progress text (DrawingProgress::Serialize's form).
  void SetProgressText(std::string_view text, bool completed);
  void Save();
  void Restart();
  void Delete();
  Gameplay::Sparvo::DrawingProgress GetDrawingProgress();

  bool IsNewerThan(const Creation& other) const;
  bool IsOlderThan(const Creation& other) const;
  int ComputeTotalProgress() const;
  // Matches of `key` taken as a regular expression; 0 for a key that is no valid expression.
  int GemProgress(const std::string& key) const;

  std::string id;
  std::string sparvo;
  std::string category;
  CreationStatus type = CreationStatus::STATIC;
  std::string progress;
  std::string creation_date;
  std::string progress_date;

 private:
  std::shared_ptr<Velmo::Sparvo::Drawing> drawing_;
  std::shared_ptr<Velmo::Sparvo::ByNumbers> byNumbers_;
};

}  // namespace Velmo::Sparvo
