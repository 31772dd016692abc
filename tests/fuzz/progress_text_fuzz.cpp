// The progress text: what reads must write back to the same progress.
#include <cstdlib>

#include "gameplay/model/drawing_progress.h"
#include "tests/fuzz/fuzz_world.h"

using Velmo::Gameplay::Sparvo::DrawingProgress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const DrawingProgress progress = DrawingProgress::Deserialize(Fuzzing::Text(data, size));
    progress.Validate(1024);
    if (DrawingProgress::Deserialize(progress.Serialize()).Content() != progress.Content()) std::abort();
  } catch (const Velmo::Gameplay::Sparvo::CorruptedModelError&) {
  }
  return 0;
}
