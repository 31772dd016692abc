#pragma once
// The twelve gem cuts. Their names are data: the first part of every gem id, the names of the
// cut meshes and the keys of per-cut tables, so they keep this exact (lower-case) spelling.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Velmo::Gems {

enum class ShapeType : uint16_t {
  assher = 0,
  brillant = 1,
  carre = 2,
  coeur = 3,
  coussin = 4,
  emeraude = 5,
  goutte = 6,
  navette = 7,
  ovale = 8,
  poire = 9,
  rectangle = 10,
  trillion = 11,
};

inline constexpr int ShapeTypeCount = 12;

inline constexpr std::array<std::string_view, ShapeTypeCount> ShapeTypeNames = {
    "assher", "brillant", "carre", "coeur", "coussin", "emeraude",
    "goutte", "navette", "ovale", "poire", "rectangle", "trillion",
};

constexpr bool IsShapeType(int64_t value) { return value >= 0 && value < ShapeTypeCount; }

// The member name of the cut; an empty text for a value that is not one of the twelve.
constexpr std::string_view ShapeTypeName(ShapeType shape) {
  const auto value = static_cast<int64_t>(shape);
  return IsShapeType(value) ? ShapeTypeNames[static_cast<size_t>(value)] : std::string_view();
}

// The cut of that exact (case-sensitive) name.
constexpr std::optional<ShapeType> ParseShapeType(std::string_view name) {
  for (size_t i = 0; i < ShapeTypeNames.size(); ++i) {
    if (ShapeTypeNames[i] == name) return static_cast<ShapeType>(i);
  }
  return std::nullopt;
}

}  // namespace Velmo::Gems
