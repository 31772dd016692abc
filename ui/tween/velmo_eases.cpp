/*
 * Maps an ease value to its easing function through a fixed table, with linear for values outside
 * it.
 */
#include "ui/tween/velmo_eases.h"

#include <array>
#include <cstddef>

namespace Velmo::UI {

VelmoEases::Function VelmoEases::GetFunction(Ease ease) {
  using E = EasingFunction;
  // The position is the numeric ease value: 0 is linear, then ten families take three places each,
  // in, out and in-out. Value 8 gives Cubic::EaseOut, and moving a row would change the curves of
  // the values it covers.
  static constexpr std::array<Function, 31> kCurves = {
      &E::Linear::Ease,
      &E::Sinusoidal::EaseIn, &E::Sinusoidal::EaseOut, &E::Sinusoidal::EaseInOut,
      &E::Quadratic::EaseIn, &E::Quadratic::EaseOut, &E::Quadratic::EaseInOut,
      &E::Cubic::EaseIn, &E::Cubic::EaseOut, &E::Cubic::EaseInOut,
      &E::Quartic::EaseIn, &E::Quartic::EaseOut, &E::Quartic::EaseInOut,
      &E::Quintic::EaseIn, &E::Quintic::EaseOut, &E::Quintic::EaseInOut,
      &E::Exponential::EaseIn, &E::Exponential::EaseOut, &E::Exponential::EaseInOut,
      &E::Circular::EaseIn, &E::Circular::EaseOut, &E::Circular::EaseInOut,
      &E::Back::EaseIn, &E::Back::EaseOut, &E::Back::EaseInOut,
      &E::Elastic::EaseIn, &E::Elastic::EaseOut, &E::Elastic::EaseInOut,
      &E::Bounce::EaseIn, &E::Bounce::EaseOut, &E::Bounce::EaseInOut,
  };
  const int index = static_cast<int>(ease);
  // Tested while still signed, since a negative value turned into size_t would become a huge
  // index.
  if (index < 0 || index >= static_cast<int>(kCurves.size())) return &E::Linear::Ease;
  return kCurves[static_cast<std::size_t>(index)];
}

}  // namespace Velmo::UI
