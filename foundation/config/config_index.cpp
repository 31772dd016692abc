/*
 * Reads the index of per-screen assets and passes the device type and orientation on to each of
 * them. Init fills the list that ChangeOrientation walks, so an orientation change before Init
 * reaches no asset.
 */
#include "foundation/config/config_index.h"

#include "foundation/config/asset_extensions.h"

namespace Velmo::Sparvo {

void ConfigIndex::Init(Device device, DeviceOrientation orientation) {
  // These are plain pointers; the shared pointers held as members keep the assets alive.
  configs = AssetExtensions::FieldsSubclassOf<Config>(*this);
  for (Config* config : configs) {
    config->Init();
    config->ChangeOrientation(device, orientation);
  }
}

void ConfigIndex::ChangeOrientation(Device device, DeviceOrientation orientation) {
  for (Config* config : configs) config->ChangeOrientation(device, orientation);
}

void ConfigIndex::Read(const Engine::AssetReader& r) {
  r.RequireReference("_librairyConfig", _librairyConfig);
  r.RequireReference("_mainConfig", _mainConfig);
  r.RequireReference("_MyGemsConfig", _MyGemsConfig);
  r.RequireReference("_myGalleryConfig", _myGalleryConfig);
  r.RequireReference("_sparvoSelectionConfig", _sparvoSelectionConfig);
  // Kept as a name only, so it is not among the objects that NonPublicFields returns.
  _shopConfig = r.ReferenceName("_shopConfig");
  r.RequireReference("_gemCardConfig", _gemCardConfig);
  r.RequireReference("_infoConfig", _infoConfig);
  r.RequireReference("_contactConfig", _contactConfig);
  r.RequireReference("_bannerConfig", _bannerConfig);
  r.RejectUnread();
}

std::vector<Engine::EditorObject*> ConfigIndex::NonPublicFields() {
  // The order follows the member declarations, which is the order promised for configs.
  return {_librairyConfig.get(), _mainConfig.get(),  _MyGemsConfig.get(),  _myGalleryConfig.get(),
          _sparvoSelectionConfig.get(), _gemCardConfig.get(), _infoConfig.get(), _contactConfig.get(),
          _bannerConfig.get()};
}

void Index::Read(const Engine::AssetReader& r) {
  r.RequireReference("_configIndex", _configIndex);
  r.RejectUnread();
}

}  // namespace Velmo::Sparvo
