/*
 * Keeps picture pixels in memory and records which part still has to reach the GPU. Texture holds
 * the size and a GPU handle that is dropped on resizing; Texture2D adds a byte buffer stored top
 * row first, while its pixel methods count rows from the bottom. Setting pixels changes the buffer
 * alone, so Apply or ApplyRegion must follow to mark the pending rectangle. RenderTexture adds no
 * pixel buffer here.
 */
#include "engine/render/texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/render/image_codec.h"

namespace Engine {
namespace {

// Runs in the constructor's initializers too, so a texture with a zero or negative size cannot
// come into being.
int CheckedSize(int v, const char* what) {
  if (v <= 0) throw std::invalid_argument(std::string("Texture ") + what + " must be positive");
  return v;
}

}  // namespace

int BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGBA32 ? 4 : 3; }

Texture::Texture(int width, int height) : width_(CheckedSize(width, "width")), height_(CheckedSize(height, "height")) {}

Texture::~Texture() { ReleaseGpu(); }

void Texture::SetSize(int width, int height) {
  width_ = CheckedSize(width, "width");
  height_ = CheckedSize(height, "height");
  ReleaseGpu();
  Touch();
}

void Texture::ReleaseGpu() const {
  // SDL frees a renderer's textures along with the renderer, so once the device has gone the
  // handle dangles and must not be destroyed again.
  if (gpu_.texture && !gpu_.device.expired()) SDL_DestroyTexture(gpu_.texture);
  gpu_ = {};
}

// ---- Texture2D

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture(width, height), format_(format) {
  Reinitialize(width, height, format);
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format) {
  return std::make_shared<Texture2D>(width, height, format);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
  // Comes first because it throws on a bad size, before the buffer length is computed from it.
  SetSize(width, height);
  format_ = format;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format), 0);
  pending_ = {0, 0, width, height};
}

// Flips the row: in a texture 4 high, y = 0 is stored row 3. Nothing is checked here; callers
// clamp or reject coordinates first.
uint8_t* Texture2D::PixelAt(int x, int yFromBottom) {
  const int row = Height() - 1 - yFromBottom;
  return pixels_.data() + (static_cast<size_t>(row) * Width() + x) * BytesPerPixel(format_);
}

const uint8_t* Texture2D::PixelAt(int x, int yFromBottom) const {
  return const_cast<Texture2D*>(this)->PixelAt(x, yFromBottom);
}

// Reads outside the picture return the nearest edge pixel, whereas SetPixel32 ignores writes
// there. A format without alpha reads as opaque.
Color32 Texture2D::GetPixel32(int x, int y) const {
  const uint8_t* p = PixelAt(std::clamp(x, 0, Width() - 1), std::clamp(y, 0, Height() - 1));
  return {p[0], p[1], p[2], format_ == TextureFormat::RGBA32 ? p[3] : uint8_t{255}};
}

Color Texture2D::GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  uint8_t* p = PixelAt(x, y);
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  if (format_ == TextureFormat::RGBA32) p[3] = color.a;
}

void Texture2D::SetPixel(int x, int y, Color color) {
  SetPixel32(x, y, ToColor32(color));
}

// Left to right, bottom row first, the order SetPixels32 expects.
std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out;
  out.reserve(static_cast<size_t>(Width()) * Height());
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) out.push_back(GetPixel32(x, y));
  return out;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  // Checked before the first write, so a wrong count leaves the picture unchanged.
  if (pixels.size() != static_cast<size_t>(Width()) * Height())
    throw std::invalid_argument("SetPixels32: expected " + std::to_string(Width() * Height()) + " pixels, got " +
                                std::to_string(pixels.size()));
  size_t i = 0;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) SetPixel32(x, y, pixels[i++]);
}

void Texture2D::Fill(Color32 color) {
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) SetPixel32(x, y, color);
}

void Texture2D::Apply() {
  pending_ = {0, 0, Width(), Height()};
  Touch();
}

void Texture2D::ApplyRegion(int x, int y, int width, int height) {
  const int x0 = std::max(0, x), x1 = std::min(Width(), x + width);
  // The pending rectangle counts rows from the top. In a texture 100 high, y = 10 with height 20
  // becomes rows 70 up to, not including, 90.
  const int top0 = std::max(0, Height() - (y + height)), top1 = std::min(Height(), Height() - y);
  // A region wholly outside changes nothing and does not call Touch.
  if (x1 <= x0 || top1 <= top0) return;
  if (pending_.Empty()) {
    pending_ = {x0, top0, x1 - x0, top1 - top0};
  } else {
    // The far edges are taken before x and y move, since they depend on the old values. The result
    // encloses both regions and whatever lies between them: 0 to 10 joined with 20 to 30 gives 0
    // to 30.
    const int px1 = std::max(pending_.x + pending_.width, x1), py1 = std::max(pending_.y + pending_.height, top1);
    pending_.x = std::min(pending_.x, x0);
    pending_.y = std::min(pending_.y, top0);
    pending_.width = px1 - pending_.x;
    pending_.height = py1 - pending_.y;
  }
  Touch();
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
  auto image = Render::DecodeImage(bytes);
  // Bytes that cannot be decoded leave the texture as it was.
  if (!image) return false;
  LoadImage(std::move(*image));
  return true;
}

void Texture2D::LoadImage(Render::DecodedImage image) {
  // Size and format follow the image, whatever they were before. SetSize also drops the GPU copy
  // and calls Touch, so just the pending rectangle remains to be set.
  SetSize(image.width, image.height);
  format_ = image.format;
  pixels_ = std::move(image.pixels);
  pending_ = {0, 0, Width(), Height()};
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return Render::EncodePng(Width(), Height(), format_, Data()); }

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
  return Render::EncodeJpeg(Width(), Height(), format_, Data(), quality);
}

// ---- RenderTexture

RenderTexture::RenderTexture(int width, int height) : Texture(width, height) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
  return std::make_shared<RenderTexture>(width, height);
}

// The GPU texture goes with the old size, so what was drawn into it is lost.
void RenderTexture::Resize(int width, int height) { SetSize(width, height); }

}  // namespace Engine
