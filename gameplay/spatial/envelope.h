#pragma once
// Envelope: an axis-aligned box in doubles (x grows to the right, y upwards), the unit of the
// slot spatial index.
#include <algorithm>
#include <limits>

#include "engine/core/math.h"

namespace Velmo::Gameplay::Sparvo {

struct Envelope {
  double MinX = 0;
  double MinY = 0;
  double MaxX = 0;
  double MaxY = 0;

  constexpr Envelope() = default;
  constexpr Envelope(double minX, double minY, double maxX, double maxY)
      : MinX(minX), MinY(minY), MaxX(maxX), MaxY(maxY) {}

  // The inverted box that extending turns into the other box and that meets no box.
  static constexpr Envelope EmptyBounds() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, -inf, -inf};
  }

  constexpr double Area() const { return std::max(0.0, MaxX - MinX) * std::max(0.0, MaxY - MinY); }
  // Half the perimeter.
  constexpr double Margin() const { return std::max(0.0, MaxX - MinX) + std::max(0.0, MaxY - MinY); }

  constexpr void Extend(const Envelope& other) {
    MinX = std::min(MinX, other.MinX);
    MinY = std::min(MinY, other.MinY);
    MaxX = std::max(MaxX, other.MaxX);
    MaxY = std::max(MaxY, other.MaxY);
  }

  constexpr Envelope Clone() const { return *this; }

  // Inverted (and of area 0) when the boxes do not overlap.
  constexpr Envelope Intersection(const Envelope& other) const {
    return {std::max(MinX, other.MinX), std::max(MinY, other.MinY), std::min(MaxX, other.MaxX),
            std::min(MaxY, other.MaxY)};
  }

  // The union box.
  constexpr Envelope Enlargement(const Envelope& other) const {
    Envelope result = *this;
    result.Extend(other);
    return result;
  }

  // Boxes that only touch meet.
  constexpr bool Intersects(const Envelope& other) const {
    return MinX <= other.MaxX && MinY <= other.MaxY && MaxX >= other.MinX && MaxY >= other.MinY;
  }

  constexpr Engine::Rect Rect() const {
    return {static_cast<float>(MinX), static_cast<float>(MinY), static_cast<float>(MaxX - MinX),
            static_cast<float>(MaxY - MinY)};
  }

  constexpr bool operator==(const Envelope&) const = default;
};

}  // namespace Velmo::Gameplay::Sparvo
