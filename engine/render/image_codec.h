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

// The most pixels a picture may have to be decoded (4096 x 4096, 64 MB as RGBA32).
inline constexpr int64_t kMaxDecodedPixels = int64_t{1} << 24;

// PNG decodes to RGBA32, JPEG to RGB24, each chosen by its magic bytes; anything else, broken
// data, or a picture whose header states more than kMaxDecodedPixels gives nothing (the size is
// read from the header before anything is decoded). Safe on any thread.
std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodePng(int width, int height, TextureFormat format, const uint8_t* pixels);
// Baseline JPEG, 4:2:0. Quality is clamped to 1..100. RGBA32 drops the alpha channel. A restart
// interval (in 16 x 16 blocks, at most 65535) puts a restart marker after every that many blocks.
std::vector<uint8_t> EncodeJpeg(int width, int height, TextureFormat format, const uint8_t* pixels, int quality,
                                int restartInterval = 0);

}  // namespace Engine::Render
