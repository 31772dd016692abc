// Model packages as the content server and the model cache give them, applied on an artwork of
// two levels. An input that starts with '{' is a package document; any other is the geometry
// text and the two levels' step lists, separated by "\n--\n", which are compressed here so that
// the fuzzer reaches the readers behind the compression.
#include <map>
#include <string>

#include "data/models/serialized_models.h"
#include "data/rows/drawing.h"
#include "engine/io/deflate.h"
#include "engine/io/json.h"
#include "tests/fuzz/fuzz_world.h"

using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::SerializedModels;

namespace {

std::vector<uint8_t> Compressed(std::string_view text) { return Engine::Deflate::Compress(std::string(text)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzing::UseDatabases();
  static const std::shared_ptr<Drawing> drawing = Drawing::Get("fuzz_art");
  const std::string_view input = Fuzzing::Text(data, size);
  if (input.starts_with('{')) {
    try {
      (void)SerializedModels::FromJson(std::string(input)).ApplyOn(drawing, "server");
    } catch (const Engine::JsonError&) {
    }
    return 0;
  }
  const auto [geometry, rest] = Fuzzing::SplitOnce(input, "\n--\n");
  const auto [first, second] = Fuzzing::SplitOnce(rest, "\n--\n");
  const std::map<std::string, std::vector<uint8_t>> colors{{"fuzz_art_l1", Compressed(first)},
                                                           {"fuzz_art_l2", Compressed(second)}};
  (void)SerializedModels::ApplyOn(drawing, "cache", Compressed(geometry), colors);
  return 0;
}
