#pragma once
// Alignments by name, as parameter assets spell them.
#include <optional>
#include <string_view>

#include "ui/typed_views/alignment.h"

namespace Velmo::UI {

// "Center", "Left", ..., "BottomRight"; none for another name.
std::optional<UIUtils::Alignment> TryParseAlignment(std::string_view name);

}  // namespace Velmo::UI
