#include "tools/puppet_builder/parts.h"

#include <cmath>
#include <numbers>

namespace PuppetBuilder {

using ContentBuilder::Mix;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
const Rgb kWhite{1, 1, 1};
Rgb Darker(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

std::vector<Point> Arc(float cx, float cy, float rx, float ry, float from, float to, int steps = 24) {
  std::vector<Point> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}
}  // namespace

Look VareLook() {
  return {HeadKind::Vare, HatKind::Party, Hex(0x3CBFAE), Hex(0xC4F1E6), Hex(0xFFD6B0), Hex(0xE8743B), Hex(0x3B2A4A), true};
}
Look VureLook() {
  return {HeadKind::Vure, HatKind::None, Hex(0xA58BEA), Hex(0xE4DAFF), Hex(0xFFDCC0), Hex(0xF06FA0), Hex(0x3B2A4A), false};
}
Look ZodLook() {
  return {HeadKind::Zod, HatKind::Wizard, Hex(0x5B3FA6), Hex(0x8D74D6), Hex(0xFFE0C2), Hex(0xF4F4F8), Hex(0x2A2142), false};
}
Look CatLook() {
  return {HeadKind::Cat, HatKind::None, Hex(0xF5A142), Hex(0xFFE2B8), Hex(0xF5A142), Hex(0xD9782A), Hex(0x4A2C1E), false};
}

Image Feet(const Look& look) {
  Image image(150, 48);
  const Rgb shoe = Darker(look.body, 0.7f);
  Inked(image, Ellipse(42, 26, 34, 18), shoe, look.ink);
  Inked(image, Ellipse(108, 26, 34, 18), shoe, look.ink);
  image.FillPolygon(Ellipse(34, 20, 12, 5), Mix(shoe, kWhite, 0.4f), 0.8f);
  image.FillPolygon(Ellipse(100, 20, 12, 5), Mix(shoe, kWhite, 0.4f), 0.8f);
  return image;
}

Image Body(const Look& look) {
  Image image(190, 168);
  if (look.head == HeadKind::Zod) {
    // A robe widening to the feet.
    Inked(image, {{60, 8}, {130, 8}, {178, 156}, {12, 156}}, look.body, look.ink);
    for (int i = 0; i < 3; ++i)
      image.FillPolygon(Star(60.0f + 36 * i, 70.0f + 28 * (i % 2), 10, 4.5f), Hex(0xFFD166));
    return image;
  }
  Inked(image, Ellipse(95, 88, 82, 76), look.body, look.ink);
  image.FillPolygon(Ellipse(95, 100, 52, 52), look.belly);
  image.FillPolygon(Ellipse(70, 60, 16, 9), kWhite, 0.35f);
  if (look.head == HeadKind::Cat)
    for (int i = 0; i < 3; ++i) Stroke(image, {{30.0f + 4 * i, 60.0f + 22 * i}, {50.0f + 4 * i, 66.0f + 22 * i}}, 6, look.hair);
  return image;
}

Image Arm(const Look& look) {
  Image image(60, 110);
  Inked(image, RoundedBox(12, 6, 36, 80, 18), look.body, look.ink);
  Inked(image, Ellipse(30, 90, 17, 15), look.head == HeadKind::Cat ? look.belly : look.skin, look.ink);
  return image;
}

Image Head(const Look& look) {
  Image image(240, 216);
  const float cx = 120, cy = 120;
  if (look.head == HeadKind::Cat) {
    Inked(image, {{34, 90}, {52, 8}, {100, 52}}, look.skin, look.ink);
    Inked(image, {{206, 90}, {188, 8}, {140, 52}}, look.skin, look.ink);
    image.FillPolygon({{50, 70}, {56, 26}, {84, 52}}, Hex(0xFFB3B8));
    image.FillPolygon({{190, 70}, {184, 26}, {156, 52}}, Hex(0xFFB3B8));
  }
  if (look.head == HeadKind::Vure) {
    Inked(image, Ellipse(cx, 36, 34, 30), look.hair, look.ink);  // the bun
  }
  Inked(image, Ellipse(cx, cy, 104, 92), look.skin, look.ink);
  switch (look.head) {
    case HeadKind::Vare:  // a tuft of hair
      Inked(image, {{92, 40}, {110, 2}, {122, 34}, {146, 6}, {150, 44}}, look.hair, look.ink, 3);
      break;
    case HeadKind::Vure:  // a fringe
      image.FillPolygon(Arc(cx, cy - 8, 100, 78, kPi * 1.05f, kPi * 1.95f), look.hair);
      image.FillPolygon({{24, 112}, {40, 60}, {70, 92}, {100, 58}, {140, 90}, {176, 56}, {206, 100}, {216, 112}}, look.hair);
      break;
    case HeadKind::Zod:  // a beard
      Inked(image, {{48, 150}, {192, 150}, {170, 200}, {120, 214}, {70, 200}}, look.hair, look.ink, 3);
      break;
    case HeadKind::Cat:
      for (int i = 0; i < 3; ++i) Stroke(image, {{104.0f + 16 * i, 34}, {108.0f + 16 * i, 56}}, 7, look.hair);
      for (int side : {-1, 1})
        for (int i = 0; i < 2; ++i)
          Stroke(image, {{cx + side * 58.0f, 150.0f + 10 * i}, {cx + side * 104.0f, 144.0f + 18 * i}}, 3, look.ink);
      break;
  }
  image.FillPolygon(Ellipse(78, 82, 22, 12), kWhite, 0.3f);
  return image;
}

Image Eyes(const Look& look, bool open) {
  Image image(130, 64);
  for (float x : {34.0f, 96.0f}) {
    if (!open) {
      Stroke(image, Arc(x, 26, 18, 14, kPi * 0.15f, kPi * 0.85f), 7, look.ink);
      continue;
    }
    Inked(image, Ellipse(x, 32, 20, 26), kWhite, look.ink, 3);
    image.FillPolygon(Ellipse(x + 2, 36, 12, 17), look.ink);
    image.FillPolygon(Ellipse(x - 3, 28, 5, 6), kWhite);
    image.FillPolygon(Ellipse(x + 6, 44, 2.5f, 2.5f), kWhite);
  }
  return image;
}

Image MouthPicture(const Look& look, Mouth mouth) {
  Image image(80, 50);
  switch (mouth) {
    case Mouth::Smile:
      Stroke(image, Arc(40, 8, 24, 22, kPi * 0.15f, kPi * 0.85f), 7, look.ink);
      break;
    case Mouth::Open:
      Inked(image, Arc(40, 10, 28, 34, 0, kPi), Hex(0xB8324F), look.ink, 3);
      image.FillPolygon(Ellipse(40, 34, 14, 7), Hex(0xFF8FA3));
      break;
    case Mouth::Sad:
      Stroke(image, Arc(40, 40, 20, 18, kPi * 1.2f, kPi * 1.8f), 7, look.ink);
      break;
  }
  return image;
}

Image Cheeks() {
  Image image(190, 34);
  image.FillPolygon(Ellipse(24, 17, 20, 12), Hex(0xFF8FA3), 0.55f);
  image.FillPolygon(Ellipse(166, 17, 20, 12), Hex(0xFF8FA3), 0.55f);
  return image;
}

Image Headband(const Look& look) {
  Image image(226, 50);
  Inked(image, {{8, 30}, {40, 12}, {113, 4}, {186, 12}, {218, 30}, {214, 46}, {186, 30}, {113, 22}, {40, 30}, {12, 46}},
        Hex(0xE9455F), look.ink, 3);
  return image;
}

Image HeadbandStars() {
  Image image(226, 50);
  const Rgb ink = Hex(0x8A5A00);
  for (const Point& at : std::vector<Point>{{60, 22}, {113, 16}, {166, 22}}) {
    std::vector<Point> star = Star(at.x, at.y, 17, 7.5f);
    Inked(image, star, Hex(0xFFF3B0), ink, 2.5f);
  }
  return image;
}

Image Hat(const Look& look) {
  if (look.hat == HatKind::Wizard) {
    Image image(200, 190);
    Inked(image, Ellipse(100, 164, 94, 20), Hex(0x2E3A8C), look.ink);
    Inked(image, {{48, 164}, {92, 20}, {130, 6}, {120, 40}, {152, 164}}, Hex(0x2E3A8C), look.ink);
    image.FillPolygon(Star(98, 96, 16, 7), Hex(0xFFD166));
    image.FillPolygon(Star(122, 134, 10, 4.5f), Hex(0xFFD166));
    image.FillPolygon(Star(80, 140, 8, 3.5f), Hex(0xFFD166));
    return image;
  }
  Image image(120, 150);
  const std::vector<Point> cone{{14, 140}, {64, 22}, {106, 140}};
  Inked(image, cone, Hex(0x7B61FF), look.ink);
  for (int i = 0; i < 3; ++i) {
    const float y = 62.0f + 28 * i, half = (y - 22) * 42 / 118;
    image.FillPolygon({{64 - half, y}, {64 + half, y}, {64 + half + 4, y + 10}, {64 - half - 4, y + 10}}, Hex(0xFFD166));
  }
  Inked(image, Ellipse(64, 18, 15, 15), kWhite, look.ink, 3);
  return image;
}

Image Wand(bool lit) {
  Image image(40, 170);
  Inked(image, RoundedBox(15, 30, 10, 136, 5), Hex(0x5A3A22), Hex(0x2A1A10), 3);
  Inked(image, RoundedBox(13, 120, 14, 20, 4), Hex(0xFFD166), Hex(0x2A1A10), 2.5f);
  Inked(image, Star(20, 20, 18, 8), lit ? Hex(0xFFF59A) : Hex(0xC9B8FF), Hex(0x2A1A10), 2.5f);
  if (lit) image.FillPolygon(Ellipse(20, 20, 19, 19), kWhite, 0.35f);
  return image;
}

Image KeyNote() {
  Image image(70, 90);
  const Rgb ink = Hex(0x2A2142);
  Inked(image, Ellipse(22, 70, 16, 12), Hex(0xFFD166), ink, 3);
  Inked(image, RoundedBox(32, 12, 7, 60, 3), Hex(0xFFD166), ink, 2.5f);
  Inked(image, {{36, 12}, {64, 26}, {62, 40}, {38, 28}}, Hex(0xFFD166), ink, 2.5f);
  return image;
}

Image Medallion(Rgb rim, Rgb face) {
  Image image(280, 280);
  Inked(image, Ellipse(140, 140, 132, 132), rim, Hex(0x6B4A00), 5);
  image.FillPolygon(Ellipse(140, 140, 110, 110), face);
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 12;
    image.FillPolygon(Ellipse(140 + 121 * std::cos(a), 140 + 121 * std::sin(a), 5, 5), Hex(0xFFF1A8));
  }
  return image;
}

Image EnvelopeBody() {
  Image image(260, 180);
  const Rgb ink = Hex(0x5A3A22);
  Inked(image, RoundedBox(8, 20, 244, 152, 14), Hex(0xFFF6E6), ink);
  Stroke(image, {{14, 168}, {130, 92}, {246, 168}}, 4, Hex(0xE7D3B5));
  return image;
}

Image EnvelopeFlap() {
  Image image(260, 120);
  Inked(image, {{10, 10}, {250, 10}, {130, 110}}, kWhite, Hex(0x5A3A22));  // tinted by its gradient
  return image;
}

Image Seal() {
  Image image(60, 60);
  Inked(image, Ellipse(30, 30, 24, 24), Hex(0xE9455F), Hex(0x7A1A2A), 3);
  image.FillPolygon({{30, 42}, {16, 28}, {20, 20}, {30, 24}, {40, 20}, {44, 28}}, Hex(0xFFD0D8));
  return image;
}

Image GiftBox(Rgb paper, Rgb ribbon) {
  Image image(220, 170);
  const Rgb ink = Hex(0x3B2A4A);
  Inked(image, RoundedBox(12, 8, 196, 154, 10), paper, ink);
  image.FillPolygon({{94, 8}, {126, 8}, {126, 162}, {94, 162}}, ribbon);
  for (int i = 0; i < 6; ++i) image.FillPolygon(Ellipse(40.0f + 28 * (i % 3) + (i > 2 ? 100 : 0), 50.0f + 56 * (i / 3 % 2), 6, 6), kWhite, 0.6f);
  return image;
}

Image GiftLid(Rgb paper, Rgb ribbon) {
  Image image(240, 60);
  Inked(image, RoundedBox(6, 8, 228, 46, 10), Darker(paper, 0.9f), Hex(0x3B2A4A));
  image.FillPolygon({{102, 8}, {138, 8}, {138, 54}, {102, 54}}, ribbon);
  return image;
}

Image Bow(Rgb ribbon) {
  Image image(150, 80);
  const Rgb ink = Hex(0x3B2A4A);
  Inked(image, {{75, 50}, {14, 12}, {8, 60}}, ribbon, ink, 3);
  Inked(image, {{75, 50}, {136, 12}, {142, 60}}, ribbon, ink, 3);
  Inked(image, Ellipse(75, 50, 16, 14), Darker(ribbon, 0.85f), ink, 3);
  return image;
}

}  // namespace PuppetBuilder
