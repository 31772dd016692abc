// The previous application's migration payload: the compressed text under its settings key and
// the JSON it holds.
#include "data/migrations/migrations.h"
#include "engine/io/decode_error.h"
#include "engine/io/json.h"
#include "tests/fuzz/fuzz_world.h"

using Velmo::Sparvo::IOSToEngineMigration;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzing::UseEngine();
  const std::string input(Fuzzing::Text(data, size));
  try {
    (void)IOSToEngineMigration::ReadPayload(input);
  } catch (const Engine::JsonError&) {
  }
  try {
    (void)IOSToEngineMigration::DecompressString(input);
  } catch (const Engine::DecodeError&) {
  }
  return 0;
}
