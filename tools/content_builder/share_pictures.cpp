/*
 * Makes the three pictures laid over a shared artwork, each as an Image with a transparent
 * background. The QR code is encoded by libqrencode and enlarged module by module, the logo is
 * built from polygons, and the title is rendered twice with SDL_ttf, outlined and plain, then
 * combined. Failures of the encoder or the font are thrown as std::runtime_error.
 */
#include "tools/content_builder/share_pictures.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include <stdexcept>

namespace ContentBuilder {

namespace {

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kPink{250 / 255.0f, 36 / 255.0f, 110 / 255.0f};
constexpr Rgb kLightPink{1, 143 / 255.0f, 180 / 255.0f};
constexpr Rgb kGold{1, 201 / 255.0f, 77 / 255.0f};

void Sparkle(Image& image, Point c, float r, Rgb colour) {
  image.FillPolygon({{c.x, c.y - r}, {c.x + 0.22f * r, c.y - 0.22f * r}, {c.x + r, c.y}, {c.x + 0.22f * r, c.y + 0.22f * r},
                     {c.x, c.y + r}, {c.x - 0.22f * r, c.y + 0.22f * r}, {c.x - r, c.y}, {c.x - 0.22f * r, c.y - 0.22f * r}},
                    colour);
}

}  // namespace

Image QrCodePicture(const std::string& text, int moduleSize) {
  // Version 0 lets the library choose the smallest code that holds the text, and the last argument
  // keeps upper and lower case apart. The unique_ptr frees the code on the throwing path too.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1),
                                                       &QRcode_free);
  if (!code) throw std::runtime_error("cannot encode the QR code of " + text);
  constexpr int kQuiet = 4;
  // The quiet zone counts on both sides: a code 21 modules wide at 10 pixels a module gives (21 +
  // 8) * 10 = 290 pixels.
  const int modules = code->width + 2 * kQuiet;
  Image image(modules * moduleSize, modules * moduleSize);
  for (int my = 0; my < code->width; ++my)
    for (int mx = 0; mx < code->width; ++mx) {
      // The lowest bit marks a dark module. Those are painted white and the light ones stay
      // transparent, so the code is inverted.
      if ((code->data[my * code->width + mx] & 1) == 0) continue;
      for (int y = 0; y < moduleSize; ++y)
        for (int x = 0; x < moduleSize; ++x) image.Blend((mx + kQuiet) * moduleSize + x, (my + kQuiet) * moduleSize + y, kWhite, 1);
    }
  return image;
}

Image LogoPicture() {
  // Small: it sits in the middle of the QR code, which its error correction reads through.
  Image image(48, 40);
  const Point c{24, 21};
  const float r = 16;
  // The same outline at radius r + grow, so the white gem drawn first shows as a border around the
  // pink one. Even grown by 3, its lowest point is 21 + 0.9 * 19 = 38.1, inside the 40-pixel
  // height.
  const auto gem = [&](float grow) {
    const float g = r + grow;
    return std::vector<Point>{{c.x - g, c.y - 0.25f * g}, {c.x - 0.55f * g, c.y - 0.7f * g}, {c.x + 0.55f * g, c.y - 0.7f * g},
                              {c.x + g, c.y - 0.25f * g}, {c.x, c.y + 0.9f * g}};
  };
  image.FillPolygon(gem(3), kWhite);  // a light border keeps it apart from the code's modules
  image.FillPolygon(gem(0), kPink);
  image.FillPolygon({{c.x - 0.55f * r, c.y - 0.7f * r}, {c.x + 0.55f * r, c.y - 0.7f * r}, {c.x + 0.3f * r, c.y - 0.25f * r},
                     {c.x - 0.3f * r, c.y - 0.25f * r}},
                    kLightPink);
  image.FillPolygon({{c.x - 0.3f * r, c.y - 0.25f * r}, {c.x + 0.3f * r, c.y - 0.25f * r}, {c.x, c.y + 0.9f * r}}, kLightPink,
                    0.45f);
  Sparkle(image, {42, 7}, 6, kGold);
  return image;
}

Image TitlePicture(const std::string& fontPath) {
  // SDL_ttf is initialised once for the process, so an earlier user's initialisation is kept.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 96);
  if (!font) throw std::runtime_error("cannot open the title font " + fontPath + ": " + TTF_GetError());
  constexpr int kOutline = 6;
  const auto render = [&](int outline, SDL_Color colour) {
    // The outline is a setting of the font itself, so it is set again for each rendering.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, "Sparvo", colour);
    if (!rendered) throw std::runtime_error(std::string("cannot render the title: ") + TTF_GetError());
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    Image glyphs(surface->w, surface->h);
    SDL_LockSurface(surface);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < surface->h; ++y)
      std::memcpy(glyphs.At(0, y), static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                  static_cast<size_t>(surface->w) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return glyphs;
  };
  const Image outline = render(kOutline, {250, 36, 110, 255});
  const Image face = render(0, {255, 255, 255, 255});
  TTF_CloseFont(font);
  // The face over its outline (the outlined rendering is larger by the outline on each side).
  Image title = outline;
  for (int y = 0; y < face.height; ++y)
    for (int x = 0; x < face.width; ++x) {
      const uint8_t* p = face.At(x, y);
      // Only the face's alpha is needed, as its colour is white. Its pixel (0, 0) lands on (6, 6)
      // of the outlined rendering.
      if (p[3] != 0) title.Blend(x + kOutline, y + kOutline, kWhite, p[3] / 255.0f);
    }
  return title;
}

}  // namespace ContentBuilder
