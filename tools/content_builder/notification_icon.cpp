#include "tools/content_builder/notification_icon.h"

#include <cmath>
#include <numbers>

namespace ContentBuilder {
namespace {

constexpr int kSide = 96;
constexpr int kSamples = 4;  // per axis, for smooth edges
constexpr float kPi = std::numbers::pi_v<float>;

// Whether a point, in units of the icon's half side from its centre, is inside the figure.
bool Inside(float x, float y) {
  const float r = std::hypot(x, y);
  if (r < 0.16f || (r > 0.22f && r < 0.27f)) return true;
  const float eighth = kPi / 4;
  const float angle = std::atan2(y, x);
  if (r > 0.32f && r < 0.74f) {
    // The angle to the nearest petal's axis, against the petal's half angle at that radius.
    const float halfAngle = 0.3f * std::sin(kPi * (r - 0.32f) / 0.42f);
    if (std::abs(std::remainder(angle, eighth)) < halfAngle) return true;
  }
  const float between = std::round((angle - eighth / 2) / eighth) * eighth + eighth / 2;
  return std::hypot(x - 0.86f * std::cos(between), y - 0.86f * std::sin(between)) < 0.08f;
}

}  // namespace

Image NotificationIconPicture() {
  Image image(kSide, kSide);
  const float half = kSide / 2.0f;
  for (int py = 0; py < kSide; ++py)
    for (int px = 0; px < kSide; ++px) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = (px + (sx + 0.5f) / kSamples - half) / half;
          const float y = (py + (sy + 0.5f) / kSamples - half) / half;
          if (Inside(x, y)) ++covered;
        }
      uint8_t* pixel = image.At(px, py);
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<uint8_t>(std::lround(255.0f * covered / (kSamples * kSamples)));
    }
  return image;
}

}  // namespace ContentBuilder
