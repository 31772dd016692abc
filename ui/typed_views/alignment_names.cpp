/*
 * Looks an alignment up by name in a small fixed table, comparing exactly, so "topleft" gives no
 * result.
 */
#include "ui/typed_views/alignment_names.h"

#include <array>
#include <utility>

namespace Velmo::UI {

std::optional<UIUtils::Alignment> TryParseAlignment(std::string_view name) {
  using A = UIUtils::Alignment;
  // The size must match the number of rows. A larger one would add entries with empty text and the
  // value 0, and an empty name would then parse as Center.
  static constexpr std::array<std::pair<std::string_view, A>, 9> kNames{{{"Center", A::Center},
                                                                          {"Left", A::Left},
                                                                          {"Right", A::Right},
                                                                          {"Top", A::Top},
                                                                          {"Bottom", A::Bottom},
                                                                          {"TopLeft", A::TopLeft},
                                                                          {"TopRight", A::TopRight},
                                                                          {"BottomLeft", A::BottomLeft},
                                                                          {"BottomRight", A::BottomRight}}};
  for (const auto& [text, value] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

}  // namespace Velmo::UI
