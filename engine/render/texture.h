#pragma once
// Textures: images the renderer can draw. Texture2D keeps its pixels on the CPU (always
// readable); RenderTexture lives on the rendering device only and is drawn into.
//
// Pixel coordinates and rows count from the bottom-left corner, as texture coordinates do
// (uv (0, 0) is the bottom-left texel). Textures are owned through std::shared_ptr; a
// Ref<Texture> reads as null once the last owner lets go.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

struct SDL_Texture;

namespace Engine::Render {
struct DecodedImage;
}

namespace Engine {

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear };
// Texture coordinates are clamped to the edge; repeated patterns are drawn as several quads.
enum class TextureWrapMode { Clamp };

int BytesPerPixel(TextureFormat format);

namespace Render {
class RenderDevice;
// The device-side copy of a texture; managed by the render device.
struct GpuTexture {
  SDL_Texture* texture = nullptr;
  std::weak_ptr<void> device;  // expires with the device that made the texture
  long long uploadedVersion = -1;
  int width = 0, height = 0;
};
}  // namespace Render

class Texture : public Object {
 public:
  ~Texture() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Vector2 TexelSize() const { return {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)}; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  FilterMode GetFilterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

  virtual bool IsRenderTarget() const = 0;

  // Back-end side.
  Render::GpuTexture& Gpu() const { return gpu_; }
  // Bumped whenever the device copy must be refreshed.
  long long Version() const { return version_; }

 protected:
  Texture(int width, int height);
  void SetSize(int width, int height);
  void Touch() { ++version_; }
  void ReleaseGpu() const;

 private:
  int width_ = 0, height_ = 0;
  std::string name_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
  long long version_ = 0;
  mutable Render::GpuTexture gpu_;
};

class Texture2D final : public Texture {
 public:
  // A texture of the given size, every pixel transparent black (opaque black in RGB24).
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32);

  bool IsRenderTarget() const override { return false; }
  TextureFormat Format() const { return format_; }

  // Pixels, with (0, 0) the bottom-left one. Out-of-range coordinates are clamped on read
  // and ignored on write. Writes show on screen after Apply().
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const;
  void SetPixel32(int x, int y, Color32 color);
  void SetPixel(int x, int y, Color color);
  // Every pixel, row by row from the bottom row.
  std::vector<Color32> GetPixels32() const;
  // Throws std::invalid_argument when the count is not width * height.
  void SetPixels32(std::span<const Color32> pixels);
  void Fill(Color32 color);

  // Changes size and format; the pixels are cleared.
  void Reinitialize(int width, int height, TextureFormat format);
  void Reinitialize(int width, int height) { Reinitialize(width, height, format_); }

  // Sends the pixels to the rendering device before the texture is next drawn.
  void Apply();
  // Sends only a region (x, y from the bottom-left); cheaper for glyph atlases.
  void ApplyRegion(int x, int y, int width, int height);

  // Replaces size, format and pixels with a decoded PNG (RGBA32) or JPEG (RGB24). On bytes
  // that are no image it returns false and leaves the texture unchanged.
  bool LoadImage(std::span<const uint8_t> bytes);
  // The same with a picture decoded already (on another thread, say).
  void LoadImage(Render::DecodedImage image);
  std::vector<uint8_t> EncodeToPNG() const;
  // Quality 1..100 (clamped).
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

  // Storage: rows from the TOP, as image files and the device lay them out; tightly packed.
  const uint8_t* Data() const { return pixels_.data(); }
  uint8_t* MutableData() { return pixels_.data(); }
  int Stride() const { return Width() * BytesPerPixel(format_); }
  // The region Apply() asked to send, in storage rows (from the top); empty when clean.
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
  };
  const Region& PendingRegion() const { return pending_; }
  void ClearPendingRegion() const { pending_ = {}; }

 private:
  uint8_t* PixelAt(int x, int yFromBottom);
  const uint8_t* PixelAt(int x, int yFromBottom) const;

  TextureFormat format_;
  std::vector<uint8_t> pixels_;
  mutable Region pending_;
};

// A texture the renderer draws into (a render target). Its contents live on the device; read
// them back with Render::Renderer::ReadPixels.
class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height);
  static std::shared_ptr<RenderTexture> Create(int width, int height);
  bool IsRenderTarget() const override { return true; }
  // Drops the device copy (its contents) and takes the new size.
  void Resize(int width, int height);
};

}  // namespace Engine
