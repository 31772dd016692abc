#include "services/social/screenshot_controller.h"

#include <algorithm>
#include <cmath>

#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/capture_raster.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "foundation/images/uri.h"

namespace Velmo::Sparvo {
namespace {

// The overlay's rows blended into the base's raw pixels (rows from the top in storage, counted
// from the bottom here), nearest neighbour at scale s: each channel becomes
// truncate(target + a x (source - target)) with a = source alpha / 255, computed in integers so
// that it is exact.
struct BlendRows {
  uint8_t* target;
  const uint8_t* source;
  int W, H, w, h, x0, y0, columns, rows;
  float s;

  template <int BaseBytes>
  void Run() const {
    // Locals: the byte writes below could alias the members and force them to be read again.
    const int n = columns, last = w - 1;
    const float scale = s;
    for (int r = 0; r < rows; ++r) {
      const int sourceRow = std::min(h - 1, static_cast<int>(std::floor(r / scale)));
      const uint8_t* sourceLine = source + static_cast<size_t>(h - 1 - sourceRow) * w * 4;
      uint8_t* targetLine = target + static_cast<size_t>(H - 1 - (y0 + r)) * W * BaseBytes + x0 * BaseBytes;
      if (scale == 1) {
        for (int c = 0; c < n; ++c) Blend<BaseBytes>(sourceLine + c * 4, targetLine + c * BaseBytes);
      } else {
        for (int c = 0; c < n; ++c)
          Blend<BaseBytes>(sourceLine + std::min(last, static_cast<int>(std::floor(c / scale))) * 4,
                           targetLine + c * BaseBytes);
      }
    }
  }

  template <int Channels>
  static void Blend(const uint8_t* from, uint8_t* to) {
    const int alpha = from[3];
    for (int k = 0; k < Channels; ++k) to[k] = static_cast<uint8_t>((to[k] * 255 + alpha * (from[k] - to[k])) / 255);
  }
};

// The one target of the running application's captures: a new one would be allocated and
// cleared whole, the screen's size, at every capture.
struct CaptureTargets final : Engine::Service {
  std::shared_ptr<Engine::RenderTexture> target;
};

Engine::RenderTexture& CaptureTarget(int width, int height) {
  std::shared_ptr<Engine::RenderTexture>& target = Engine::Application::Current().GetService<CaptureTargets>().target;
  if (!target)
    target = Engine::RenderTexture::Create(width, height);
  else if (target->Width() != width || target->Height() != height)
    target->Resize(width, height);
  return *target;
}

// Renders the camera for a capture of the area; the part of the area on the target is returned
// (empty when the area is off the camera's pixels, and then nothing is rendered).
Engine::Render::PixelRect RenderFor(Engine::Camera& camera, const Engine::Render::PixelRect& wanted,
                                    ScreenshotController::Rendered rendered, Engine::RenderTexture*& target) {
  const auto inside = Engine::Render::PixelRect::Intersect(wanted, {0, 0, camera.PixelWidth(), camera.PixelHeight()});
  if (inside.Empty()) return inside;
  const bool wasEnabled = camera.Enabled();
  camera.SetEnabled(true);
  target = &CaptureTarget(camera.PixelWidth(), camera.PixelHeight());
  if (rendered == ScreenshotController::Rendered::AreaOnly)
    camera.Render(*target, inside);
  else
    camera.Render(*target);
  camera.SetEnabled(wasEnabled);
  return inside;
}

// The bands a capture is drawn in at once: the caller's thread and three more.
constexpr int kCaptureBands = 4;

// Draws the camera's part `inside` with the engine's own rasteriser straight into `rgba` (the
// part's top row, `stride` bytes a row), the camera's target left alone. False, with nothing
// drawn, when the drawing reads a texture without CPU pixels (a render texture): the first time
// it is logged.
bool RasteriseFor(Engine::Camera& camera, const Engine::Render::PixelRect& inside, uint8_t* rgba, int stride) {
  if (!Engine::Render::Renderer::Get().HasDevice()) return false;
  const bool wasEnabled = camera.Enabled();
  camera.SetEnabled(true);
  Engine::Render::DrawList list;
  camera.Gather(list);
  camera.SetEnabled(wasEnabled);
  if (!Engine::Render::Drawable(list)) {
    static bool logged = false;
    if (!logged)
      Engine::Debug::LogWarning(
          "[ScreenshotController] A capture draws a render texture: captured through the rendering device");
    logged = true;
    return false;
  }
  const Engine::Color background = camera.BackgroundColor();
  const Engine::Color32 clear{Engine::ToByte(background.r), Engine::ToByte(background.g), Engine::ToByte(background.b),
                              Engine::ToByte(background.a)};
  Engine::Render::Rasterise(list, {rgba, stride, camera.PixelHeight(), inside}, clear, kCaptureBands);
  return true;
}

Engine::Render::PixelRect PixelsOf(Engine::Rect area) {
  return {static_cast<int>(area.x), static_cast<int>(area.y), std::max(0, static_cast<int>(area.width)),
          std::max(0, static_cast<int>(area.height))};
}

}  // namespace

std::shared_ptr<Engine::Texture2D> ScreenshotController::CaptureTexture2D(Engine::Camera& camera, Engine::Rect area,
                                                                         Rendered rendered) {
  const Engine::Render::PixelRect wanted = PixelsOf(area);
  auto picture = Engine::Texture2D::Create(wanted.width, wanted.height, Engine::TextureFormat::RGB24);
  // Only the part of the area on the screen is rendered and read; the rest stays black.
  Engine::RenderTexture* target = nullptr;
  const auto inside = RenderFor(camera, wanted, rendered, target);
  if (target)
    Engine::Render::Renderer::Get().ReadPixels(target, inside, *picture, inside.x - wanted.x, inside.y - wanted.y);
  picture->Apply();
  return picture;
}

Engine::Render::DecodedImage ScreenshotController::CapturePixels(Engine::Camera& camera, Engine::Rect area,
                                                               Rendered rendered) {
  const Engine::Render::PixelRect wanted = PixelsOf(area);
  // Transparent black where the area is off the camera: black in a JPEG, as in CaptureTexture2D.
  Engine::Render::DecodedImage image{wanted.width, wanted.height, Engine::TextureFormat::RGBA32,
                                     std::vector<uint8_t>(static_cast<size_t>(wanted.width) * wanted.height * 4)};
  const auto inside = Engine::Render::PixelRect::Intersect(wanted, {0, 0, camera.PixelWidth(), camera.PixelHeight()});
  if (inside.Empty()) return image;
  // Rows from the top: the inside part's top row is this many rows below the area's.
  const int row = (wanted.y + wanted.height) - (inside.y + inside.height);
  const int stride = wanted.width * 4;
  uint8_t* start = image.pixels.data() + static_cast<size_t>(row) * stride + (inside.x - wanted.x) * 4;
  if (RasteriseFor(camera, inside, start, stride)) return image;
  Engine::RenderTexture* target = nullptr;
  RenderFor(camera, wanted, rendered, target);
  if (target) Engine::Render::Renderer::Get().ReadPixels(target, inside, start, stride);
  return image;
}

std::vector<uint8_t> ScreenshotController::CaptureJPG(Engine::Camera& camera, Engine::Rect area, int quality,
                                                      Rendered rendered) {
  return CaptureTexture2D(camera, area, rendered)->EncodeToJPG(quality);
}

std::string ScreenshotController::CaptureJPGAndSaveToDisk(const std::string& filename, Engine::Camera& camera,
                                                          Engine::Rect area, int quality,
                                                          const std::vector<OverlaysData>& overlays) {
  if (!Engine::Files::IsSingleToken(filename))
    throw std::invalid_argument("[ScreenshotController] not a file name: " + filename);
  const std::string path = Engine::Paths::Join(Engine::Paths::TemporaryCache(), filename);
  auto picture = CaptureTexture2D(camera, area);
  for (const OverlaysData& overlay : overlays)
    if (overlay.texture)
      LayerOneTextureOverAnother(*picture, *overlay.texture, overlay.centerPosX, overlay.centerPosY,
                                 overlay.scaleFactor);
  const std::vector<uint8_t> bytes = picture->EncodeToJPG(quality);
  picture.reset();
  Engine::Files::WriteAtomic(path, bytes);
  return Uri::FromFilePath(path).AbsoluteUri();
}

Engine::Texture2D& ScreenshotController::LayerOneTextureOverAnother(Engine::Texture2D& base,
                                                                   const Engine::Texture2D& overlay, float xPos,
                                                                   float yPos, float scaleFactor) {
  const float s = scaleFactor == 0 ? 1.0f : scaleFactor;
  const int W = base.Width(), H = base.Height(), w = overlay.Width(), h = overlay.Height();
  const int sw = static_cast<int>(std::floor(w * s)), sh = static_cast<int>(std::floor(h * s));
  const int x0 = static_cast<int>(std::floor(W * xPos - sw / 2));
  const int y0 = static_cast<int>(std::floor(H * yPos - sh / 2));
  if (x0 < 0 || y0 < 0) {
    Engine::Debug::LogError(
        "The starting position of the overlay display is out of the screen. The overlay will not be displayed. You "
        "should maybe reduce the scale factor.");
    return base;
  }
  if (overlay.Format() != Engine::TextureFormat::RGBA32 || sw <= 0 || sh <= 0) return base;
  // Only what lies inside the picture is written.
  const int columns = std::min(sw, W - x0), rows = std::min(sh, H - y0);
  const int baseBytes = Engine::BytesPerPixel(base.Format());
  BlendRows blend{base.MutableData(), overlay.Data(), W, H, w, h, x0, y0, columns, rows, s};
  if (baseBytes == 4)
    blend.Run<4>();
  else
    blend.Run<3>();
  base.Apply();
  return base;
}

}  // namespace Velmo::Sparvo
