#pragma once
// DataAPI: the content server's addresses, built on the content base URL stored at start-up
// (PlayerProps::BaseURLForAsset), which is used as stored, without adding or removing a slash.
//
//   base + "/banners/" + id + "/unified_layout.png"
//   base + "/previews/" + id + ".jpg"        (an id starting with the mysterious prefix: the prefix)
//   base + "/byNumbers/" + drawing + "/" + level + ".jpg"
//   base + "/modelsV2/" + id + ".json"
#include <string>
#include <string_view>

#include "foundation/images/uri.h"

namespace Velmo::Sparvo {

class DataAPI {
 public:
  DataAPI() = delete;

  // The stored content base URL (empty when none was stored).
  static std::string URL();

  static std::string GetUnifiedBannerBackgroundAPIURL(std::string_view bannerID);
  // Every artwork whose id begins with the main configuration's MysteriousPrefixID shares the
  // preview of the prefix itself ("mysterious_42" -> ".../previews/mysterious_.jpg"). Throws
  // std::invalid_argument when the address is no absolute URI (no base URL was stored).
  static Uri GetEmptyPreviewUrl(std::string_view drawingId);
  static std::string GetCompletedPreviewUrl(std::string_view drawingId, std::string_view byNumbersId);
  static std::string GetModelURL(std::string_view modelID);
};

}  // namespace Velmo::Sparvo
