/*
 * Rasterises the shape on the CPU, pixel by pixel. FillTarget reads the size, roundness, edge
 * width and colours from the material, blends one colour per row, and turns each pixel centre's
 * Distance to the outline into an alpha. The shape is centred on the target, though its size comes
 * from the material.
 */
#include "ui/buttons/oblong_shader.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"

namespace Velmo::UI {

namespace {

// Signed distance from a point to the rounded box centred on the origin (negative inside),
// with p in the first quadrant.
float Distance(float px, float py, float halfW, float halfH, float radius) {
  // With half sizes 50 and 20 and radius 20, the point (50, 0) gives q = (20, 0) and distance 0,
  // on the outline; the centre gives -20, and the corner (50, 20) about 8.3, outside the rounding.
  const float qx = px - (halfW - radius), qy = py - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

bool OblongShader::FillTarget(const Engine::Material& material, Engine::Texture2D& target) const {
  if (target.Format() != Engine::TextureFormat::RGBA32) return false;
  const Engine::Vector4 dim = material.GetVector(kHalfDim);
  const Engine::Color bottom = material.GetColor(kBottomColor), top = material.GetColor(kTopColor);
  const int width = target.Width(), height = target.Height();
  const float halfW = std::max(dim.x, 0.0f) * 0.5f, halfH = std::max(dim.y, 0.0f) * 0.5f;
  const float radius = Engine::Mathf::Clamp01(dim.z) * std::min(halfW, halfH);
  const float edge = std::max(dim.w, 0.0f);
  const float cx = static_cast<float>(width) * 0.5f, cy = static_cast<float>(height) * 0.5f;

  for (int y = 0; y < height; ++y) {
    // Storage rows run from the top.
    uint8_t* out = target.MutableData() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(target.Stride());
    // Sampled at the row's centre: with 4 rows t runs from 0.125 to 0.875, so neither end colour
    // is reached exactly.
    const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    const Engine::Color row = Engine::Color::LerpUnclamped(bottom, top, t);
    const float py = std::fabs(static_cast<float>(y) + 0.5f - cy);
    for (int x = 0; x < width; ++x) {
      const float px = std::fabs(static_cast<float>(x) + 0.5f - cx);
      const float d = Distance(px, py, halfW, halfH, radius);
      // With an edge of 2, a pixel 0.5 inside the outline gets a coverage of 0.25 and one 1.5
      // inside gets 0.75. An edge of 0 must not reach the division.
      const float coverage = edge > 0 ? Engine::Mathf::Clamp01(-d / edge) : (d < 0 ? 1.0f : 0.0f);
      out[0] = Engine::ToByte(row.r);
      out[1] = Engine::ToByte(row.g);
      out[2] = Engine::ToByte(row.b);
      // Only alpha carries the shape; the colour channels are written in full even where nothing
      // is covered.
      out[3] = Engine::ToByte(row.a * coverage);
      out += 4;
    }
  }
  return true;
}

}  // namespace Velmo::UI
