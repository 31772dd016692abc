/*
 * Reads an artwork's geometry JSON into a DrawingModel and answers simple questions about it.
 * Deserialize calls Read, which takes the viewBox, then the slot list, then the grid, and
 * generates slots from the grid when the list is absent or empty. The helpers report bad data
 * through Corrupt with a message naming the element, and Deserialize converts remaining JSON
 * errors to the same exception type. The constructor checks nothing, so a model built directly is
 * as good as its arguments.
 */
#include "gameplay/model/drawing_model.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Velmo::Gameplay::Sparvo {
namespace {

using Engine::Json::Value;

// A grid side of 500 cells gives MaxGridSlots slots.
constexpr float kMaxGridSide = 500;
// Ties the two limits together: 500 * 500 = 250000, and changing one without the other stops the
// build.
static_assert(static_cast<size_t>(kMaxGridSide * kMaxGridSide) == DrawingModel::MaxGridSlots);

// The noreturn attribute lets functions such as ReadFloat end in a catch block without returning a
// value.
[[noreturn]] void Corrupt(const std::string& message) { throw CorruptedModelError(message); }

float ReadFloat(const Value& value, const std::string& what) {
  try {
    return Engine::Json::ToFloat(value);
  } catch (const Engine::JsonError& e) {
    Corrupt(what + ": " + e.what());
  }
}

float ReadFinite(const Value& value, const std::string& what) {
  const float number = ReadFloat(value, what);
  if (!std::isfinite(number)) Corrupt(what + " is not a finite number.");
  return number;
}

std::vector<float> ReadViewBox(const Value& value) {
  if (!value.is_array()) Corrupt("The viewBox is not an array of numbers.");
  std::vector<float> viewBox;
  viewBox.reserve(value.size());
  for (const Value& element : value) viewBox.push_back(ReadFloat(element, "The viewBox"));
  if (viewBox.size() < 2) Corrupt("The viewBox needs a width and a height.");
  // Width and height alone are range-checked. Further elements must convert to a float but are
  // otherwise kept as they are.
  for (size_t i = 0; i < 2; ++i) {
    if (!std::isfinite(viewBox[i]) || !(viewBox[i] > 0)) {
      Corrupt("The viewBox " + std::string(i == 0 ? "width" : "height") + " must be a finite number greater than 0.");
    }
  }
  return viewBox;
}

Gems::ShapeType ReadCut(const Value& value, const std::string& label) {
  int32_t cut = 0;
  try {
    cut = Engine::Json::ToInt(value);
  } catch (const Engine::JsonError& e) {
    Corrupt(label + ", cut 'e': " + e.what());
  }
  // The range is checked on the integer, before the cast, so an enum value outside the known cuts
  // is never produced.
  if (!Gems::IsShapeType(cut)) Corrupt(label + " has the cut " + std::to_string(cut) + ", outside 0 to 11.");
  return static_cast<Gems::ShapeType>(cut);
}

Engine::Vector2 ReadCentre(const Value& value, const std::string& label) {
  if (!value.is_array() || value.size() < 2) Corrupt(label + " needs a centre 'p' of two numbers.");
  return {ReadFinite(value[0], label + ", centre x"), ReadFinite(value[1], label + ", centre y")};
}

Slot ReadSlot(const Value& object, size_t index) {
  const std::string label = "Slot " + std::to_string(index);
  if (!object.is_object()) Corrupt(label + " is not an object.");
  Slot slot;
  bool hasCentre = false;
  bool hasScale = false;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    // Members with longer names, and unknown single letters below, are skipped, so extra data in a
    // slot does not reject it.
    if (key.size() != 1) continue;
    switch (key[0]) {
      case 'e': slot.e = ReadCut(*it, label); break;
      case 't': slot.t = ReadFinite(*it, label + ", rotation 't'"); break;
      case 's':
        slot.s = ReadFinite(*it, label + ", scale 's'");
        hasScale = true;
        break;
      case 'p':
        // A null centre counts as missing: hasCentre stays false and the check after the loop
        // reports it.
        if (it->is_null()) break;
        slot.p = ReadCentre(*it, label);
        hasCentre = true;
        break;
      default: break;
    }
  }
  // Centre and scale are mandatory and tracked by flags, so a default in Slot cannot pass for
  // data. The cut 'e' and rotation 't' may be absent and then keep Slot's defaults.
  if (!hasCentre) Corrupt(label + " needs a centre 'p' of two numbers.");
  if (!hasScale || !(slot.s > 0)) Corrupt(label + " needs a scale 's' greater than 0.");
  return slot;
}

std::vector<Slot> ReadSlots(const Value& value) {
  if (!value.is_array()) Corrupt("The slots are not an array.");
  std::vector<Slot> slots;
  slots.reserve(value.size());
  // The current size is the index of the slot being read, because the push happens after ReadSlot
  // returns.
  for (const Value& object : value) slots.push_back(ReadSlot(object, slots.size()));
  return slots;
}

DrawingModel Read(std::string_view json) {
  const Value root = Engine::Json::Parse(json);
  if (!root.is_object()) Corrupt("The drawing model is not a JSON object.");

  std::vector<float> viewBox = ReadViewBox(Engine::Json::Required(root, "viewBox"));

  std::optional<std::vector<Slot>> slots;
  if (const Value* value = Engine::Json::Find(root, "slots"); value != nullptr && !value->is_null()) {
    slots = ReadSlots(*value);
  }

  std::optional<Value> grid;
  if (const Value* value = Engine::Json::Find(root, "grid"); value != nullptr && !value->is_null()) {
    if (!value->is_object()) Corrupt("The grid is not an object.");
    // Copied because value points into root, which ends with this function. The grid is kept even
    // when listed slots make generating unnecessary; its size is then not examined.
    grid = *value;
    if (!slots || slots->empty()) slots = DrawingModel::GenerateSlotsFromGrid(*grid);
  }

  return DrawingModel(std::move(viewBox), std::move(slots), std::move(grid));
}

}  // namespace

DrawingModel::DrawingModel(std::vector<float> viewBox_, std::optional<std::vector<Slot>> slots_,
                           std::optional<Engine::Json::Value> grid_)
    : viewBox(std::move(viewBox_)), slots(slots_ ? std::move(*slots_) : std::vector<Slot>()), grid(std::move(grid_)) {}

DrawingModel DrawingModel::Deserialize(std::string_view json) {
  try {
    // A CorruptedModelError thrown by the helpers passes through unchanged, keeping its more
    // specific message.
    return Read(json);
  } catch (const Engine::JsonError& e) {
    // The reader's own messages, "Missing required property 'viewBox'." among them.
    throw CorruptedModelError(e.what());
  }
}

std::vector<Slot> DrawingModel::GenerateSlotsFromGrid(const Engine::Json::Value& grid) {
  // A "shape" member may be present; it has no effect.
  float side = 100;
  if (const Value* size = Engine::Json::Find(grid, "size")) {
    // A missing size keeps the default of 100, whereas an explicit null becomes 0 and so yields no
    // slots.
    side = size->is_null() ? 0.0f : ReadFloat(*size, "The grid size");
  }
  // Written as a negation so that NaN also returns an empty list. Infinity gets past this test and
  // is stopped by the next one.
  if (!(side > 0)) return {};
  // The limit has to be tested before the reserve below, whose allocation grows with the square of
  // the side. A side of exactly 500 is accepted.
  if (side > kMaxGridSide) {
    Corrupt("The grid size " + Engine::Json::Write(*Engine::Json::Find(grid, "size")) + " would give more than " +
            std::to_string(MaxGridSlots) + " slots.");
  }

  // With a side of 4, cell is 200, x0 is -300 and y0 is 300, so the column centres are -300, -100,
  // 100 and 300. Rows run from y = 300 down to -300, hence the subtraction for y.
  const float cell = 800 / side;
  const float scale = cell / 72.42f;
  const float x0 = cell * 0.5f - 400;
  const float y0 = 400 - cell * 0.5f;
  // The side may be fractional: 2.5 lets each loop run for 0, 1 and 2, and rounding up to 3
  // reserves the matching 9 slots.
  const auto perSide = static_cast<size_t>(std::ceil(side));
  std::vector<Slot> slots;
  slots.reserve(perSide * perSide);
  for (int row = 0; static_cast<float>(row) < side; ++row) {
    for (int column = 0; static_cast<float>(column) < side; ++column) {
      slots.emplace_back(Gems::ShapeType::carre, 0.0f, scale,
                         Engine::Vector2(x0 + cell * static_cast<float>(column), y0 - cell * static_cast<float>(row)));
    }
  }
  return slots;
}

std::pair<float, float> DrawingModel::GetViewBox() const {
  // Missing elements read as 0, so a default-constructed model gives (0, 0) and a MaxViewBoxSize
  // of 0.
  return {viewBox.size() > 0 ? viewBox[0] : 0.0f, viewBox.size() > 1 ? viewBox[1] : 0.0f};
}

float DrawingModel::MaxViewBoxSize() const {
  const auto [width, height] = GetViewBox();
  return height > width ? height : width;
}

bool DrawingModel::HasShape(Gems::ShapeType shape) const {
  // Scans the slots on each call, stopping at the first match; an empty list gives false.
  return std::any_of(slots.begin(), slots.end(), [shape](const Slot& slot) { return slot.e == shape; });
}

}  // namespace Velmo::Gameplay::Sparvo
