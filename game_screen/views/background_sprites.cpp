/*
 * Computes two opaque background pictures pixel by pixel and offers them by name. Register gives
 * the registry the painter functions, not finished sprites. Each painter fills a texture and
 * passes it to ToSprite, which wraps the full texture as a sprite.
 */
#include "game_screen/views/background_sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "ui/controllers/packaged_sprites.h"

namespace Velmo::Sparvo::BackgroundSprites {

namespace {

// Call it after the last SetPixel32, since Apply is what makes the written pixels take effect.
std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture2D>& texture) {
  texture->Apply();
  const auto w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  return Engine::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, 100);
}

uint8_t Mix(int a, int b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0f, 1.0f))); }

std::shared_ptr<Engine::Sprite> Pattern() {
  constexpr int size = 96;
  auto texture = Engine::Texture2D::Create(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // A diamond in the middle of the tile and quarter diamonds in its corners.
      const float cx = std::abs(x + 0.5f - size / 2.0f), cy = std::abs(y + 0.5f - size / 2.0f);
      // Distances are negative inside a diamond: the middle one reaches 14 from the tile's centre,
      // the corner ones 8 from each corner, so four adjoining tiles complete a diamond.
      const float centre = (cx + cy) - 14;
      const float corner = (size / 2.0f - cx) + (size / 2.0f - cy) - 8;
      const float d = std::min(centre, corner);
      // Ink fades from 1 to 0 across one unit around the edge, which smooths it.
      const float ink = std::clamp(0.5f - d, 0.0f, 1.0f);
      texture->SetPixel32(x, y, {Mix(252, 244, ink), Mix(246, 226, ink), Mix(240, 232, ink), 255});
    }
  return ToSprite(texture);
}

std::shared_ptr<Engine::Sprite> Night() {
  constexpr int width = 64, height = 128;
  auto texture = Engine::Texture2D::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Dividing by height - 1 lets row 127 reach exactly 1, the lighter end.
      const float t = static_cast<float>(y) / (height - 1);
      texture->SetPixel32(x, y, {Mix(16, 44, t), Mix(14, 30, t), Mix(30, 58, t), 255});
    }
  return ToSprite(texture);
}

}  // namespace

void Register() {
  // The static's initializer runs once, so repeated calls register nothing again.
  static const bool registered = [] {
    UI::PackagedSprites::Register("GameBackgroundPattern", &Pattern);
    UI::PackagedSprites::Register("GameBackgroundNight", &Night);
    return true;
  }();
  (void)registered;
}

}  // namespace Velmo::Sparvo::BackgroundSprites
