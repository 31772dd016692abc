/*
 * Draws artwork boards, gem sprites, backgrounds, banners and sample ads, each into a new Image
 * handed back to the caller, with no state kept between calls. Cut and slot outlines arrive
 * centred on the origin with y up; ToPixels turns them into pixel polygons with y down, Scaled
 * derives the smaller inner shapes, and FillPolygon paints them. Later shapes cover earlier ones,
 * so the order of the drawing calls matters.
 */
#include "tools/content_builder/pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/content_builder/cuts.h"

namespace ContentBuilder {

namespace {

// Moves the origin from the middle to the top left corner and flips y. With side 74 and pixels 74
// the factor is 1, so (0, 0) lands on (37, 37) and (-37, 37) on (0, 0).
std::vector<Point> ToPixels(const std::vector<Point>& outline, float side, int pixels) {
  std::vector<Point> out;
  out.reserve(outline.size());
  const float k = pixels / side;
  for (const Point& p : outline) out.push_back({(p.x + side / 2) * k, (side / 2 - p.y) * k});
  return out;
}

std::vector<Point> Scaled(const std::vector<Point>& outline, Point centre, float factor) {
  std::vector<Point> out;
  for (const Point& p : outline) out.push_back({centre.x + (p.x - centre.x) * factor, centre.y + (p.y - centre.y) * factor});
  return out;
}

// The board scaled into a square of the picture.
void Paste(Image& image, const Image& board, int x0, int y0, int size) {
  // Nearest-pixel sampling: x stays below size, so x * width / size stays below width. Blending
  // with the board's own alpha lets the background show through its transparent pixels.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = board.At(x * board.width / size, y * board.height / size);
      image.Blend(x0 + x, y0 + y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}, p[3] / 255.0f);
    }
}

}  // namespace

std::vector<Point> RoundedRect(float x, float y, float w, float h, float radius) {
  std::vector<Point> out;
  const Point centres[4] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius},
                            {x + radius, y + h - radius}, {x + radius, y + radius}};
  // Each corner is a quarter circle of nine points, 11.25 degrees apart, beginning at the top of
  // the top right corner. The straight sides come from joining one corner's last point to the next
  // one's first. A radius over half the shorter side would make the centres cross.
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= 8; ++i) {
      const float a = static_cast<float>((corner - 1) * M_PI / 2 + i * M_PI / 16);
      out.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
    }
  return out;
}

Image RenderBoard(const std::vector<SlotSpec>& slots, float side, const std::vector<Rgb>* colours, int pixels) {
  Image image(pixels, pixels);
  image.Fill(colours ? Rgb{0.1f, 0.1f, 0.12f} : Rgb{0.96f, 0.96f, 0.95f});
  // The colours run parallel to the slots, so there must be at least one for each slot.
  for (size_t i = 0; i < slots.size(); ++i) {
    const SlotSpec& slot = slots[i];
    const auto outline = ToPixels(SlotOutline(slot.e, slot.t, slot.s, slot.p), side, pixels);
    // The same mapping as ToPixels, applied to the slot's position, so the inner shape shrinks
    // about the slot and leaves a rim of the outer one.
    const Point centre = {(slot.p.x + side / 2) * pixels / side, (side / 2 - slot.p.y) * pixels / side};
    if (colours) {
      const Rgb c = (*colours)[i];
      image.FillPolygon(outline, Mix(c, {0, 0, 0}, 0.25f));
      image.FillPolygon(Scaled(outline, centre, 0.7f), c);
    } else {
      image.FillPolygon(outline, {0.80f, 0.80f, 0.82f});
      image.FillPolygon(Scaled(outline, centre, 0.75f), {0.90f, 0.90f, 0.91f});
    }
  }
  return image;
}

Image ShadowSprite(int cut) {
  Image image(74, 74);
  const auto outline = ToPixels(CutOutline(cut), 74, 74);
  image.FillPolygon(outline, {0, 0, 0}, 0.35f);
  return image;
}

Image EmbossSprite(int cut, int step, bool variant) {
  Image image(74, 74);
  const auto outline = ToPixels(CutOutline(cut), 74, 74);
  const Point centre = {37, 37};
  // A step is 30 degrees. The inner face moves 3 pixels against the light vector: step 0 gives (3,
  // 0) and shifts the face left, step 3 gives (0, 3) and shifts it up, which leaves the wider rim
  // on the side the vector points to.
  const float a = -static_cast<float>(step) * 3.14159265f / 6;
  const Point light = {std::cos(a) * 3, -std::sin(a) * 3};
  image.FillPolygon(outline, {0.55f, 0.55f, 0.58f}, 0.9f);
  std::vector<Point> inner;
  for (const Point& p : Scaled(outline, centre, 0.82f)) inner.push_back({p.x - light.x, p.y - light.y});
  image.FillPolygon(inner, variant ? Rgb{0.75f, 0.75f, 0.78f} : Rgb{0.86f, 0.86f, 0.88f}, 0.95f);
  return image;
}

Image HighlightSprite(int cut) {
  const auto outline = ToPixels(CutOutline(cut), 74, 74);
  Image outer(74, 74), inner(74, 74);
  outer.FillPolygon(outline, {1, 1, 1});
  inner.FillPolygon(Scaled(outline, {37, 37}, 0.78f), {1, 1, 1});
  // A bright rim and a faint inside: the overlay's colour tints it.
  Image image(74, 74);
  // Full alpha where only the outer mask is set, 1 - 0.72 = 0.28 where both are.
  for (int y = 0; y < 74; ++y)
    for (int x = 0; x < 74; ++x) {
      const float alpha = outer.At(x, y)[3] / 255.0f * (1 - 0.72f * inner.At(x, y)[3] / 255.0f);
      image.Blend(x, y, {1, 1, 1}, alpha);
    }
  return image;
}

Image SparklePicture() {
  Image image(32, 32);
  std::vector<Point> star;
  for (int i = 0; i < 8; ++i) {
    // Even points reach 15 pixels along the axes, odd ones 4 along the diagonals: four rays that
    // fit the 32-pixel picture.
    const float a = i * 3.14159265f / 4, r = i % 2 ? 4.0f : 15.0f;
    star.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
  }
  image.FillPolygon(star, {1, 1, 1});
  return image;
}

Image BackgroundPatternPicture() {
  constexpr int kSize = 96;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // A diamond in the middle of the tile and quarter diamonds in its corners.
      const float cx = std::abs(x + 0.5f - kSize / 2.0f), cy = std::abs(y + 0.5f - kSize / 2.0f);
      // Both values are |x| + |y| distances, negative inside a diamond. Pixel (47, 47) gives 0.5 +
      // 0.5 - 14 = -13 and full ink; (0, 47) gets none. The tile mirrors about its middle, so the
      // corner quarters of neighbouring tiles join up.
      const float centre = (cx + cy) - 14;
      const float corner = (kSize / 2.0f - cx) + (kSize / 2.0f - cy) - 8;
      const float ink = std::clamp(0.5f - std::min(centre, corner), 0.0f, 1.0f);
      const Rgb colour = Mix({252 / 255.0f, 246 / 255.0f, 240 / 255.0f}, {244 / 255.0f, 226 / 255.0f, 232 / 255.0f}, ink);
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(std::lround(colour.r * 255));
      p[1] = static_cast<uint8_t>(std::lround(colour.g * 255));
      p[2] = static_cast<uint8_t>(std::lround(colour.b * 255));
      p[3] = 255;
    }
  return image;
}

Image BackgroundNightPicture() {
  Image image(64, 128);
  image.VerticalGradient({16 / 255.0f, 14 / 255.0f, 30 / 255.0f}, {44 / 255.0f, 30 / 255.0f, 58 / 255.0f});
  return image;
}

Image BannerPicture(Rgb colour, const std::vector<Image>& pictures) {
  Image image(640, 320);
  image.VerticalGradient(Mix(colour, {1, 1, 1}, 0.3f), Mix(colour, {0, 0, 0}, 0.2f));
  // Pictures start at x 40, 240 and 440; a fourth would start at 640, past the right edge. An
  // empty list leaves the plain gradient.
  const int count = static_cast<int>(std::min<size_t>(pictures.size(), 3));
  for (int i = 0; i < count; ++i) {
    const Image& picture = pictures[static_cast<size_t>(i)];
    const int size = 200, x0 = 40 + i * 200, y0 = 60;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const uint8_t* p = picture.At(x * picture.width / size, y * picture.height / size);
        image.Blend(x0 + x, y0 + y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}, p[3] / 255.0f);
      }
  }
  return image;
}

Image AdVideoPicture(const Image& board) {
  Image image(720, 1280);
  image.VerticalGradient({0.36f, 0.18f, 0.62f}, {0.93f, 0.32f, 0.55f});
  image.FillPolygon(RoundedRect(60, 250, 600, 600, 36), {1, 1, 1}, 0.92f);
  Paste(image, board, 90, 280, 540);
  // Two lines of "text" and a call-to-action button.
  image.FillPolygon(RoundedRect(140, 920, 440, 34, 17), {1, 1, 1}, 0.85f);
  image.FillPolygon(RoundedRect(200, 980, 320, 26, 13), {1, 1, 1}, 0.6f);
  image.FillPolygon(RoundedRect(170, 1070, 380, 96, 48), {0.18f, 0.80f, 0.44f});
  // The play triangle's tip is at y 1118, the middle of the button (1070 + 48).
  image.FillPolygon({{335, 1094}, {335, 1142}, {377, 1118}}, {1, 1, 1});
  return image;
}

Image AdBannerPicture(const Image& board) {
  Image image(320, 50);
  image.VerticalGradient({1.0f, 0.97f, 0.90f}, {0.98f, 0.88f, 0.74f});
  image.FillPolygon(RoundedRect(5, 5, 40, 40, 6), {1, 1, 1});
  Paste(image, board, 7, 7, 36);
  image.FillPolygon(RoundedRect(56, 12, 150, 10, 5), {0.35f, 0.25f, 0.30f}, 0.8f);
  image.FillPolygon(RoundedRect(56, 29, 110, 8, 4), {0.35f, 0.25f, 0.30f}, 0.45f);
  image.FillPolygon(RoundedRect(232, 11, 80, 28, 14), {0.98f, 0.45f, 0.16f});
  image.FillPolygon({{265, 17}, {265, 33}, {279, 25}}, {1, 1, 1});
  return image;
}

}  // namespace ContentBuilder
