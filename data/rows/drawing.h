#pragma once
// Drawing: one artwork, a row of the content table Drawing, with its lazily filled caches (board
// model, levels, category) and the rules the screens ask of it. Rows are handed out as shared
// pointers; null means "not in the catalogue".
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/rows/drawing_status.h"
#include "data/rows/sparvo_category.h"
#include "engine/core/date_time.h"
#include "engine/io/sqlite_database.h"
#include "gameplay/model/drawing_model.h"

namespace Velmo::Sparvo {

class ByNumbers;

class Drawing : public std::enable_shared_from_this<Drawing> {
 public:
  static constexpr const char* releaseDateFormat = "yyyy-MM-dd HH:mm";

  virtual ~Drawing() = default;

  // A row of any selection of the table's columns.
  static std::shared_ptr<Drawing> Read(const Engine::Sql::Row& row);

  // Throws std::runtime_error "The requested drawing <id> doesn't exists in the database.".
  static std::shared_ptr<Drawing> Get(const std::string& id);
  static std::shared_ptr<Drawing> GetOrDefault(const std::string& id);
  // The artworks counted as new become exactly these, in this order.
  static void UpdateNewDrawings(const std::vector<std::shared_ptr<Drawing>>& drawings);
  // The first new artwork whose current status is FREE and that has no creation.
  static std::optional<std::string> GetMostRecentIncompleteDrawing();
  static std::string ImageUriForID(const std::string& id);
  std::string ImageUri() const { return ImageUriForID(id); }

  // The levels, default first, then by id; fetched once.
  const std::vector<std::shared_ptr<Velmo::Sparvo::ByNumbers>>& ByNumbers();
  std::shared_ptr<Velmo::Sparvo::ByNumbers> GetFirstByNumbers();

  // The board model: this row's, else the one decoded for the id (null when none was).
  std::shared_ptr<Gameplay::Sparvo::DrawingModel> Model();
  void SetModel(std::shared_ptr<Gameplay::Sparvo::DrawingModel> model);
  std::shared_ptr<Gameplay::Sparvo::DrawingModel> ExpectModel() { return Model(); }

  bool IsNumberColoringMode() const;
  // The category row, fetched once; null when the catalogue has none for `category`.
  const Velmo::Sparvo::SparvoCategory* SparvoCategory();
  bool IsNew() const;
  // Throws std::logic_error "Release date is not set for <id>" or Engine::FormatError
  // "Invalid release date format: <releaseDate> for <id>".
  Engine::DateTime GetReleaseDate() const;
  DrawingStatus currentStatus() const;
  bool hasCreation() const;
  // (completed levels, levels).
  std::pair<int, int> Progress() const;
  void Unlock() const;
  bool IsUnlocked() const;
  virtual std::string ToString() const;

  std::string id;
  std::string category;
  std::string releaseDate;
  std::string status;
  std::string matchingByNumbers;

 private:
  std::shared_ptr<Gameplay::Sparvo::DrawingModel> model_;
  std::optional<std::vector<std::shared_ptr<Velmo::Sparvo::ByNumbers>>> byNumbers_;
  std::optional<std::optional<Velmo::Sparvo::SparvoCategory>> category_;
};

}  // namespace Velmo::Sparvo
