#include "engine/render/capture_raster.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/render/draw_order.h"
#include "engine/render/software_rectangles.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/texture.h"

namespace Engine::Render {
namespace {

// A vertex position as the back-end keeps it: truncated to whole pixels, then doubled, so that
// pixel centres (odd values) lie between the corners.
struct Fixed {
  int64_t x, y;
};

int64_t Cross(const Fixed& a, const Fixed& b, int64_t cx, int64_t cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge a-b is a top or left edge of a triangle of that winding (screen y down):
// pixel centres on such an edge belong to the triangle.
bool TopLeft(const Fixed& a, const Fixed& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t n, int64_t d) {
  const int64_t q = n / d;
  return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

// n / d for a value that grows by a constant step at each pixel, kept exact without a division
// per pixel (n never negative). The step's own quotient and remainder are made once.
struct Step {
  int64_t dq, dr;
  Step(int64_t step, int64_t divisor) : dq(FloorDiv(step, divisor)), dr(step - dq * divisor) {}
};

struct Stepper {
  int64_t q, r, dq, dr, d;
  Stepper(int64_t n, const Step& step, int64_t divisor)
      : q(n / divisor), r(n % divisor), dq(step.dq), dr(step.dr), d(divisor) {}
  void Step() {
    q += dq;
    r += dr;
    if (r >= d) {
      r -= d;
      ++q;
    }
  }
};

int Truncate(float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); }

uint32_t Div255(uint32_t v) { return v / 255; }

// A source pixel (already modulated) over a destination pixel, with the back-end's formulas.
template <BlendMode Mode>
[[gnu::always_inline]] inline void Blend(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if constexpr (Mode == BlendMode::Opaque) {
    d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b);
    d[3] = static_cast<uint8_t>(a);
  } else if constexpr (Mode == BlendMode::Alpha) {
    if (a < 255) r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
    const uint32_t keep = 255 - a;
    d[0] = static_cast<uint8_t>(r + Div255(keep * d[0]));
    d[1] = static_cast<uint8_t>(g + Div255(keep * d[1]));
    d[2] = static_cast<uint8_t>(b + Div255(keep * d[2]));
    d[3] = static_cast<uint8_t>(a + Div255(keep * d[3]));
  } else if constexpr (Mode == BlendMode::Additive) {
    if (a < 255) r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
    d[0] = static_cast<uint8_t>(std::min<uint32_t>(255, r + d[0]));
    d[1] = static_cast<uint8_t>(std::min<uint32_t>(255, g + d[1]));
    d[2] = static_cast<uint8_t>(std::min<uint32_t>(255, b + d[2]));
  } else {
    d[0] = static_cast<uint8_t>(Div255(r * d[0]));
    d[1] = static_cast<uint8_t>(Div255(g * d[1]));
    d[2] = static_cast<uint8_t>(Div255(b * d[2]));
  }
}

// An untextured blended triangle is drawn by the back-end into a transparent scratch picture
// that is then blitted; the straight-alpha blit composes with shifts by 8.
[[gnu::always_inline]] inline void BlitAlpha(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) return;
  if (a == 255) {
    d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b), d[3] = 255;
    return;
  }
  auto over = [a](uint32_t s, uint8_t t) { return static_cast<uint8_t>(t + (((s - t) * a) >> 8)); };
  d[0] = over(r, d[0]), d[1] = over(g, d[1]), d[2] = over(b, d[2]);
  d[3] = static_cast<uint8_t>(a + ((d[3] * (a ^ 0xff)) >> 8));
}

// The same as objects of their own types, so that the loops they are handed to inline them.
template <BlendMode Mode>
constexpr auto kBlend = [](uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) { Blend<Mode>(d, r, g, b, a); };
constexpr auto kBlitAlpha = [](uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) { BlitAlpha(d, r, g, b, a); };

struct LinearAxis {
  struct Sample {
    int first, second;
    uint32_t frac;  // the second texel's weight, of 128
  };
  LinearAxis(int source, int destination) : count(source) {
    step = (int64_t{source} << 16) / destination;
    // The first pixel's centre in source coordinates, rounded, less half a texel.
    start = ((step * 32768 + 0x8000) >> 16) - 32768;
  }
  Sample At(int i) const {
    const int64_t fp = start + i * step;
    if (fp < 0) return {0, 0, 0};
    const int index = static_cast<int>(fp >> 16);
    if (index > count - 2) return {count - 1, count - 1, 0};
    return {index, index + 1, static_cast<uint32_t>((fp >> 9) & 127)};
  }
  int count;
  int64_t step, start;
};

struct Corner {
  Fixed p;
  Color32 color;
  int sx = 0, sy = 0;  // texel
};

// The clipped rows and columns a band draws, in the area's pixels (top-left origin).
struct Box {
  int x0, y0, x1, y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

class BandDrawer {
 public:
  BandDrawer(const CaptureRasterTarget& target, int rowBegin, int rowEnd)
      : target_(target), rowBegin_(rowBegin), rowEnd_(rowEnd) {}

  void Clear(Color32 clear) {
    const uint8_t c[4] = {clear.r, clear.g, clear.b, clear.a};
    for (int y = rowBegin_; y < rowEnd_; ++y) {
      uint8_t* row = Row(y);
      for (int x = 0; x < target_.area.width; ++x) std::copy(c, c + 4, row + x * 4);
    }
  }

  // The command's clip on this band's rows; empty when nothing of it is here.
  Box ClipFor(const DrawCommand& command) const {
    Box box{0, rowBegin_, target_.area.width, rowEnd_};
    if (command.clipped) {
      const PixelRect& c = command.clipRect;
      // Clip rectangles count rows from the bottom of the target.
      const int top = target_.targetHeight - (c.y + c.height) - Top();
      box.x0 = std::max(box.x0, c.x - target_.area.x);
      box.x1 = std::min(box.x1, c.x + c.width - target_.area.x);
      box.y0 = std::max(box.y0, top);
      box.y1 = std::min(box.y1, top + c.height);
    }
    return box;
  }

  void Triangle(const Corner& c0, const Corner& c1, const Corner& c2, const Texture2D* texture, BlendMode blend,
                const Box& clip) {
    if (texture) {
      switch (blend) {
        case BlendMode::Opaque: return Textured<BlendMode::Opaque>(c0, c1, c2, *texture, clip);
        case BlendMode::Alpha: return Textured<BlendMode::Alpha>(c0, c1, c2, *texture, clip);
        case BlendMode::Additive: return Textured<BlendMode::Additive>(c0, c1, c2, *texture, clip);
        case BlendMode::Multiply: return Textured<BlendMode::Multiply>(c0, c1, c2, *texture, clip);
      }
    } else {
      switch (blend) {
        case BlendMode::Opaque: return Filled(c0, c1, c2, clip, kBlend<BlendMode::Opaque>);
        case BlendMode::Alpha: return Filled(c0, c1, c2, clip, kBlitAlpha);
        case BlendMode::Additive: return Filled(c0, c1, c2, clip, kBlend<BlendMode::Additive>);
        case BlendMode::Multiply: return Filled(c0, c1, c2, clip, kBlend<BlendMode::Multiply>);
      }
    }
  }

  // An untextured one-colour rectangle: the back-end fills it as a rectangle, at its truncated
  // corner and truncated size (at least one pixel each way).
  void FilledRectangle(float left, float top, float width, float height, Color32 color, const Box& clip) {
    const int x = Truncate(left) - target_.area.x, y = Truncate(top) - Top();
    Box box{std::max(clip.x0, x), std::max(clip.y0, y), std::min(clip.x1, x + std::max(Truncate(width), 1)),
            std::min(clip.y1, y + std::max(Truncate(height), 1))};
    for (int py = box.y0; py < box.y1; ++py) {
      uint8_t* row = Row(py);
      for (int px = box.x0; px < box.x1; ++px) Blend<BlendMode::Alpha>(row + px * 4, color.r, color.g, color.b, color.a);
    }
  }

  // A textured rectangle as the back-end copies it: the source rectangle (texel corner and size
  // truncated) stretched over the destination (pixel corner and size truncated), bilinear or
  // nearest by the texture's filter mode, then blended with the colour as modulation (never a
  // mirrored one: see Mirrored).
  void RectangleCopy(Vector2 topLeft, Vector2 bottomRight, Vector2 texel0, Vector2 texel1, const Texture2D& texture,
                     Color32 colour, BlendMode blend, const Box& clip) {
    int sx = Truncate(texel0.x), sy = Truncate(texel0.y);
    int sw = Truncate(texel1.x - static_cast<float>(sx)), sh = Truncate(texel1.y - static_cast<float>(sy));
    const float width = bottomRight.x - topLeft.x, height = bottomRight.y - topLeft.y;
    if (sw == 0 || sh == 0) {
      // No texel to copy: the rectangle is filled with its colour.
      if (width != 0 && height != 0) FilledRectangle(topLeft.x, topLeft.y, width, height, colour, clip);
      return;
    }
    // The source is cut to the texture.
    const int x1 = std::min(sx + sw, texture.Width()), y1 = std::min(sy + sh, texture.Height());
    sx = std::max(sx, 0), sy = std::max(sy, 0);
    sw = x1 - sx, sh = y1 - sy;
    if (sw <= 0 || sh <= 0) return;
    const int dx = Truncate(topLeft.x) - target_.area.x, dy = Truncate(topLeft.y) - Top();
    const int dw = Truncate(width), dh = Truncate(height);
    if (dw <= 0 || dh <= 0) return;
    const Box box{std::max(clip.x0, dx), std::max(clip.y0, dy), std::min(clip.x1, dx + dw), std::min(clip.y1, dy + dh)};
    if (box.Empty()) return;
    const bool modColour = colour.r != 255 || colour.g != 255 || colour.b != 255, modAlpha = colour.a != 255;
    if (blend == BlendMode::Alpha && !modColour && !modAlpha) {
      Copy(texture, sx, sy, sw, sh, dx, dy, dw, dh, box, kBlitAlpha);
      return;
    }
    auto modulated = [&](auto write) {
      return [=](uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        if (modColour) r = Div255(r * colour.r), g = Div255(g * colour.g), b = Div255(b * colour.b);
        if (modAlpha) a = Div255(a * colour.a);
        write(d, r, g, b, a);
      };
    };
    switch (blend) {
      case BlendMode::Opaque: Copy(texture, sx, sy, sw, sh, dx, dy, dw, dh, box, modulated(kBlend<BlendMode::Opaque>)); break;
      case BlendMode::Alpha: Copy(texture, sx, sy, sw, sh, dx, dy, dw, dh, box, modulated(kBlend<BlendMode::Alpha>)); break;
      case BlendMode::Additive:
        Copy(texture, sx, sy, sw, sh, dx, dy, dw, dh, box, modulated(kBlend<BlendMode::Additive>));
        break;
      case BlendMode::Multiply:
        Copy(texture, sx, sy, sw, sh, dx, dy, dw, dh, box, modulated(kBlend<BlendMode::Multiply>));
        break;
    }
  }

  int Top() const { return target_.targetHeight - (target_.area.y + target_.area.height); }

 private:
  uint8_t* Row(int y) const { return target_.rgba + static_cast<ptrdiff_t>(y) * target_.stride; }

  // The triangle set up for a walk over its pixels: barycentric weights at the first pixel
  // centre of the clipped box and their steps per pixel, positive inside.
  struct Setup {
    Box box;
    int64_t area;
    int64_t w[3], dx[3], dy[3], bias[3];
  };

  static bool Prepare(const Corner& c0, const Corner& c1, const Corner& c2, const Box& clip, Setup& s) {
    const Fixed &d0 = c0.p, &d1 = c1.p, &d2 = c2.p;
    int64_t area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return false;
    const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    const int64_t bx = minX >> 1, by = minY >> 1;
    const int64_t bw = (maxX - minX) >> 1, bh = (maxY - minY) >> 1;
    s.box = {static_cast<int>(std::max<int64_t>(clip.x0, bx)), static_cast<int>(std::max<int64_t>(clip.y0, by)),
             static_cast<int>(std::min<int64_t>(clip.x1, bx + bw)), static_cast<int>(std::min<int64_t>(clip.y1, by + bh))};
    if (s.box.Empty()) return false;
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    s.area = std::abs(area);
    const Fixed* v[3] = {&d0, &d1, &d2};
    const int64_t px = int64_t{s.box.x0} * 2 + 1, py = int64_t{s.box.y0} * 2 + 1;
    for (int i = 0; i < 3; ++i) {
      // Weight i is the area across from corner i: the edge from corner i+1 to corner i+2.
      const Fixed& a = *v[(i + 1) % 3];
      const Fixed& b = *v[(i + 2) % 3];
      s.w[i] = sign * Cross(a, b, px, py);
      s.dx[i] = sign * (a.y - b.y) * 2;
      s.dy[i] = sign * (b.x - a.x) * 2;
      s.bias[i] = TopLeft(a, b, clockwise) ? 0 : -1;
    }
    return true;
  }

  // The columns [begin, end) of a row, from the box's left, whose centres are inside.
  static bool Span(const Setup& s, const int64_t (&w)[3], int& begin, int& end) {
    const int width = s.box.x1 - s.box.x0;
    if (width <= 32) {
      // Narrow: stepping along the row costs less than dividing.
      int64_t a = w[0] + s.bias[0], b = w[1] + s.bias[1], c = w[2] + s.bias[2];
      int k = 0;
      for (; k < width && (a | b | c) < 0; ++k) a += s.dx[0], b += s.dx[1], c += s.dx[2];
      if (k == width) return false;
      begin = k;
      for (; k < width && (a | b | c) >= 0; ++k) a += s.dx[0], b += s.dx[1], c += s.dx[2];
      end = k;
      return true;
    }
    int64_t lo = 0, hi = width;
    for (int i = 0; i < 3; ++i) {
      const int64_t need = -s.bias[i] - w[i];  // w + k * dx >= need
      if (s.dx[i] == 0) {
        if (need > 0) return false;
      } else if (s.dx[i] > 0) {
        lo = std::max(lo, need <= 0 ? 0 : (need + s.dx[i] - 1) / s.dx[i]);
      } else {
        if (need > 0) return false;
        hi = std::min(hi, -need / -s.dx[i] + 1);
      }
    }
    if (lo >= hi) return false;
    begin = static_cast<int>(lo);
    end = static_cast<int>(hi);
    return true;
  }

  template <class Pixel>
  static void Walk(const Setup& s, Pixel&& pixel) {
    int64_t row[3] = {s.w[0], s.w[1], s.w[2]};
    for (int y = s.box.y0; y < s.box.y1; ++y) {
      int begin, end;
      if (Span(s, row, begin, end)) {
        const int64_t w[3] = {row[0] + begin * s.dx[0], row[1] + begin * s.dx[1], row[2] + begin * s.dx[2]};
        pixel(y, s.box.x0 + begin, s.box.x0 + end, w);
      }
      for (int i = 0; i < 3; ++i) row[i] += s.dy[i];
    }
  }

  static uint32_t Mix(const int64_t (&w)[3], uint8_t a, uint8_t b, uint8_t c, int64_t area) {
    return static_cast<uint32_t>((w[0] * a + w[1] * b + w[2] * c) / area);
  }

  template <class Write>
  void Filled(const Corner& c0, const Corner& c1, const Corner& c2, const Box& clip, Write write) {
    Setup s;
    if (!Prepare(c0, c1, c2, clip, s)) return;
    const Color32 a = c0.color, b = c1.color, c = c2.color;
    const bool uniform = a == b && b == c;
    Walk(s, [&](int y, int begin, int end, const int64_t (&start)[3]) {
      uint8_t* out = Row(y) + begin * 4;
      if (uniform) {
        for (int x = begin; x < end; ++x, out += 4) write(out, a.r, a.g, a.b, a.a);
        return;
      }
      int64_t w[3] = {start[0], start[1], start[2]};
      for (int x = begin; x < end; ++x, out += 4) {
        write(out, Mix(w, a.r, b.r, c.r, s.area), Mix(w, a.g, b.g, c.g, s.area), Mix(w, a.b, b.b, c.b, s.area),
              Mix(w, a.a, b.a, c.a, s.area));
        for (int i = 0; i < 3; ++i) w[i] += s.dx[i];
      }
    });
  }

  template <BlendMode Mode>
  void Textured(Corner c0, Corner c1, Corner c2, const Texture2D& texture, const Box& clip) {
    Setup s;
    if (!Prepare(c0, c1, c2, clip, s)) return;
    // The interpolation reaches the largest texel coordinate, one past the last texel the
    // triangle covers: those corners are moved in by one.
    const int maxX = std::max({c0.sx, c1.sx, c2.sx}), maxY = std::max({c0.sy, c1.sy, c2.sy});
    if (maxX > std::min({c0.sx, c1.sx, c2.sx}))
      for (Corner* c : {&c0, &c1, &c2})
        if (c->sx == maxX) --c->sx;
    if (maxY > std::min({c0.sy, c1.sy, c2.sy}))
      for (Corner* c : {&c0, &c1, &c2})
        if (c->sy == maxY) --c->sy;
    const Color32 k0 = c0.color, k1 = c1.color, k2 = c2.color;
    const bool uniform = k0 == k1 && k1 == k2;
    const bool modColour = k0.r != 255 || k1.r != 255 || k2.r != 255 || k0.g != 255 || k1.g != 255 || k2.g != 255 ||
                           k0.b != 255 || k1.b != 255 || k2.b != 255;
    const bool modAlpha = k0.a != 255 || k1.a != 255 || k2.a != 255;
    const bool rgba = texture.Format() == TextureFormat::RGBA32;
    const int bpp = rgba ? 4 : 3, texW = texture.Width(), texH = texture.Height();
    const uint8_t* pixels = texture.Data();
    const int64_t sx20 = c0.sx - c2.sx, sx21 = c1.sx - c2.sx, sy20 = c0.sy - c2.sy, sy21 = c1.sy - c2.sy;
    const int64_t sx2 = int64_t{c2.sx} * s.area, sy2 = int64_t{c2.sy} * s.area;
    const bool nonNegative = std::min({c0.sx, c1.sx, c2.sx, c0.sy, c1.sy, c2.sy}) >= 0;
    const Step stepX(s.dx[0] * sx20 + s.dx[1] * sx21, s.area), stepY(s.dx[0] * sy20 + s.dx[1] * sy21, s.area);

    Walk(s, [&](int y, int begin, int end, const int64_t (&start)[3]) {
      uint8_t* out = Row(y) + begin * 4;
      int64_t w[3] = {start[0], start[1], start[2]};
      const int64_t nx = w[0] * sx20 + w[1] * sx21 + sx2, ny = w[0] * sy20 + w[1] * sy21 + sy2;
      Stepper u(nonNegative ? nx : 0, stepX, s.area), v(nonNegative ? ny : 0, stepY, s.area);
      for (int x = begin; x < end; ++x, out += 4) {
        int64_t tx, ty;
        if (nonNegative) {
          tx = u.q, ty = v.q;
          u.Step(), v.Step();
        } else {
          tx = (w[0] * sx20 + w[1] * sx21 + sx2) / s.area;
          ty = (w[0] * sy20 + w[1] * sy21 + sy2) / s.area;
        }
        tx = std::clamp<int64_t>(tx, 0, texW - 1);
        ty = std::clamp<int64_t>(ty, 0, texH - 1);
        const uint8_t* t = pixels + (ty * texW + tx) * bpp;
        uint32_t r = t[0], g = t[1], b = t[2], a = rgba ? t[3] : 255;
        uint32_t mr = k0.r, mg = k0.g, mb = k0.b, ma = k0.a;
        if (!uniform) {
          mr = Mix(w, k0.r, k1.r, k2.r, s.area), mg = Mix(w, k0.g, k1.g, k2.g, s.area);
          mb = Mix(w, k0.b, k1.b, k2.b, s.area), ma = Mix(w, k0.a, k1.a, k2.a, s.area);
        }
        if (modColour) r = Div255(r * mr), g = Div255(g * mg), b = Div255(b * mb);
        if (modAlpha) a = Div255(a * ma);
        Blend<Mode>(out, r, g, b, a);
        for (int i = 0; i < 3; ++i) w[i] += s.dx[i];
      }
    });
  }

  // The source rectangle (sx, sy, sw, sh) stretched over the destination (dx, dy, dw, dh), each
  // pixel of the box written.
  template <class Write>
  void Copy(const Texture2D& texture, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, const Box& box,
            Write write) {
    const bool rgba = texture.Format() == TextureFormat::RGBA32;
    const int bpp = rgba ? 4 : 3, stride = texture.Width() * bpp;
    const uint8_t* pixels = texture.Data() + static_cast<ptrdiff_t>(sy) * stride + sx * bpp;
    auto texel = [&](int x, int y, int k) -> uint32_t {
      const uint8_t* t = pixels + static_cast<ptrdiff_t>(y) * stride + x * bpp;
      return k < 3 ? t[k] : (rgba ? t[3] : 255);
    };
    if (texture.GetFilterMode() == FilterMode::Point) {
      const int64_t incX = (int64_t{sw} << 16) / dw, incY = (int64_t{sh} << 16) / dh;
      for (int y = box.y0; y < box.y1; ++y) {
        const int ty = static_cast<int>(std::min<int64_t>(sh - 1, (incY / 2 + (y - dy) * incY) >> 16));
        uint8_t* out = Row(y) + box.x0 * 4;
        for (int x = box.x0; x < box.x1; ++x, out += 4) {
          const int tx = static_cast<int>(std::min<int64_t>(sw - 1, (incX / 2 + (x - dx) * incX) >> 16));
          write(out, texel(tx, ty, 0), texel(tx, ty, 1), texel(tx, ty, 2), texel(tx, ty, 3));
        }
      }
      return;
    }
    const LinearAxis across(sw, dw), down(sh, dh);
    columns_.resize(static_cast<size_t>(box.x1 - box.x0));
    for (int x = box.x0; x < box.x1; ++x) columns_[static_cast<size_t>(x - box.x0)] = across.At(x - dx);
    for (int y = box.y0; y < box.y1; ++y) {
      const LinearAxis::Sample v = down.At(y - dy);
      const uint8_t* upper = pixels + static_cast<ptrdiff_t>(v.first) * stride;
      const uint8_t* lower = pixels + static_cast<ptrdiff_t>(v.second) * stride;
      const uint32_t below = v.frac, above = 128 - v.frac;
      uint8_t* out = Row(y) + box.x0 * 4;
      for (const LinearAxis::Sample& u : columns_) {
        const uint8_t *a = upper + u.first * bpp, *b = upper + u.second * bpp;
        const uint8_t *c = lower + u.first * bpp, *d = lower + u.second * bpp;
        const uint32_t right = u.frac, left = 128 - u.frac;
        // Down first, then across, each rounded down to whole steps.
        auto mix = [&](int k) {
          return (left * ((above * a[k] + below * c[k]) >> 7) + right * ((above * b[k] + below * d[k]) >> 7)) >> 7;
        };
        write(out, mix(0), mix(1), mix(2), rgba ? mix(3) : 255);
        out += 4;
      }
    }
  }

  std::vector<LinearAxis::Sample> columns_;
  const CaptureRasterTarget& target_;
  int rowBegin_, rowEnd_;
};

// Whether a rectangle's texels run right to left or bottom to top: the back-end copies such a one
// flipped, which is drawn here as its two triangles.
bool Mirrored(Vector2 texel0, Vector2 texel1) {
  return Truncate(texel1.x - static_cast<float>(Truncate(texel0.x))) < 0 ||
         Truncate(texel1.y - static_cast<float>(Truncate(texel0.y))) < 0;
}

// What one band draws: a triangle, or a rectangle copied or filled (by its top-left and
// bottom-right corners), with the rows of the area it may touch.
struct Primitive {
  bool rectangle;
  int a, b, c;
  int rowBegin, rowEnd;
};

// What every band reads: the commands in drawing order with their primitives, and each vertex
// where the back-end puts it (target pixels from the top-left, as floats and as truncated fixed
// points in the area).
struct Prepared {
  struct Item {
    const DrawCommand* command;
    const Texture2D* texture;  // null: untextured
    size_t first, count;       // its primitives
  };
  std::vector<Item> items;
  std::vector<Primitive> primitives;
  std::vector<Vector2> flipped;
  std::vector<Fixed> fixed;
};

// The back-end's test of two triangles in a row for a rectangle: they share two corners, and
// the top-left and bottom-right corners of the second make a right angle with each other
// corner. The corners found then.
struct RectanglePair {
  int topLeft, bottomRight, other, otherOfFirst;
};

bool FindRectangle(const int* first, const int* second, std::span<const Vector2> p, RectanglePair& r) {
  int shared = 0;
  for (int j = 0; j < 3; ++j) shared += first[j] == second[0] || first[j] == second[1] || first[j] == second[2];
  if (shared != 2) return false;
  const int k0 = second[0], k1 = second[1], k2 = second[2];
  const Vector2 a = p[k0], b = p[k1], c = p[k2];
  if (a.x <= b.x && a.y <= b.y)
    r.topLeft = (a.x <= c.x && a.y <= c.y) ? k0 : k2;
  else
    r.topLeft = (b.x <= c.x && b.y <= c.y) ? k1 : k2;
  if (a.x >= b.x && a.y >= b.y)
    r.bottomRight = (a.x >= c.x && a.y >= c.y) ? k0 : k2;
  else
    r.bottomRight = (b.x >= c.x && b.y >= c.y) ? k1 : k2;
  auto otherOf = [&](const int* t) {
    for (int j = 0; j < 2; ++j)
      if (t[j] != r.topLeft && t[j] != r.bottomRight) return t[j];
    return t[2];
  };
  r.other = otherOf(second);
  r.otherOfFirst = otherOf(first);
  const Vector2 tl = p[r.topLeft], br = p[r.bottomRight];
  auto rightAngle = [&](Vector2 q) { return (tl.x == q.x && br.y == q.y) || (tl.y == q.y && br.x == q.x); };
  return rightAngle(p[r.other]) && rightAngle(p[r.otherOfFirst]);
}

// The texel coordinates of a corner, as the back-end takes them (rows from the top).
Vector2 TexelOf(const Vertex& v, const Texture2D& texture) {
  return {v.uv.x * static_cast<float>(texture.Width()), (1.0f - v.uv.y) * static_cast<float>(texture.Height())};
}

// The command's triangles in the back-end's walk: each pair in a row that makes a rectangle of one
// colour (texture coordinates across inside the texture) is one rectangle.
void AddPrimitives(const DrawList& list, Prepared& p, Prepared::Item& item, int top) {
  const auto indices = list.Indices();
  const auto vertices = list.Vertices();
  const DrawCommand& command = *item.command;
  item.first = p.primitives.size();
  auto triangle = [&](const int* t) {
    const int64_t lo = std::min({p.fixed[t[0]].y, p.fixed[t[1]].y, p.fixed[t[2]].y});
    const int64_t hi = std::max({p.fixed[t[0]].y, p.fixed[t[1]].y, p.fixed[t[2]].y});
    p.primitives.push_back({false, t[0], t[1], t[2], static_cast<int>(std::clamp<int64_t>(lo >> 1, INT32_MIN / 2, INT32_MAX / 2)),
                            static_cast<int>(std::clamp<int64_t>((hi >> 1) + 1, INT32_MIN / 2, INT32_MAX / 2))});
  };
  auto rectangle = [&](const RectanglePair& r) {
    const Color32 colour = vertices[r.topLeft].color;
    for (int k : {r.bottomRight, r.other, r.otherOfFirst})
      if (!(vertices[k].color == colour)) return false;
    if (item.texture) {
      for (int k : {r.topLeft, r.bottomRight, r.other, r.otherOfFirst})
        if (!(vertices[k].uv.x >= 0.0f && vertices[k].uv.x <= 1.0f)) return false;
      if (Mirrored(TexelOf(vertices[r.topLeft], *item.texture), TexelOf(vertices[r.bottomRight], *item.texture)))
        return false;
    }
    const Vector2 tl = p.flipped[r.topLeft], br = p.flipped[r.bottomRight];
    const int row = Truncate(tl.y) - top;
    p.primitives.push_back({true, r.topLeft, r.bottomRight, 0, row, row + std::max(Truncate(br.y - tl.y), 1)});
    return true;
  };
  const int* first = indices.data() + command.firstIndex;
  const uint32_t count = command.indexCount - command.indexCount % 3;
  const int* previous = nullptr;
  for (uint32_t t = 0; t < count; t += 3) {
    const int* current = first + t;
    if (!previous) {
      previous = current;
      continue;
    }
    RectanglePair r;
    if (FindRectangle(previous, current, p.flipped, r) && rectangle(r)) {
      previous = nullptr;
      continue;
    }
    triangle(previous);
    previous = current;
  }
  if (previous) triangle(previous);
  item.count = p.primitives.size() - item.first;
}

Prepared Prepare(const DrawList& list, const CaptureRasterTarget& target) {
  Prepared out;
  const auto commands = list.Commands();
  std::vector<DrawOrder> keys;
  keys.reserve(commands.size());
  const int layers = SortingLayers::Count();
  for (uint32_t c = 0; c < commands.size(); ++c) keys.push_back(DrawOrder::Of(commands[c], layers, 0, c));
  std::sort(keys.begin(), keys.end());
  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  const float height = static_cast<float>(target.targetHeight);
  out.flipped.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    out.flipped[i] = {vertices[i].position.x, height - vertices[i].position.y};
  for (const DrawOrder& key : keys) {
    const DrawCommand& command = commands[key.command];
    if (command.indexCount == 0 || (command.clipped && command.clipRect.Empty())) continue;
    const Texture2D* texture = nullptr;
    if (command.textured) {
      texture = dynamic_cast<const Texture2D*>(command.texture.Get());
      if (!texture) continue;  // gone (or no CPU pixels, which Drawable reports)
    }
    // The device moves the same pairs off their rectangles, so the same ones are drawn as such.
    if (texture || command.blend != BlendMode::Alpha)
      AvoidSoftwareRectangleFaults([&](int i) -> Vector2& { return out.flipped[static_cast<size_t>(i)]; }, vertices,
                                   indices.data() + command.firstIndex, command.indexCount, !texture);
    out.items.push_back({&command, texture, 0, 0});
  }
  const int top = target.targetHeight - (target.area.y + target.area.height);
  out.fixed.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    out.fixed[i] = {int64_t{Truncate(out.flipped[i].x) - target.area.x} * 2,
                    int64_t{Truncate(out.flipped[i].y) - top} * 2};
  for (Prepared::Item& item : out.items) AddPrimitives(list, out, item, top);
  return out;
}

void DrawBand(const DrawList& list, const Prepared& p, BandDrawer& band) {
  const auto vertices = list.Vertices();
  for (const Prepared::Item& item : p.items) {
    const DrawCommand& command = *item.command;
    const Box clip = band.ClipFor(command);
    if (clip.Empty()) continue;
    const Texture2D* texture = item.texture;
    auto corner = [&](int index) {
      Corner c{p.fixed[index], vertices[index].color};
      if (texture) {
        const Vector2 texel = TexelOf(vertices[index], *texture);
        c.sx = Truncate(texel.x), c.sy = Truncate(texel.y);
      }
      return c;
    };
    for (size_t i = item.first; i < item.first + item.count; ++i) {
      const Primitive& q = p.primitives[i];
      if (q.rowEnd <= clip.y0 || q.rowBegin >= clip.y1) continue;
      if (!q.rectangle) {
        band.Triangle(corner(q.a), corner(q.b), corner(q.c), texture, command.blend, clip);
        continue;
      }
      const Vector2 tl = p.flipped[q.a], br = p.flipped[q.b];
      const Color32 colour = vertices[q.a].color;
      if (texture)
        band.RectangleCopy(tl, br, TexelOf(vertices[q.a], *texture), TexelOf(vertices[q.b], *texture), *texture, colour,
                           command.blend, clip);
      else
        band.FilledRectangle(tl.x, tl.y, br.x - tl.x, br.y - tl.y, colour, clip);
    }
  }
}

}  // namespace

bool Drawable(const DrawList& list) {
  for (const DrawCommand& command : list.Commands()) {
    if (!command.textured) continue;
    const Texture* texture = command.texture.Get();
    if (texture && !dynamic_cast<const Texture2D*>(texture)) return false;
  }
  return true;
}

void Rasterise(const DrawList& list, const CaptureRasterTarget& target, Color32 clear, int bands) {
  const int rows = target.area.height;
  if (rows <= 0 || target.area.width <= 0) return;
  const Prepared prepared = Prepare(list, target);
  bands = std::clamp(bands, 1, rows);
  auto run = [&](int band) {
    BandDrawer drawer(target, rows * band / bands, rows * (band + 1) / bands);
    drawer.Clear(clear);
    DrawBand(list, prepared, drawer);
  };
  std::vector<std::jthread> others;
  others.reserve(static_cast<size_t>(bands - 1));
  for (int band = 1; band < bands; ++band) others.emplace_back(run, band);
  run(0);
}

}  // namespace Engine::Render
