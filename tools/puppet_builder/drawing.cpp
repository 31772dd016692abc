#include "tools/puppet_builder/drawing.h"

#include <cmath>
#include <numbers>

namespace PuppetBuilder {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

std::vector<Point> Ellipse(float cx, float cy, float rx, float ry, int steps) {
  std::vector<Point> points;
  for (int i = 0; i < steps; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

std::vector<Point> RoundedBox(float x, float y, float w, float h, float radius) {
  std::vector<Point> points;
  const float r = std::min(radius, std::min(w, h) / 2);
  const Point centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= 8; ++i) {
      const float a = (static_cast<float>(corner) * 0.5f - 0.5f + static_cast<float>(i) / 16) * kPi;
      points.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  return points;
}

std::vector<Point> Star(float cx, float cy, float outer, float inner, int count, float turn) {
  std::vector<Point> points;
  for (int i = 0; i < count * 2; ++i) {
    const float a = turn - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(count);
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

void Stroke(Image& image, const std::vector<Point>& line, float width, Rgb colour, float alpha) {
  const float h = width / 2;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Point a = line[i], b = line[i + 1];
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) continue;
    const float nx = -dy / len * h, ny = dx / len * h;
    image.FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour, alpha);
  }
  for (const Point& p : line) image.FillPolygon(Ellipse(p.x, p.y, h, h, 16), colour, alpha);
}

std::vector<Point> Grown(const std::vector<Point>& polygon, float d) {
  float cx = 0, cy = 0;
  for (const Point& p : polygon) cx += p.x, cy += p.y;
  cx /= static_cast<float>(polygon.size()), cy /= static_cast<float>(polygon.size());
  std::vector<Point> out;
  for (const Point& p : polygon) {
    const float dx = p.x - cx, dy = p.y - cy, len = std::sqrt(dx * dx + dy * dy);
    out.push_back(len > 0 ? Point{p.x + dx / len * d, p.y + dy / len * d} : p);
  }
  return out;
}

void Inked(Image& image, const std::vector<Point>& polygon, Rgb fill, Rgb ink, float outline) {
  std::vector<Point> closed = polygon;
  closed.push_back(polygon.front());
  Stroke(image, closed, outline * 2, ink);
  image.FillPolygon(polygon, fill);
}

Rgb Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
          static_cast<float>(rgb & 255) / 255};
}

}  // namespace PuppetBuilder
