#pragma once
// DrawingModel: the geometry of an artwork, read from its geometry JSON: the size of the drawing
// and its gem places. The position of a slot in `slots` is the slot index every other format
// uses.
//
// The geometry comes from the content server, so Deserialize checks everything the board relies
// on (sizes and numbers finite, cuts 0 to 11, scales above 0, centres present, a bounded grid)
// and throws CorruptedModelError for anything else.
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/json.h"
#include "gameplay/model/corrupted_model_error.h"
#include "gameplay/model/slot.h"
#include "gems/catalogue/shape_type.h"

namespace Velmo::Gameplay::Sparvo {

class DrawingModel {
 public:
  // The most slots a grid description may generate (a grid of 500 by 500).
  static constexpr size_t MaxGridSlots = 250000;

  DrawingModel() = default;
  // An absent slot list becomes an empty list.
  DrawingModel(std::vector<float> viewBox, std::optional<std::vector<Slot>> slots,
               std::optional<Engine::Json::Value> grid);

  // Throws CorruptedModelError; a missing or null "viewBox" gives
  // "Missing required property 'viewBox'.".
  static DrawingModel Deserialize(std::string_view json);

  // Square slots covering the 800 x 800 square around the origin, row-major from the top left;
  // "size" (default 100) cells a side. Throws CorruptedModelError past MaxGridSlots.
  static std::vector<Slot> GenerateSlotsFromGrid(const Engine::Json::Value& grid);

  // (width, height): elements 0 and 1 of viewBox.
  std::pair<float, float> GetViewBox() const;
  // The larger of width and height.
  float MaxViewBoxSize() const;
  bool HasShape(Gems::ShapeType shape) const;

  std::vector<float> viewBox;                // width, height, in drawing units
  std::vector<Slot> slots;                   // the board sets each slot's Index and CollisionScaleFactor
  std::optional<Engine::Json::Value> grid;   // the grid description, as read
};

}  // namespace Velmo::Gameplay::Sparvo
