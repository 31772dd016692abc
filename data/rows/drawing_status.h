#pragma once
// DrawingStatus: an artwork's status, stored by name in the content database.
#include <optional>
#include <string_view>

namespace Velmo::Sparvo {

enum class DrawingStatus { FREE = 0, PREMIUM = 1, FREE_WITHOUT_AD = 2, LOCKED_FOR_CHINA = 3 };

const char* DrawingStatusName(DrawingStatus status);
// The status of a stored name, compared without regard to ASCII case; none for another name.
std::optional<DrawingStatus> ParseDrawingStatus(std::string_view name);

}  // namespace Velmo::Sparvo
