#pragma once
// ConfigIndex gathers the per-screen assets of the layout configuration; Index, the packaged
// asset "Index", refers to it. Start-up calls ConfigIndex::Init once with the device type and
// orientation, and every settled orientation change calls ChangeOrientation.
//
// The gem tray's configuration is referenced here by resource name and handed out unchanged:
// it is not a Config, and its type belongs to the gameplay code, which loads it through
// shopConfig<T>().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/editor_asset.h"
#include "foundation/config/asset_singleton.h"
#include "foundation/config/layout_screen_configs.h"
#include "foundation/config/main_config.h"

namespace Velmo::Gameplay::Sparvo {
class ShopConfig;
}

namespace Velmo::Sparvo {

class ConfigIndex : public Engine::EditorAsset {
 public:
  LibrairyConfig& librairyConfig() const { return *_librairyConfig; }
  MainConfig& mainConfig() const { return *_mainConfig; }
  MyGemsConfig& myGemsConfig() const { return *_MyGemsConfig; }
  MyGalleryConfig& myGalleryConfig() const { return *_myGalleryConfig; }
  SparvoSelectionConfig& sparvoSelectionConfig() const { return *_sparvoSelectionConfig; }
  GemCardConfig& gemCardConfig() const { return *_gemCardConfig; }
  InfoConfig& infoConfig() const { return *_infoConfig; }
  ContactConfig& contactConfig() const { return *_contactConfig; }
  BannerConfig& bannerConfig() const { return *_bannerConfig; }

  // The resource name of the gem tray's configuration; none when the index has none.
  const std::optional<std::string>& shopConfigName() const { return _shopConfig; }
  // The gem tray's configuration loaded as T (an editor asset type); null when there is none.
  template <class T = Velmo::Gameplay::Sparvo::ShopConfig>
  std::shared_ptr<T> shopConfig() const {
    return _shopConfig ? Engine::EditorAssets::Load<T>(*_shopConfig) : nullptr;
  }

  // The Config assets of the index in declaration order, gathered by Init.
  std::vector<Config*> configs;

  // Gathers the Config assets, then for each in order builds its entries and sets the device
  // type and orientation.
  void Init(Device device, DeviceOrientation orientation);
  // Sets the device type and orientation on every Config asset; entries are not rebuilt.
  void ChangeOrientation(Device device, DeviceOrientation orientation);

  void Read(const Engine::AssetReader& reader) override;
  std::vector<Engine::EditorObject*> NonPublicFields() override;

 private:
  std::shared_ptr<LibrairyConfig> _librairyConfig;
  std::shared_ptr<MainConfig> _mainConfig;
  std::shared_ptr<MyGemsConfig> _MyGemsConfig;
  std::shared_ptr<MyGalleryConfig> _myGalleryConfig;
  std::shared_ptr<SparvoSelectionConfig> _sparvoSelectionConfig;
  std::optional<std::string> _shopConfig;
  std::shared_ptr<GemCardConfig> _gemCardConfig;
  std::shared_ptr<InfoConfig> _infoConfig;
  std::shared_ptr<ContactConfig> _contactConfig;
  std::shared_ptr<BannerConfig> _bannerConfig;
};

class Index : public AssetSingleton<Index> {
 public:
  ConfigIndex& configIndex() const { return *_configIndex; }

  void Read(const Engine::AssetReader& reader) override;
  std::vector<Engine::EditorObject*> NonPublicFields() override { return {_configIndex.get()}; }

 private:
  std::shared_ptr<ConfigIndex> _configIndex;
};

}  // namespace Velmo::Sparvo
