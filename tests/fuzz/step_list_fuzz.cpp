// A level's step list: read and checked as a model package's are; a list that passes must give
// a full progress whose text reads back to the same progress.
#include <cstdlib>

#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/model/drawing_progress.h"
#include "tests/fuzz/fuzz_world.h"

using namespace Velmo::Gameplay::Sparvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const ByNumbersSteps steps = ByNumbersSteps::Parse(Fuzzing::Text(data, size));
    steps.Validate(256);
    const DrawingProgress full = steps.GenerateFullProgress();
    if (DrawingProgress::Deserialize(full.Serialize()).Content() != full.Content()) std::abort();
  } catch (const CorruptedModelError&) {
  }
  return 0;
}
