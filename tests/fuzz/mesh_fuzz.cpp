// Packaged mesh resources.
#include "engine/io/json.h"
#include "engine/render/mesh.h"
#include "tests/fuzz/fuzz_world.h"

// Parses the input as mesh JSON and feeds an accepted mesh's own JSON back through the reader; a
// JsonError ends the run quietly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto mesh = Engine::Mesh::FromJson(Fuzzing::Text(data, size), "fuzz");
    (void)Engine::Mesh::FromJson(mesh->ToJson(), "fuzz");
  } catch (const Engine::JsonError&) {
  }
  return 0;
}
