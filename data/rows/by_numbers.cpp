/*
 * Reads by-numbers levels from catalogue rows and supplies what belongs to them on demand.
 * GetOrDefault takes a level from an artwork's own list or from the database, and Get turns a miss
 * into an exception. Steps, artwork and colours are looked up when first asked for. Step lists are
 * also shared by id through ContentRowsState, so two objects of one level can use the same list.
 */
#include "data/rows/by_numbers.h"

#include <stdexcept>

#include "data/databases/sparvo_db.h"
#include "data/rows/content_state.h"
#include "data/rows/drawing.h"
#include "gems/catalogue/gem_db.h"

namespace Velmo::Sparvo {

std::shared_ptr<ByNumbers> ByNumbers::Read(const Engine::Sql::Row& row) {
  auto level = std::make_shared<ByNumbers>();
  level->id = row.GetOr<std::string>("id", "");
  level->drawingID = row.GetOr<std::string>("drawingID", "");
  level->isDefault = row.GetOr<bool>("isDefault", false);
  level->refGemKey = row.GetOr<std::string>("refGemKey", "");
  if (row.Has("data")) level->data = row.Get<Engine::Sql::Blob>("data");
  return level;
}

std::shared_ptr<ByNumbers> ByNumbers::Get(const std::string& id, const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) {
  auto level = GetOrDefault(id, drawing);
  if (!level) throw std::runtime_error("The requested by numbers `" + id + "` doesn't exists in the database.");
  return level;
}

std::shared_ptr<ByNumbers> ByNumbers::GetOrDefault(const std::string& id,
                                                   const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) {
  if (!drawing) return SparvoDB::GetByNumbers(id);
  // The search stays within this artwork: an id missing from its list gives null, with no second
  // try in the catalogue.
  for (const auto& level : drawing->ByNumbers())
    if (level->id == id) return level;
  return nullptr;
}

std::shared_ptr<Gameplay::Sparvo::ByNumbersSteps> ByNumbers::Steps() {
  if (steps_) return steps_;
  auto& lists = ContentRowsState::Current().stepLists;
  auto it = lists.find(id);
  // A miss is not remembered, so a list set later through another object of this id is still
  // found.
  if (it != lists.end()) steps_ = it->second;
  return steps_;
}

void ByNumbers::SetSteps(std::shared_ptr<Gameplay::Sparvo::ByNumbersSteps> steps) {
  steps_ = std::move(steps);
  // Null clears just this object's pointer; the shared entry stays, and the next Steps() picks it
  // up again.
  if (steps_) ContentRowsState::Current().stepLists[id] = steps_;
}

std::shared_ptr<Velmo::Sparvo::Drawing> ByNumbers::Drawing() {
  if (drawing_) return drawing_;
  // The owner is not stored in drawing_: the artwork holds its levels, so a strong pointer back
  // would keep both alive.
  if (auto owner = owner_.lock()) return owner;
  drawing_ = Velmo::Sparvo::Drawing::Get(drawingID);
  return drawing_;
}

void ByNumbers::SetDrawing(std::shared_ptr<Velmo::Sparvo::Drawing> drawing) { drawing_ = std::move(drawing); }

void ByNumbers::SetOwner(const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing) {
  drawing_.reset();
  owner_ = drawing;
}

const ByNumbers::Colors& ByNumbers::LevelColors() {
  if (!colors_) {
    const auto& gem = Gems::GemDB::GetGemInfos(refGemKey);
    colors_ = Colors(gem.colors[0], gem.colors[1], gem.colors[2]);
  }
  return *colors_;
}

}  // namespace Velmo::Sparvo
