#include "tools/content_builder/pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/content_builder/cuts.h"

namespace ContentBuilder {

namespace {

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

}  // namespace

Image RenderBoard(const std::vector<SlotSpec>& slots, float side, const std::vector<Rgb>* colours, int pixels) {
  Image image(pixels, pixels);
  image.Fill(colours ? Rgb{0.1f, 0.1f, 0.12f} : Rgb{0.96f, 0.96f, 0.95f});
  for (size_t i = 0; i < slots.size(); ++i) {
    const SlotSpec& slot = slots[i];
    const auto outline = ToPixels(SlotOutline(slot.e, slot.t, slot.s, slot.p), side, pixels);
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
  const float a = -static_cast<float>(step) * 3.14159265f / 6;
  const Point light = {std::cos(a) * 3, -std::sin(a) * 3};
  image.FillPolygon(outline, {0.55f, 0.55f, 0.58f}, 0.9f);
  std::vector<Point> inner;
  for (const Point& p : Scaled(outline, centre, 0.82f)) inner.push_back({p.x - light.x, p.y - light.y});
  image.FillPolygon(inner, variant ? Rgb{0.75f, 0.75f, 0.78f} : Rgb{0.86f, 0.86f, 0.88f}, 0.95f);
  return image;
}

Image SparklePicture() {
  Image image(32, 32);
  std::vector<Point> star;
  for (int i = 0; i < 8; ++i) {
    const float a = i * 3.14159265f / 4, r = i % 2 ? 4.0f : 15.0f;
    star.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
  }
  image.FillPolygon(star, {1, 1, 1});
  return image;
}

Image BannerPicture(Rgb colour, const std::vector<Image>& pictures) {
  Image image(640, 320);
  image.VerticalGradient(Mix(colour, {1, 1, 1}, 0.3f), Mix(colour, {0, 0, 0}, 0.2f));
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

}  // namespace ContentBuilder
