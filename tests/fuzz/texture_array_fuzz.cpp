// Texture array files ("VTXA" and a PNG atlas).
#include "engine/render/texture_array.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzing::UseEngine();
  if (const auto array = Engine::Texture2DArray::Decode(std::span(data, size))) {
    (void)array->GetPixel32(0, 0, array->Depth() - 1);
  }
  return 0;
}
