/*
 * Works out where a slot lies and which emboss sprite marks it, from its cut, rotation, scale and
 * centre. Envelope caches the box that ComputeEnvelope gets by sending four corners through
 * GetMatrix, so a field changed after the first request no longer affects it. GetEmbosseType turns
 * the rotation into one of twelve steps with RotationStep and looks up a sprite suffix and mirror
 * factors.
 */
#include "gameplay/model/slot.h"

#include <algorithm>
#include <cmath>

namespace Velmo::Gameplay::Sparvo {
namespace {

struct EmbosseStep {
  int suffix;
  float x;
  float y;
};

// By rotation step: the sprite suffix and the mirror factors.
constexpr std::array<EmbosseStep, 12> kSymmetricSteps = {{
    {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {1, -1, 1}, {0, -1, 1}, {11, -1, 1},
    {0, -1, -1}, {1, -1, -1}, {2, 1, -1}, {1, 1, -1}, {0, 1, -1}, {11, 1, 1},
}};
constexpr std::array<EmbosseStep, 12> kOtherSteps = {{
    {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {1, -1, 1}, {0, -1, 1}, {11, -1, 1},
    {10, -1, 1}, {9, -1, 1}, {8, 1, 1}, {9, 1, 1}, {10, 1, 1}, {11, 1, 1},
}};

constexpr float kTwoPi = 6.2831855f;
constexpr float kTwelfth = 0.5235988f;

}  // namespace

const Sparvo::Envelope& Slot::Envelope() const {
  if (!_envelope) _envelope = ComputeEnvelope();
  return *_envelope;
}

Sparvo::Envelope Slot::ComputeEnvelope() const {
  const auto cut = static_cast<size_t>(e);
  const float ratio = cut < _shapeRatios.size() ? _shapeRatios[cut] : 1.0f;
  const float c = CollisionScaleFactor;
  // The longer side stays GemSize and the ratio shortens the other: 0.736 gives about 53.7 by 73,
  // 2.018 gives 73 by about 36.2, both before CollisionScaleFactor.
  const float w = (ratio < 1 ? GemSize * ratio : GemSize) * c;
  const float h = (ratio < 1 ? GemSize : GemSize / ratio) * c;

  const Engine::Matrix4x4 matrix = GetMatrix();
  const std::array<Engine::Vector3, 4> corners = {
      matrix.MultiplyPoint({-w / 2, -h / 2, 0}), matrix.MultiplyPoint({-w / 2, h / 2, 0}),
      matrix.MultiplyPoint({w / 2, h / 2, 0}), matrix.MultiplyPoint({w / 2, -h / 2, 0})};
  Sparvo::Envelope box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
  for (const Engine::Vector3& corner : corners) box.Extend({corner.x, corner.y, corner.x, corner.y});
  return box;
}

Engine::Matrix4x4 Slot::GetMatrix() const {
  return Engine::Matrix4x4::Translate({p.x, p.y, 0}) * Engine::Matrix4x4::RotateZ(t * Engine::Mathf::Rad2Deg) *
         Engine::Matrix4x4::Scale({s, s, 0});
}

// Subtracting from a full turn reverses the direction: t = pi/2 leaves three quarters of a turn,
// so q is 9 and the step 9. The floor brings negative angles and extra turns back into one turn.
int Slot::RotationStep(float t) {
  float a = kTwoPi - t;
  a = a - std::floor(a / kTwoPi) * kTwoPi;
  const float q = a / kTwelfth;
  // Only a rotation far beyond any real one could leave [0, 12) here; it counts as step 0.
  if (!(q >= 0 && q <= 12)) return 0;
  const int step = static_cast<int>(Engine::Mathf::RoundHalfEven(static_cast<double>(q)));
  // A q such as 11.7 rounds to 12, which is the same position as step 0.
  return step % 12;
}

EmbosseType Slot::GetEmbosseType(std::string_view variant) const {
  const int shape = static_cast<int>(e);
  if (!variant.empty()) {
    return {std::to_string(shape) + "_0_" + std::string(variant), 1, 1};
  }
  if (e == Gems::ShapeType::brillant) return {"1_0", 1, 1};

  const bool symmetric = Gems::IsShapeType(shape) && _xySymmetryHashSet[static_cast<size_t>(shape)];
  const EmbosseStep& step = (symmetric ? kSymmetricSteps : kOtherSteps)[static_cast<size_t>(RotationStep(t))];
  return {std::to_string(shape) + "_" + std::to_string(step.suffix), step.x, step.y};
}

}  // namespace Velmo::Gameplay::Sparvo
