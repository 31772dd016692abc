#pragma once
// Texture2DArray: `depth` slices of width x height RGBA32 pixels. The back-end draws 2D
// textures only, so the slices live stacked in one atlas Texture2D of width x (height * depth)
// that drawing uses: slice 0 is the top band of the atlas, slice depth - 1 the bottom one.
// SliceUVRect gives where a slice lies in the atlas' texture coordinates.
//
// Within a slice, pixels count from its bottom-left corner, as in Texture2D. Writes show on
// screen after Apply(). The atlas' filter mode is the one drawing uses.
//
// File format (Encode/Decode), all integers little-endian:
//
//   offset  size  value
//   0       4     "VTXA"
//   4       4     format version, 1
//   8       4     width (slice), 1..kMaxSide
//   12      4     height (slice), 1..kMaxSide
//   16      4     depth, 1..kMaxDepth; width * height * depth at most kMaxPixels
//   20      ...   a PNG of the atlas: width x (height * depth), slice 0 at the top
//
// Decode gives null on anything else (short, wrong magic or version, sizes out of bounds,
// a PNG whose size is not the atlas'), and checks the PNG's stated size before decoding it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Engine {

class Texture2DArray final : public Texture {
 public:
  static constexpr int kMaxSide = 4096;
  static constexpr int kMaxDepth = 256;
  static constexpr int64_t kMaxPixels = int64_t{1} << 24;  // 64 MB of pixels

  // Every pixel transparent black. Throws std::invalid_argument for sizes out of the bounds
  // above.
  Texture2DArray(int width, int height, int depth);
  static std::shared_ptr<Texture2DArray> Create(int width, int height, int depth);

  int Depth() const { return depth_; }
  bool IsRenderTarget() const override { return false; }

  // Out-of-range coordinates or slices are clamped on read and ignored on write.
  Color32 GetPixel32(int x, int y, int slice) const;
  Color GetPixel(int x, int y, int slice) const;
  void SetPixel32(int x, int y, int slice, Color32 color);
  void SetPixel(int x, int y, int slice, Color color);
  // A slice's pixels, row by row from its bottom row.
  std::vector<Color32> GetPixels32(int slice) const;
  // Throws std::invalid_argument when the count is not width * height or the slice is out of
  // range.
  void SetPixels32(std::span<const Color32> pixels, int slice);

  // Sends the pixels to the rendering device before the atlas is next drawn.
  void Apply();

  // The texture drawing uses; never null.
  const std::shared_ptr<Texture2D>& Atlas() const { return atlas_; }
  // Where a slice lies in the atlas, in texture coordinates (clamped to the slices).
  Rect SliceUVRect(int slice) const;

  static std::shared_ptr<Texture2DArray> Decode(std::span<const uint8_t> bytes);
  std::vector<uint8_t> Encode() const;

 private:
  int AtlasRow(int y, int slice) const;

  int depth_;
  std::shared_ptr<Texture2D> atlas_;
};

}  // namespace Engine
