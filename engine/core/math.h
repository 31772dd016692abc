/*
 * Defines plain value types with their short arithmetic inline and the longer routines declared
 * only. Default construction gives a neutral value: zero vectors, the identity rotation and
 * matrix, opaque black colours. Equality compares the floats exactly, while Mathf::Approximately
 * allows a tolerance. Angles are passed and returned in degrees. Rotations and matrices compose
 * from right to left: in a * b, b acts first.
 */
#pragma once
// Small value types of the engine: vectors, quaternions, colours, rectangles and 4x4 matrices.
#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Enough for comparing lengths without the square root: (3, 4) gives 25 where Magnitude gives 5.
  float SqrMagnitude() const { return x * x + y * y; }
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t is not clamped, unlike in Mathf::Lerp: t = 1.5 goes past b by half the distance.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed where a Vector3 is wanted, with z = 0. The way back is
  // explicit because it drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector2 XY() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // The order matters: x cross y gives +z, y cross x gives -z.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

// Holds the axis times sin(angle / 2) in x, y, z and cos(angle / 2) in w, so 90 degrees about z is
// about (0, 0, 0.707, 0.707). Only unit values stand for pure rotations.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  // Rotation about the z axis by the given angle in degrees.
  static Quaternion FromEulerZ(float degrees);
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  Vector3 EulerAngles() const;  // degrees, each in [0, 360)
  Quaternion Normalized() const;
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  // This is the conjugate, which equals the inverse only at length 1; call Normalized first for
  // other values.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Alpha takes part and nothing is clamped, so White() + White() has alpha 2; ToByte brings such
  // values back into range.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Unclamped linear blend.
  static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
  static Color Lerp(Color a, Color b, float t);
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// 8-bit colour, as stored in images.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color32&) const = default;
};

// One channel of 0..1 as a byte: clamped, rounded to the nearest step; NaN gives 0.
uint8_t ToByte(float channel);
Color32 ToColor32(Color c);
// Dividing by 255 maps 255 to exactly 1, and ToColor32 turns the result back into the same bytes.
constexpr Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
// A byte colour times a colour, channel by channel, rounded and kept within 0..255.
Color32 Tinted(Color32 c, Color tint);

// Stored as the low corner and a size. Nothing here corrects a negative width or height, which
// makes XMax smaller than XMin.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  // The low edges are inside and the high edges outside, so a point on the border of two adjoining
  // tiles belongs to one of them: 0..10 holds 0 but not 10.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    // The tests are strict, so rectangles that only touch, such as 0..10 and 10..20, do not
    // overlap.
    return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
  }
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
};

// Column-major affine 4x4 matrix: m[column][row].
struct Matrix4x4 {
  // Starts as identity, so the builders write only the entries that may differ. Columns 0 to 2 are
  // the images of the axes and column 3 is the translation.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 RotateZ(float degrees);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
  Matrix4x4 operator*(const Matrix4x4& o) const;
  // Treats p as having w = 1 and adds the translation, without a perspective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Ignores the translation, as wanted for directions and offsets, but still applies the matrix's
  // scale.
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 InverseAffine() const;
  Vector3 GetColumn3(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
};

namespace Mathf {
constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// NaN fails both tests and comes back unchanged. lo must not exceed hi for the result to lie
// within the bounds.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v);
// Rounding to the nearest integer with halves going to the even neighbour.
float RoundHalfEven(float v);
double RoundHalfEven(double v);
int RoundToInt(float v);  // half to even
bool Approximately(float a, float b);
// Critically damped smoothing towards a target with unlimited speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
}  // namespace Mathf

}  // namespace Engine
