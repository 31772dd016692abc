#pragma once
// RGBA pictures of the content build (rows from the top, 8 bits a channel) and the drawing
// operations the sources, previews and gem sprites need.
#include <cstdint>
#include <vector>

#include "tools/content_builder/colour.h"

namespace ContentBuilder {

struct Point {
  float x = 0, y = 0;
};

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

  void Fill(Rgb c, float alpha = 1);
  // Blends a colour over one pixel with the given coverage (0..1).
  void Blend(int x, int y, Rgb c, float alpha);
  // Fills a polygon (pixel coordinates, y down) with 4x4 supersampled coverage.
  void FillPolygon(const std::vector<Point>& polygon, Rgb c, float alpha = 1);
  // Linear vertical gradient over the whole picture.
  void VerticalGradient(Rgb top, Rgb bottom);
  // Box-filtered copy at a smaller size (factor must divide both sides).
  Image Downsample(int factor) const;
  // The picture centred on a transparent square canvas of the given side, scaled to fit.
  Image FitSquare(int side) const;
  // The RGB bytes (alpha dropped, blended over the background colour).
  std::vector<uint8_t> Rgb24(Rgb background) const;
};

}  // namespace ContentBuilder
