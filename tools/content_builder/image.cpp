/*
 * Draws into and resamples 8-bit pictures whose colour is stored straight, not multiplied by
 * alpha. FillPolygon works out how much of each pixel a shape covers and passes that to Blend as
 * alpha, so edges come out smooth and existing content shows through. Fill and VerticalGradient
 * overwrite pixels instead. Downsample, FitSquare and Rgb24 leave the picture as it is and return
 * new data; the steps that average or flatten colours weight them by alpha, so the hidden colour
 * of clear pixels does not leak in.
 */
#include "tools/content_builder/image.h"

#include <algorithm>
#include <cmath>

namespace ContentBuilder {

namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

void Image::Fill(Rgb c, float alpha) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = At(x, y);
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(alpha);
    }
}

// Puts the colour over what is there and divides by the resulting alpha to keep the colour
// straight. Black at 0.5 over opaque white gives 128 in each channel and stays opaque; over a
// clear pixel the colour is stored unchanged with alpha 0.5. Pixels outside the picture are
// ignored, so callers need not clip.
void Image::Blend(int x, int y, Rgb c, float alpha) {
  if (x < 0 || y < 0 || x >= width || y >= height || alpha <= 0) return;
  uint8_t* p = At(x, y);
  const float da = p[3] / 255.0f;
  const float outA = alpha + da * (1 - alpha);
  if (outA <= 0) return;
  auto mixChannel = [&](uint8_t dst, float src) {
    return Byte((src * alpha + dst / 255.0f * da * (1 - alpha)) / outA);
  };
  p[0] = mixChannel(p[0], c.r), p[1] = mixChannel(p[1], c.g), p[2] = mixChannel(p[2], c.b), p[3] = Byte(outA);
}

void Image::FillPolygon(const std::vector<Point>& polygon, Rgb c, float alpha) {
  if (polygon.size() < 3) return;
  float minY = polygon[0].y, maxY = polygon[0].y, minX = polygon[0].x, maxX = polygon[0].x;
  for (const Point& p : polygon) {
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  }
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(width - 1, static_cast<int>(std::ceil(maxX)));
  if (x0 > x1 || y0 > y1) return;
  constexpr int kSub = 4;
  std::vector<float> coverage(static_cast<size_t>(x1 - x0 + 1));
  std::vector<float> crossings;
  for (int y = y0; y <= y1; ++y) {
    std::fill(coverage.begin(), coverage.end(), 0.0f);
    for (int sub = 0; sub < kSub; ++sub) {
      // Each pixel row is sampled at four heights, y + 0.125 to y + 0.875. Across the row,
      // coverage is measured exactly from the crossings rather than sampled.
      const float sy = y + (sub + 0.5f) / kSub;
      crossings.clear();
      for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        // One end counts as above and the other as below only if they differ under <=, so a vertex
        // exactly on the sample line is not counted twice where the outline passes through it.
        // Horizontal edges never qualify, which also keeps the division from being by zero.
        if ((a.y <= sy) != (b.y <= sy)) crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      // Sorted crossings pair up as entry and exit, the even-odd rule: where an outline overlaps
      // itself, doubly covered areas stay empty.
      for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const float left = std::max(crossings[k], static_cast<float>(x0));
        const float right = std::min(crossings[k + 1], static_cast<float>(x1 + 1));
        for (int x = static_cast<int>(std::floor(left)); x < right && x <= x1; ++x) {
          // A span from 2.25 to 4.5 covers 0.75 of pixel 2, all of pixel 3 and half of pixel 4;
          // each sample line adds a quarter of that.
          const float covered = std::min(right, x + 1.0f) - std::max(left, static_cast<float>(x));
          if (covered > 0) coverage[static_cast<size_t>(x - x0)] += covered / kSub;
        }
      }
    }
    // Each pixel is blended once, after all four sample lines. Blending per line would compound
    // the alphas and leave full pixels short of the requested alpha.
    for (int x = x0; x <= x1; ++x) Blend(x, y, c, alpha * std::min(1.0f, coverage[static_cast<size_t>(x - x0)]));
  }
}

void Image::VerticalGradient(Rgb top, Rgb bottom) {
  for (int y = 0; y < height; ++y) {
    // The last row gets exactly the bottom colour; a picture one row high takes the top colour
    // instead of dividing by zero.
    const Rgb c = Mix(top, bottom, height > 1 ? static_cast<float>(y) / (height - 1) : 0);
    for (int x = 0; x < width; ++x) {
      uint8_t* p = At(x, y);
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
    }
  }
}

Image Image::Downsample(int factor) const {
  Image out(width / factor, height / factor);
  const float n = static_cast<float>(factor * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const uint8_t* p = At(x * factor + dx, y * factor + dy);
          const float a = p[3];
          // With factor 2, one opaque red pixel among three clear ones gives pure red at alpha 64,
          // not a darkened red.
          sum[0] += p[0] * a, sum[1] += p[1] * a, sum[2] += p[2] * a, sum[3] += a;
        }
      uint8_t* o = out.At(x, y);
      for (int k = 0; k < 3; ++k) o[k] = sum[3] > 0 ? static_cast<uint8_t>(std::lround(sum[k] / sum[3])) : 0;
      o[3] = static_cast<uint8_t>(std::lround(sum[3] / n));
    }
  return out;
}

Image Image::FitSquare(int side) const {
  Image out(side, side);
  const float scale = static_cast<float>(side) / static_cast<float>(std::max(width, height));
  const float offX = (side - width * scale) / 2, offY = (side - height * scale) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Maps the centre of each target pixel back to one source pixel, without averaging. A 200 x
      // 100 picture on a side of 100 has scale 0.5 and offY 25, so row 25 reads source row 1 and
      // row 24 falls outside and stays clear.
      const int sx = static_cast<int>((x + 0.5f - offX) / scale), sy = static_cast<int>((y + 0.5f - offY) / scale);
      if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
      std::copy_n(At(sx, sy), 4, out.At(x, y));
    }
  return out;
}

std::vector<uint8_t> Image::Rgb24(Rgb background) const {
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 3);
  const uint8_t bg[3] = {Byte(background.r), Byte(background.g), Byte(background.b)};
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    const float a = rgba[i * 4 + 3] / 255.0f;
    for (int k = 0; k < 3; ++k)
      out[i * 3 + k] = static_cast<uint8_t>(std::lround(rgba[i * 4 + k] * a + bg[k] * (1 - a)));
  }
  return out;
}

}  // namespace ContentBuilder
