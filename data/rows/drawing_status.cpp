/*
 * Maps DrawingStatus to its stored name and back through one table, so the two directions cannot
 * disagree.
 */
#include "data/rows/drawing_status.h"

#include <array>
#include <cctype>

namespace Velmo::Sparvo {
namespace {

// Indexed by the enum's numeric value, and the parser casts the index back, so the order must
// match DrawingStatus: entry 2 is FREE_WITHOUT_AD.
constexpr std::array<const char*, 4> kNames = {"FREE", "PREMIUM", "FREE_WITHOUT_AD", "LOCKED_FOR_CHINA"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

const char* DrawingStatusName(DrawingStatus status) { return kNames.at(static_cast<size_t>(status)); }

std::optional<DrawingStatus> ParseDrawingStatus(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (EqualsIgnoreCase(name, kNames[i])) return static_cast<DrawingStatus>(i);
  return std::nullopt;
}

}  // namespace Velmo::Sparvo
