#pragma once
// Affine2D: a 2D affine map of draw-list positions (x' = a x + c y + tx, y' = b x + d y + ty),
// the identity by default. A list submitted with one is drawn as if its positions had been
// mapped by it; clip rectangles are not mapped (they are target pixels already).
#include <cmath>
#include <optional>

#include "engine/core/math.h"

namespace Engine::Render {

struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // The x-y part of a matrix applied to points at z = 0 (a camera's or an object's placement).
  static Affine2D FromMatrix(const Matrix4x4& m) {
    return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
  }
  constexpr bool operator==(const Affine2D&) const = default;
  constexpr bool IsIdentity() const { return *this == Affine2D{}; }
  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // `this` after `first`.
  constexpr Affine2D operator*(const Affine2D& first) const {
    return {a * first.a + c * first.b,           b * first.a + d * first.b,
            a * first.c + c * first.d,           b * first.c + d * first.d,
            a * first.tx + c * first.ty + tx,    b * first.tx + d * first.ty + ty};
  }
  // The map back; none for a singular or non-finite one.
  std::optional<Affine2D> Inverse() const {
    const float det = a * d - b * c;
    if (!(det != 0) || !std::isfinite(det)) return std::nullopt;
    Affine2D r{d / det, -b / det, -c / det, a / det, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

}  // namespace Engine::Render
