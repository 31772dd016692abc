#pragma once
// Image file codecs: PNG and JPEG decode through SDL_image, PNG encode through SDL_image,
// JPEG encode through libjpeg-turbo. Pixels are tightly packed rows from the top.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/texture.h"

namespace Engine::Render {

struct DecodedImage {
  int width = 0, height = 0;
  TextureFormat format = TextureFormat::RGBA32;
  std::vector<uint8_t> pixels;
};

// PNG decodes to RGBA32, JPEG to RGB24; anything else (or broken data) gives nothing.
std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodePng(int width, int height, TextureFormat format, const uint8_t* pixels);
// Quality is clamped to 1..100. RGBA32 drops the alpha channel.
std::vector<uint8_t> EncodeJpeg(int width, int height, TextureFormat format, const uint8_t* pixels, int quality);

}  // namespace Engine::Render
