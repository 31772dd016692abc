/*
 * Joins ids onto URL() by plain concatenation, so they enter the address exactly as given, without
 * percent-encoding, and the base must already be stored when a builder is called.
 */
#include "foundation/images/data_api.h"

#include "foundation/config/layout_facade.h"
#include "foundation/prefs/player_props.h"

namespace Velmo::Sparvo {

std::string DataAPI::URL() { return PlayerProps::BaseURLForAsset(); }

std::string DataAPI::GetUnifiedBannerBackgroundAPIURL(std::string_view bannerID) {
  return URL() + "/banners/" + std::string(bannerID) + "/unified_layout.png";
}

Uri DataAPI::GetEmptyPreviewUrl(std::string_view drawingId) {
  const std::string& prefix = Facade::mainConfig().MysteriousPrefixID;
  // An empty prefix would match every id and give them all one preview.
  const std::string_view id = !prefix.empty() && drawingId.starts_with(prefix) ? std::string_view(prefix) : drawingId;
  // With an empty base the text is "/previews/12.jpg", which Uri rejects; the builders that return
  // strings hand back such a rootless path without an error.
  return Uri(URL() + "/previews/" + std::string(id) + ".jpg");
}

std::string DataAPI::GetCompletedPreviewUrl(std::string_view drawingId, std::string_view byNumbersId) {
  return URL() + "/byNumbers/" + std::string(drawingId) + "/" + std::string(byNumbersId) + ".jpg";
}

std::string DataAPI::GetModelURL(std::string_view modelID) { return URL() + "/modelsV2/" + std::string(modelID) + ".json"; }

}  // namespace Velmo::Sparvo
