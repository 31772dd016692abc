/*
 * Keeps the pixels of every slice in one tall CPU-side Texture2D and turns (x, y, slice) into a
 * row of it, so the array object holds no pixels itself. Coordinates are checked against the slice
 * before the atlas is touched, because a row just past one slice is a valid row of its neighbour.
 * Writes change the atlas' CPU pixels; Apply then passes them on. Decode goes from cheap checks to
 * costly ones (header, the PNG's stated size, the decoded picture) and returns null at the first
 * mismatch; Encode writes the layout Decode expects.
 */
#include "engine/render/texture_array.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/render/image_codec.h"

namespace Engine {

namespace {

constexpr uint8_t kMagic[4] = {'V', 'T', 'X', 'A'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 20;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Takes 64-bit values so that unsigned 32-bit numbers from a file keep their value. The product is
// reached only once each factor is in range, so it is at most 4096 * 4096 * 256 = 2^32 and cannot
// overflow.
bool SizesInBounds(int64_t width, int64_t height, int64_t depth) {
  return width >= 1 && width <= Texture2DArray::kMaxSide && height >= 1 && height <= Texture2DArray::kMaxSide &&
         depth >= 1 && depth <= Texture2DArray::kMaxDepth && width * height * depth <= Texture2DArray::kMaxPixels;
}

// Runs while depth_ is initialised, before atlas_, so height * depth in the next initialiser is at
// most 4096 * 256 = 1048576 and fits an int.
int CheckedDepth(int width, int height, int depth) {
  if (!SizesInBounds(width, height, depth))
    throw std::invalid_argument("Texture2DArray: " + std::to_string(width) + " x " + std::to_string(height) + " x " +
                                std::to_string(depth) + " is out of bounds");
  return depth;
}

uint32_t ReadLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint32_t ReadBE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[3]) | static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[0]) << 24;
}
void WriteLE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

Texture2DArray::Texture2DArray(int width, int height, int depth)
    : Texture(width, height),
      depth_(CheckedDepth(width, height, depth)),
      atlas_(Texture2D::Create(width, height * depth, TextureFormat::RGBA32)) {}

std::shared_ptr<Texture2DArray> Texture2DArray::Create(int width, int height, int depth) {
  return std::make_shared<Texture2DArray>(width, height, depth);
}

// Slices are stacked from the top but rows count from the bottom, hence the reversal. With height
// 4 and depth 3, row 1 of slice 0 is (3 - 1 - 0) * 4 + 1 = 9, and row 1 of slice 2 is 1.
int Texture2DArray::AtlasRow(int y, int slice) const { return (depth_ - 1 - slice) * Height() + y; }

Color32 Texture2DArray::GetPixel32(int x, int y, int slice) const {
  const int s = std::clamp(slice, 0, depth_ - 1);
  return atlas_->GetPixel32(std::clamp(x, 0, Width() - 1), AtlasRow(std::clamp(y, 0, Height() - 1), s));
}

Color Texture2DArray::GetPixel(int x, int y, int slice) const { return ToColor(GetPixel32(x, y, slice)); }

void Texture2DArray::SetPixel32(int x, int y, int slice, Color32 color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height() || slice < 0 || slice >= depth_) return;
  atlas_->SetPixel32(x, AtlasRow(y, slice), color);
}

void Texture2DArray::SetPixel(int x, int y, int slice, Color color) {
  SetPixel32(x, y, slice, ToColor32(color));
}

std::vector<Color32> Texture2DArray::GetPixels32(int slice) const {
  std::vector<Color32> out;
  out.reserve(static_cast<size_t>(Width()) * static_cast<size_t>(Height()));
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) out.push_back(GetPixel32(x, y, slice));
  return out;
}

void Texture2DArray::SetPixels32(std::span<const Color32> pixels, int slice) {
  if (slice < 0 || slice >= depth_)
    throw std::invalid_argument("Texture2DArray::SetPixels32: no slice " + std::to_string(slice) + " of " +
                                std::to_string(depth_));
  if (pixels.size() != static_cast<size_t>(Width()) * static_cast<size_t>(Height()))
    throw std::invalid_argument("Texture2DArray::SetPixels32: expected " + std::to_string(Width() * Height()) +
                                " pixels, got " + std::to_string(pixels.size()));
  size_t i = 0;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) atlas_->SetPixel32(x, AtlasRow(y, slice), pixels[i++]);
}

void Texture2DArray::Apply() {
  atlas_->Apply();
  // The atlas has a version of its own; this bumps the array's.
  Touch();
}

// With depth 4, slice 1 starts at (4 - 1 - 1) * 0.25 = 0.5 and is 0.25 high.
Rect Texture2DArray::SliceUVRect(int slice) const {
  const int s = std::clamp(slice, 0, depth_ - 1);
  const float band = 1.0f / static_cast<float>(depth_);
  return {0, static_cast<float>(depth_ - 1 - s) * band, 1, band};
}

std::shared_ptr<Texture2DArray> Texture2DArray::Decode(std::span<const uint8_t> bytes) {
  // The 24 bytes are the PNG signature (8), the first chunk's length and type (8) and the width
  // and height (8), so the fixed offsets read below stay inside the span.
  if (bytes.size() < kHeaderSize + 24 || std::memcmp(bytes.data(), kMagic, 4) != 0) return nullptr;
  if (ReadLE32(bytes.data() + 4) != kVersion) return nullptr;
  const int64_t width = ReadLE32(bytes.data() + 8), height = ReadLE32(bytes.data() + 12),
                depth = ReadLE32(bytes.data() + 16);
  if (!SizesInBounds(width, height, depth)) return nullptr;
  // The PNG's own header must state the atlas size before anything is inflated.
  const std::span<const uint8_t> png = bytes.subspan(kHeaderSize);
  if (std::memcmp(png.data(), kPngSignature, 8) != 0 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return nullptr;
  // PNG stores its integers big-endian, unlike the header before it.
  if (ReadBE32(png.data() + 16) != width || ReadBE32(png.data() + 20) != height * depth) return nullptr;
  auto image = Render::DecodeImage(png);
  if (!image || image->format != TextureFormat::RGBA32 || image->width != width || image->height != height * depth)
    return nullptr;
  auto array = Create(static_cast<int>(width), static_cast<int>(height), static_cast<int>(depth));
  auto& atlas = *array->atlas_;
  // The copy below relies on this match. Both sides hold their rows from the top, so no flip is
  // needed.
  if (image->pixels.size() != static_cast<size_t>(atlas.Stride()) * static_cast<size_t>(atlas.Height())) return nullptr;
  std::memcpy(atlas.MutableData(), image->pixels.data(), image->pixels.size());
  array->Apply();
  return array;
}

std::vector<uint8_t> Texture2DArray::Encode() const {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  WriteLE32(out, kVersion);
  WriteLE32(out, static_cast<uint32_t>(Width()));
  WriteLE32(out, static_cast<uint32_t>(Height()));
  WriteLE32(out, static_cast<uint32_t>(depth_));
  const std::vector<uint8_t> png = atlas_->EncodeToPNG();
  out.insert(out.end(), png.begin(), png.end());
  return out;
}

}  // namespace Engine
