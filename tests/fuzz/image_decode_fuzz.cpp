// Downloaded and cached pictures.
#include <cstdlib>

#include "engine/render/image_codec.h"
#include "tests/fuzz/fuzz_world.h"

// Decodes the input as a picture and aborts when an accepted one's pixel buffer is not exactly
// width times height times bytes per pixel; refused input passes quietly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto image = Engine::Render::DecodeImage(std::span(data, size))) {
    const size_t expected = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) *
                            static_cast<size_t>(Engine::BytesPerPixel(image->format));
    if (image->pixels.size() != expected) std::abort();
  }
  return 0;
}
