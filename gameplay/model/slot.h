#pragma once
// Slot: one gem place of an artwork: its cut, rotation, scale and centre, in drawing units
// (origin at the centre of the drawing, y up). It gives the spatial index its box and the board
// the emboss sprite that marks it while it is empty.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "gameplay/spatial/envelope.h"
#include "gameplay/spatial/spatial_data.h"
#include "gems/catalogue/shape_type.h"

namespace Velmo::Gameplay::Sparvo {

// An emboss sprite name and the mirror factors (1 or -1) the board multiplies into the slot's
// local x and y scale.
struct EmbosseType {
  std::string name;
  float xFactor = 1;
  float yFactor = 1;
  bool operator==(const EmbosseType&) const = default;
};

class Slot final : public ISpatialData {
 public:
  // The side, in drawing units, of the square a gem of scale 1 occupies.
  static constexpr float GemSize = 73;

  Slot() = default;
  Slot(Gems::ShapeType cut, float rotation, float scale, Engine::Vector2 centre)
      : e(cut), t(rotation), s(scale), p(centre) {}

  Gems::ShapeType e = Gems::ShapeType::brillant;  // the cut
  float t = 0;                                    // rotation in radians, counter-clockwise on screen
  float s = 0;                                    // uniform scale: a gem is GemSize * s wide
  Engine::Vector2 p;                              // centre
  int32_t Index = 0;                              // position in the model's slots; set by the board
  float CollisionScaleFactor = 1;                 // envelope against drawn size; set by the board

  // The box of the slot, computed on the first request and kept: CollisionScaleFactor must be
  // set before. The first request fills a cache without a lock, so make it before the slot is
  // shared with another thread.
  const Sparvo::Envelope& Envelope() const override;
  Sparvo::Envelope ComputeEnvelope() const;

  // Translate(p) x Rotate(t about the screen axis) x Scale(s, s, 0).
  Engine::Matrix4x4 GetMatrix() const;

  // The emboss sprite for the board's variant (empty for none), picked by the rotation step.
  EmbosseType GetEmbosseType(std::string_view variant) const;

  // Twelfths of a turn clockwise, 0 to 11, that the rotation t stands for.
  static int RotationStep(float t);

 private:
  // Width over height of each cut's envelope rectangle, by ShapeType.
  static constexpr std::array<float, Gems::ShapeTypeCount> _shapeRatios = {
      1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.736f, 1.0f, 2.018f, 0.718f, 0.723f, 0.732f, 0.95f};
  // Cuts whose emboss sprites may be mirrored on both axes: assher, carre, coussin, emeraude,
  // ovale, rectangle.
  static constexpr std::array<bool, Gems::ShapeTypeCount> _xySymmetryHashSet = {
      true, false, true, false, true, true, false, false, true, false, true, false};

  mutable std::optional<Sparvo::Envelope> _envelope;
};

}  // namespace Velmo::Gameplay::Sparvo
