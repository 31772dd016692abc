#include "services/social/screenshot_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace Velmo::Sparvo {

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
  const int channels = std::min(baseBytes, 4);
  uint8_t* target = base.MutableData();
  const uint8_t* source = overlay.Data();
  for (int r = 0; r < rows; ++r) {
    const int sourceRow = std::min(h - 1, static_cast<int>(std::floor(r / s)));
    const uint8_t* sourceLine = source + static_cast<size_t>(h - 1 - sourceRow) * w * 4;
    uint8_t* targetLine = target + static_cast<size_t>(H - 1 - (y0 + r)) * W * baseBytes;
    for (int c = 0; c < columns; ++c) {
      const int sourceColumn = std::min(w - 1, static_cast<int>(std::floor(c / s)));
      const uint8_t* from = sourceLine + sourceColumn * 4;
      uint8_t* to = targetLine + (x0 + c) * baseBytes;
      const float a = from[3] / 255.0f;
      for (int k = 0; k < channels; ++k) to[k] = static_cast<uint8_t>(to[k] + a * (from[k] - to[k]));
    }
  }
  base.Apply();
  return base;
}

}  // namespace Velmo::Sparvo
