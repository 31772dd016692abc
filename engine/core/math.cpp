/*
 * Implements the rotation, colour, matrix and smoothing arithmetic declared in the header.
 * Matrices are stored by column and multiply column vectors, so in a product the right-hand factor
 * acts first, and quaternions follow the same order. EulerAngles normalizes its quaternion first,
 * while rotating a vector and building a matrix expect unit length. No function keeps state;
 * SmoothDamp's velocity lives with its caller.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <limits>

namespace Engine {

Quaternion Quaternion::FromEulerZ(float degrees) {
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  return {0, 0, std::sin(half), std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied in the order z, x, y (as rotations about the fixed axes y, then x, then z).
  const float cx = std::cos(xDeg * Mathf::Deg2Rad * 0.5f), sx = std::sin(xDeg * Mathf::Deg2Rad * 0.5f);
  const float cy = std::cos(yDeg * Mathf::Deg2Rad * 0.5f), sy = std::sin(yDeg * Mathf::Deg2Rad * 0.5f);
  const float cz = std::cos(zDeg * Mathf::Deg2Rad * 0.5f), sz = std::sin(zDeg * Mathf::Deg2Rad * 0.5f);
  const Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
  return qy * qx * qz;
}

static float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle such as -1e-6 becomes exactly 360 when 360 is added in float, so it is
  // folded to 0.
  return d >= 360.0f ? 0.0f : d;
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // Near x = 90 or -90 degrees, y and z turn about the same axis and only their combination can be
  // recovered. All of it goes to y: Euler(90, 30, 10) comes back as (90, 20, 0).
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(Mathf::PI / 2, sinX);
    ey = 2.0f * std::atan2(q.y, q.w);
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < std::numeric_limits<float>::epsilon()) return Identity();
  return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  // For a unit quaternion, these two cross products give the same result as q * v * inverse(q).
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

uint8_t ToByte(float channel) {
  if (!(channel > 0)) return 0;
  // The upper bound is tested before the cast, since a byte cannot hold larger values. 0.5 gives
  // 127.5, which rounds away from zero to 128.
  return channel >= 1 ? 255 : static_cast<uint8_t>(std::lround(channel * 255.0f));
}

Color32 ToColor32(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color32 Tinted(Color32 c, Color tint) {
  auto scale = [](uint8_t channel, float factor) -> uint8_t {
    const float v = static_cast<float>(channel) * factor;
    if (!(v > 0)) return 0;
    return v >= 255 ? 255 : static_cast<uint8_t>(std::lround(v));
  };
  return {scale(c.r, tint.r), scale(c.g, tint.g), scale(c.b, tint.b), scale(c.a, tint.a)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::RotateZ(float degrees) { return Rotate(Quaternion::FromEulerZ(degrees)); }

// Column c is where axis c lands: for 90 degrees about z, column 0 becomes (0, 1, 0).
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  Matrix4x4 r;
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = 1 - 2 * (yy + zz);
  r.m[0][1] = 2 * (xy + wz);
  r.m[0][2] = 2 * (xz - wy);
  r.m[1][0] = 2 * (xy - wz);
  r.m[1][1] = 1 - 2 * (xx + zz);
  r.m[1][2] = 2 * (yz + wx);
  r.m[2][0] = 2 * (xz + wy);
  r.m[2][1] = 2 * (yz - wx);
  r.m[2][2] = 1 - 2 * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the columns equals Rotate * Scale, so a point is scaled first, then rotated, then
  // moved.
  for (int c = 0; c < 3; ++c) {
    const float f = c == 0 ? s.x : (c == 1 ? s.y : s.z);
    for (int row = 0; row < 3; ++row) r.m[c][row] *= f;
  }
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  // Column c of the product is this matrix's columns weighted by o's column c, summed in
  // order k = 0..3; the rows are independent, so the compiler does the four at once.
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c) {
    float sum[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const float w = o.m[c][k];
      for (int row = 0; row < 4; ++row) sum[row] += m[k][row] * w;
    }
    for (int row = 0; row < 4; ++row) r.m[c][row] = sum[row];
  }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
  // Inverse of the upper 3x3 by cofactors, then the translation.
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float d = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Matrix4x4 r;
  // A matrix that flattens space has no inverse, so identity is returned. The bound is on the
  // determinant: a uniform scale of 1e-7 gives about 1e-21 and is treated the same way.
  if (std::fabs(det) < 1e-20f) return r;
  const float inv = 1.0f / det;
  r.m[0][0] = (e * i - f * h) * inv;
  r.m[1][0] = (c * h - b * i) * inv;
  r.m[2][0] = (b * f - c * e) * inv;
  r.m[0][1] = (f * g - d * i) * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[2][1] = (c * d - a * f) * inv;
  r.m[0][2] = (d * h - e * g) * inv;
  r.m[1][2] = (b * g - a * h) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  const Vector3 t{m[3][0], m[3][1], m[3][2]};
  // Reads the 3x3 part of r, so it must come after the nine entries above. Scale 2 with
  // translation 10 inverts to scale 0.5 with translation -5.
  const Vector3 it = r.MultiplyVector(t);
  r.m[3][0] = -it.x;
  r.m[3][1] = -it.y;
  r.m[3][2] = -it.z;
  return r;
}

namespace Mathf {

// A reversed range works: a = 10, b = 0, v = 2.5 gives 0.75. Equal ends give 0 instead of a
// division by zero.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

// nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2 and
// 3.5 gives 4.
float RoundHalfEven(float v) { return std::nearbyint(v); }
double RoundHalfEven(double v) { return std::nearbyint(v); }
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

// The tolerance grows with the larger value: about 0.001 around 1000. The tiny absolute floor lets
// 0 equal 0, since the comparison is strict.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x without calling the exponential. From 0 towards 10 with velocity 0,
  // smoothTime 1 and deltaTime 0.5, x is 1, exp is about 0.368 and the result about 2.63.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // The two sides agree when a step has overshot the target, from below or from above; the result
  // then stops on the target with velocity 0.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
  }
  return output;
}

}  // namespace Mathf
}  // namespace Engine
