/*
 * Blurs textures on the CPU, one pass per Blit call. Each pass first resamples the source to the
 * destination's size as float RGBA; the horizontal and vertical passes then convolve along one
 * axis, and the final pass multiplies by the tint. A two-way blur therefore takes two calls, the
 * second reading the first one's output. Results are rounded to bytes between passes.
 */
#include "engine/render/blur.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Engine::Render {
namespace {

constexpr int kTaps = 7;
// The weights add up to 1, so a flat area keeps its colour and brightness.
constexpr float kWeights[kTaps] = {0.0205f, 0.0855f, 0.232f, 0.324f, 0.232f, 0.0855f, 0.0205f};

// RGBA floats of the destination's size, rows from the top.
using Pixels = std::vector<float>;

// Averages the source pixels that each destination pixel covers (at least one).
Pixels Resample(const Texture2D& source, int width, int height) {
  const int sw = source.Width(), sh = source.Height();
  const int bpp = BytesPerPixel(source.Format());
  const uint8_t* data = source.Data();
  Pixels out(static_cast<size_t>(width) * height * 4);
  for (int row = 0; row < height; ++row) {
    const int y0 = static_cast<int>(static_cast<long long>(row) * sh / height);
    // When shrinking 5 rows to 2, the ranges are 0 to 2 and 2 to 5, without gap or overlap. When
    // enlarging 2 rows to 4, a range could be empty; the minimum of one row makes rows 0 and 1
    // both read source row 0 and avoids dividing by zero.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(row + 1) * sh / height));
    for (int col = 0; col < width; ++col) {
      const int x0 = static_cast<int>(static_cast<long long>(col) * sw / width);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(col + 1) * sw / width));
      unsigned sum[4] = {0, 0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        const uint8_t* p = data + (static_cast<size_t>(y) * sw + x0) * bpp;
        for (int x = x0; x < x1; ++x, p += bpp) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
          // A format without four bytes per pixel has no alpha to read, so it counts as opaque.
          sum[3] += bpp == 4 ? p[3] : 255u;
        }
      }
      const float count = static_cast<float>((y1 - y0) * (x1 - x0));
      float* o = out.data() + (static_cast<size_t>(row) * width + col) * 4;
      for (int c = 0; c < 4; ++c) o[c] = static_cast<float>(sum[c]) / count;
    }
  }
  return out;
}

// One 1D Gaussian along x (dx 1) or y (dy 1), taps `spread` pixels apart, read with linear
// interpolation and clamped at the edges.
Pixels Convolve(const Pixels& in, int width, int height, bool horizontal, float spread) {
  Pixels out(in.size());
  const int length = horizontal ? width : height;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      float acc[4] = {0, 0, 0, 0};
      const int along = horizontal ? col : row;
      for (int t = 0; t < kTaps; ++t) {
        // Taps run from -3 to 3 steps around the pixel. At column 1 with spread 2 the first three
        // fall at -5, -3 and -1 and all read column 0, so the edge pixel is repeated.
        const float position = std::clamp(static_cast<float>(along) + static_cast<float>(t - kTaps / 2) * spread, 0.0f,
                                           static_cast<float>(length - 1));
        const int i0 = static_cast<int>(position);
        // At the last pixel both neighbours are the same one, which keeps the read inside the
        // buffer. Elsewhere a position of 11.5 mixes pixels 11 and 12 equally.
        const int i1 = std::min(i0 + 1, length - 1);
        const float f = position - static_cast<float>(i0);
        const size_t a = horizontal ? (static_cast<size_t>(row) * width + i0) : (static_cast<size_t>(i0) * width + col);
        const size_t b = horizontal ? (static_cast<size_t>(row) * width + i1) : (static_cast<size_t>(i1) * width + col);
        for (int c = 0; c < 4; ++c) acc[c] += kWeights[t] * (in[a * 4 + c] * (1 - f) + in[b * 4 + c] * f);
      }
      float* o = out.data() + (static_cast<size_t>(row) * width + col) * 4;
      for (int c = 0; c < 4; ++c) o[c] = acc[c];
    }
  return out;
}

// Clamped before the conversion because a tint above 1 can push a value past 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

// A negative spread becomes 0, where all taps hit the same pixel and the pass only resamples.
void BlurMaterial::SetSpread(float spread) { spread_ = std::max(0.0f, spread); }

void BlurMaterial::Blit(const Texture2D& source, Texture2D& destination, int pass) const {
  if (pass < 0 || pass >= kPassCount) throw std::invalid_argument("BlurMaterial has no pass " + std::to_string(pass));
  if (&source == &destination) throw std::invalid_argument("BlurMaterial cannot blit a texture into itself");
  const int width = destination.Width(), height = destination.Height();
  Pixels pixels = Resample(source, width, height);
  if (pass == kHorizontalPass || pass == kVerticalPass)
    pixels = Convolve(pixels, width, height, pass == kHorizontalPass, spread_);
  const float tint[4] = {tint_.r, tint_.g, tint_.b, tint_.a};
  const bool tinted = pass == kFinalPass;
  const int bpp = BytesPerPixel(destination.Format());
  uint8_t* out = destination.MutableData();
  // Writes as many channels as the destination has, so alpha is dropped for a three-byte format.
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
    for (int c = 0; c < bpp; ++c) out[i * bpp + c] = ToByte(tinted ? pixels[i * 4 + c] * tint[c] : pixels[i * 4 + c]);
}

}  // namespace Engine::Render
