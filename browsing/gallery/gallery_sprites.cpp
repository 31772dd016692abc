/*
 * Paints the gallery tab's two icons from signed distances in pixels, negative inside a shape and
 * positive outside. Register combines the frame and the picture with min to join and max to
 * intersect, and Load registers first so that the names can be found.
 */
#include "browsing/gallery/gallery_sprites.h"

#include <algorithm>
#include <cmath>

#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"

namespace Velmo::Sparvo::GallerySprites {
namespace {

using Engine::Vector2;

constexpr int kSize = 96;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The frame: a rounded rectangle in the middle (pixels from the bottom-left).
float Frame(Vector2 p) {
  // Half extents of 30 and 24 plus a corner radius of 8 span 10 to 86 across and 16 to 80 up. The
  // centre gives -24 - 8 = -32.
  const float qx = std::abs(p.x - 48) - 30, qy = std::abs(p.y - 48) - 24;
  return Length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - 8;
}

// A mountain on the frame's lower edge and a sun above its right side.
float Picture(Vector2 p) {
  const Vector2 a{24, 28}, b{46, 58}, c{68, 28};
  float mountain = a.y - p.y;  // below the base is outside
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}}) {
    const Vector2 edge = to - from;
    // The edges run left to right over the peak, so the left-hand normal points out of the
    // mountain.
    const Vector2 outward = Vector2{-edge.y, edge.x} * (1 / Length(edge));
    mountain = std::max(mountain, (p.x - from.x) * outward.x + (p.y - from.y) * outward.y);
  }
  const float sun = Length(p - Vector2{64, 60}) - 7;
  return std::min(mountain, sun);
}

}  // namespace

void Register() {
  static const bool registered = [] {
    UI::PackagedSprites::Register("gallery_icon_on@3x", [] {
      // Negating the distance cuts the picture out, grown by 1.5 pixels.
      return Components::ComponentSprites::Paint(kSize, kSize,
                                                 [](Vector2 p) { return std::max(Frame(p), -(Picture(p) - 1.5f)); });
    });
    UI::PackagedSprites::Register("gallery_icon_off@3x", [] {
      return Components::ComponentSprites::Paint(kSize, kSize, [](Vector2 p) {
        // The first term is a band 5 pixels wide just inside the frame's edge; adding 2 shrinks
        // the picture by 2 pixels.
        return std::min(std::abs(Frame(p) + 2.5f) - 2.5f, Picture(p) + 2);
      });
    });
    return true;
  }();
  (void)registered;
}

std::shared_ptr<Engine::Sprite> Load(const std::string& name) {
  Register();
  return UI::PackagedSprites::Load(name);
}

}  // namespace Velmo::Sparvo::GallerySprites
