#pragma once
// Facade: the way in to the layout configuration. Every getter returns the asset held by the
// index; the first call loads "Index" and the assets it refers to.
#include <memory>

#include "foundation/config/config_index.h"

namespace Velmo::Sparvo {

class Facade {
 public:
  static Index& index() { return Index::Instance(); }
  static ConfigIndex& configIndex() { return index().configIndex(); }
  static MainConfig& mainConfig() { return configIndex().mainConfig(); }
  static LibrairyConfig& librairyConfig() { return configIndex().librairyConfig(); }
  static MyGemsConfig& myGemsConfig() { return configIndex().myGemsConfig(); }
  static MyGalleryConfig& myGalleryConfig() { return configIndex().myGalleryConfig(); }
  static SparvoSelectionConfig& sparvoSelectionConfig() { return configIndex().sparvoSelectionConfig(); }
  template <class T = Velmo::Gameplay::Sparvo::ShopConfig>
  static std::shared_ptr<T> shopConfig() {
    return configIndex().shopConfig<T>();
  }
  static GemCardConfig& gemCardConfig() { return configIndex().gemCardConfig(); }
  static InfoConfig& infoConfig() { return configIndex().infoConfig(); }
  static ContactConfig& contactConfig() { return configIndex().contactConfig(); }
  static BannerConfig& bannerConfig() { return configIndex().bannerConfig(); }
};

}  // namespace Velmo::Sparvo
