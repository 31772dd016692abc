/*
 * Produces the square source pictures, either from a glyph of an emoji font or from a formula
 * chosen by name. EmojiFont holds one open SDL_ttf font for its lifetime; Render turns a glyph
 * into an Image, trims it and fits it to the requested side. Procedural draws its colours from a
 * generator seeded by the caller, so the same kind, seed and side give the same picture.
 */
#include "tools/content_builder/sources.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "tools/content_builder/cuts.h"
#include "tools/content_builder/seeded.h"

namespace ContentBuilder {

// Defined here so that the header needs no SDL_ttf types.
struct EmojiFont::Impl {
  TTF_Font* font = nullptr;
};

// If opening fails the exception leaves the constructor and the destructor does not run, but no
// font is held by then.
EmojiFont::EmojiFont(const std::string& path) : impl_(std::make_unique<Impl>()) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
  impl_->font = TTF_OpenFont(path.c_str(), 109);  // the font's bitmap strike
  if (!impl_->font) throw std::runtime_error("cannot open the emoji font " + path + ": " + TTF_GetError());
}

EmojiFont::~EmojiFont() {
  if (impl_->font) TTF_CloseFont(impl_->font);
}

bool EmojiFont::Has(uint32_t codepoint) const { return TTF_GlyphIsProvided32(impl_->font, codepoint) != 0; }

// Both ends are included; a first above last gives an empty list.
std::vector<uint32_t> EmojiFont::Available(uint32_t first, uint32_t last) const {
  std::vector<uint32_t> out;
  for (uint32_t c = first; c <= last; ++c)
    if (Has(c)) out.push_back(c);
  return out;
}

Image EmojiFont::Render(uint32_t codepoint, int side) const {
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(impl_->font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) throw std::runtime_error("cannot render the emoji U+" + std::to_string(codepoint));
  // ABGR8888 is laid out in memory as red, green, blue, alpha on little-endian machines, the byte
  // order Image uses.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) throw std::runtime_error("cannot convert the emoji surface");
  Image glyph(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(glyph.At(0, y), static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                static_cast<size_t>(surface->w) * 4);
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  // Trim the transparent margins so the glyph fills the picture.
  int minX = glyph.width, minY = glyph.height, maxX = -1, maxY = -1;
  // Finds the smallest box around the pixels with alpha above 16, so a faint fringe does not widen
  // it. The box starts inverted: maxX still at -1 afterwards means that no pixel passed.
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x)
      if (glyph.At(x, y)[3] > 16) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  if (maxX < 0) throw std::runtime_error("the emoji U+" + std::to_string(codepoint) + " is empty");
  Image trimmed(maxX - minX + 1, maxY - minY + 1);
  for (int y = 0; y < trimmed.height; ++y) std::memcpy(trimmed.At(0, y), glyph.At(minX, minY + y), static_cast<size_t>(trimmed.width) * 4);
  return trimmed.FitSquare(side);
}

namespace {

// The multiplication spreads neighbouring seeds far apart. Adding 1 turns seed 0 into state 1,
// since a xorshift generator at state 0 would return 0 for good.
Seeded DrawingRandom(uint32_t seed) { return {seed * 2654435761u + 1u}; }

}  // namespace

Image Procedural(const std::string& kind, uint32_t seed, int side) {
  Seeded random = DrawingRandom(seed);
  const float hue = random.Unit();
  // One random hue gives three related colours. The sums can pass 1, so FromHsv has to accept such
  // hues. "tutoheart" and "sunset" use fixed colours and ignore the seed.
  const Rgb a = FromHsv(hue, 0.8f, 0.95f), b = FromHsv(hue + 0.33f, 0.7f, 0.8f), c = FromHsv(hue + 0.6f, 0.6f, 0.9f);
  Image image(side, side);
  const float half = side / 2.0f;
  // Calls colourAt for the middle of each pixel. Alpha starts at 1 and the callback may lower it
  // through the reference. With side 64, x = 0 gives u = (0.5 - 32) / 32 = -0.984.
  auto each = [&](auto colourAt) {
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const float u = (x + 0.5f - half) / half, v = (half - y - 0.5f) / half;  // -1..1, y up
        float alpha = 1;
        const Rgb colour = colourAt(u, v, alpha);
        image.Blend(x, y, colour, alpha);
      }
  };
  if (kind == "heart") {
    std::vector<Point> outline;
    for (const Point& p : CutOutline(3)) outline.push_back({half + p.x / kGemSize * side * 0.95f, half - p.y / kGemSize * side * 0.95f});
    image.FillPolygon(outline, a);
    std::vector<Point> inner;
    // Half the picture's size, and raised by half * 0.1, which is 5% of the side.
    for (const Point& p : CutOutline(3)) inner.push_back({half + p.x / kGemSize * side * 0.5f, half * 0.9f - p.y / kGemSize * side * 0.5f});
    image.FillPolygon(inner, c);
  } else if (kind == "tutoheart") {
    // A heart in four bands, for a tutorial of four clear steps.
    std::vector<Point> outline;
    for (const Point& p : CutOutline(3)) outline.push_back({half + p.x / kGemSize * side * 0.98f, half - p.y / kGemSize * side * 0.98f});
    const Rgb bands[4] = {{0.95f, 0.30f, 0.45f}, {0.98f, 0.60f, 0.70f}, {0.80f, 0.10f, 0.20f}, {0.55f, 0.05f, 0.15f}};
    Image heart(side, side);
    heart.FillPolygon(outline, {1, 1, 1});
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // The white heart serves only as a mask; the colour comes from the row, so with side 64
        // rows 0 to 15 take the first band.
        const float alpha = heart.At(x, y)[3] / 255.0f;
        image.Blend(x, y, bands[std::min(3, y * 4 / side)], alpha);
      }
  } else if (kind == "rings") {
    each([&](float u, float v, float& alpha) {
      const float r = std::sqrt(u * u + v * v);
      alpha = r <= 1 ? 1 : 0;
      // Rings are 0.2 wide and repeat three colours: r = 0.5 gives ring 2, colour c.
      const int ring = static_cast<int>(r * 5);
      return ring % 3 == 0 ? a : ring % 3 == 1 ? b : c;
    });
  } else if (kind == "sunset") {
    each([&](float u, float v, float&) {
      // A disc of radius 0.4 around (0, -0.1), cut off at the horizon, v = -0.3. It is tested
      // first, or the sky would cover it.
      if (u * u + (v + 0.1f) * (v + 0.1f) < 0.16f && v > -0.3f) return Rgb{1.0f, 0.85f, 0.3f};
      if (v < -0.3f) return Mix(Rgb{0.1f, 0.3f, 0.6f}, Rgb{0.05f, 0.1f, 0.3f}, (-0.3f - v) / 0.7f);
      return Mix(Rgb{0.95f, 0.45f, 0.2f}, Rgb{0.35f, 0.15f, 0.5f}, (v + 0.3f) / 1.3f);
    });
  } else if (kind == "checker") {
    each([&](float u, float v, float&) {
      return ((static_cast<int>((u + 1) * 4) + static_cast<int>((v + 1) * 4)) % 2) ? a : Rgb{0.95f, 0.95f, 0.92f};
    });
  } else if (kind == "waves") {
    each([&](float u, float v, float&) {
      // The hue also shifts the phase, so the seed changes the wave's position as well as its
      // colours.
      const float w = v + 0.15f * std::sin(u * 6 + hue * 10);
      return w > 0.4f ? Rgb{0.75f, 0.9f, 1.0f} : w > 0 ? a : w > -0.4f ? b : c;
    });
  } else if (kind == "spiral") {
    each([&](float u, float v, float& alpha) {
      const float r = std::sqrt(u * u + v * v);
      alpha = r <= 1 ? 1 : 0;
      const float angle = std::atan2(v, u) + r * 6;
      // Three arms of each colour. The whole factor 3 hides the jump of atan2 at the left side; a
      // fraction would leave a seam.
      return std::sin(angle * 3) > 0 ? a : b;
    });
  } else if (kind == "flower") {
    each([&](float u, float v, float& alpha) {
      const float r = std::sqrt(u * u + v * v), angle = std::atan2(v, u);
      // Six petals with a radius between 0.25 and 0.95; the yellow disc of 0.25 just fits between
      // them.
      const float petal = 0.6f + 0.35f * std::cos(angle * 6);
      alpha = r <= petal ? 1 : 0;
      return r < 0.25f ? Rgb{0.98f, 0.85f, 0.2f} : Mix(a, c, r);
    });
  } else if (kind == "stripes") {
    each([&](float u, float v, float&) {
      // u + v + 2 runs from 0 to 4, so the value before the remainder runs from 0 to 12 and the
      // four bands repeat three times.
      const int band = static_cast<int>((u + v + 2) * 3) % 4;
      return band == 0 ? a : band == 1 ? b : band == 2 ? c : Rgb{0.96f, 0.96f, 0.96f};
    });
  } else if (kind == "planet") {
    each([&](float u, float v, float& alpha) {
      const float r = std::sqrt(u * u + v * v);
      const float ring = std::abs(v - u * 0.3f);
      // Returning here before the ring is tested makes the body hide the ring's middle part.
      if (r < 0.6f) return Mix(a, b, (v + 0.6f) / 1.2f);
      alpha = ring < 0.08f && std::abs(u) < 0.95f ? 1 : 0;
      return c;
    });
  } else {
    throw std::invalid_argument("no procedural picture '" + kind + "'");
  }
  return image;
}

}  // namespace ContentBuilder
