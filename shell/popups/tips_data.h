#pragma once
// The gameplay tips the tips popup lists, in order: the term key of each caption and the name
// of its packaged picture.
#include <array>
#include <string_view>

namespace Velmo::Sparvo {

struct TipsData {
  std::string_view TitleLocKey;
  std::string_view ImageName;
};

inline constexpr std::string_view TipsTitleLocKey = "tips";

inline constexpr std::array<TipsData, 8> GameplayTips = {{
    {"tips.tapToFill", "tips-01"},
    {"tips.twoFingerToMove", "tips-02"},
    {"tips.roll", "tips-03"},
    {"tips.zoom", "tips-04"},
    {"tips.tapToSelect", "tips-05"},
    {"tips.longPressDrag", "tips-06"},
    {"tips.longPressSelect", "tips-07"},
    {"tips.longPressSee", "tips-08"},
}};

}  // namespace Velmo::Sparvo
