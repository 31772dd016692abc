#pragma once
// Product lines of the gems, and the two gem asset bundles. A gem record stores its pack as
// text: a gem is in a pack when that text equals the member's name exactly.
#include <array>
#include <optional>
#include <string_view>

namespace Velmo::Gems {

enum class PACK { sparvo = 0, sparvoSpecial = 1, fusion = 2, fusionSpecial = 3, ktzWhite = 4, ktzBlack = 5 };

inline constexpr std::array<std::string_view, 6> PackNames = {"sparvo",        "sparvoSpecial", "fusion",
                                                              "fusionSpecial", "ktzWhite",      "ktzBlack"};

constexpr std::string_view PackName(PACK pack) { return PackNames[static_cast<size_t>(pack)]; }

constexpr std::optional<PACK> ParsePack(std::string_view name) {
  for (size_t i = 0; i < PackNames.size(); ++i)
    if (PackNames[i] == name) return static_cast<PACK>(i);
  return std::nullopt;
}

// Each bundle is named after its member.
enum class GemBundle { gems = 0, embosses = 1 };

inline constexpr std::array<std::string_view, 2> GemBundleNames = {"gems", "embosses"};

constexpr std::string_view GemBundleName(GemBundle bundle) { return GemBundleNames[static_cast<size_t>(bundle)]; }

}  // namespace Velmo::Gems
