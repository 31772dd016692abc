// The artwork geometry JSON: read, measured and copied as the board does.
#include "gameplay/model/drawing_model.h"
#include "tests/fuzz/fuzz_world.h"

using Velmo::Gameplay::Sparvo::DrawingModel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const DrawingModel model = DrawingModel::Deserialize(Fuzzing::Text(data, size));
    const DrawingModel copy = model;
    (void)copy.MaxViewBoxSize();
    (void)copy.HasShape(Velmo::Gems::ShapeType{});
  } catch (const Velmo::Gameplay::Sparvo::CorruptedModelError&) {
  }
  return 0;
}
