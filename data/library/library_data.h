#pragma once
// The data behind the library tab: the rows (the all-artworks row, then one row per ordinary
// category), the top banners and the collection banners, the new-artwork marks, and the
// completed-over-available counters of the tags.
#include <optional>
#include <string>
#include <vector>

#include "data/rows/drawing.h"
#include "data/rows/sparvo_category.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Velmo::Sparvo {

enum class BannerType { Category = 0, AppLink = 1, Collections = 3 };

struct BannerData {
  Velmo::Sparvo::BannerType BannerType = BannerType::Category;
  // None for the collections banner.
  std::optional<Velmo::Sparvo::SparvoCategory> SparvoCategory;
  std::string BannerID;
  Engine::Color BannerColor;
};

struct LibraryModel {
  // numAvailableByNumbers from the category's playable items.
  LibraryModel(Velmo::Sparvo::SparvoCategory category, std::vector<std::shared_ptr<Drawing>> drawings);
  LibraryModel() = default;

  Velmo::Sparvo::SparvoCategory category;
  std::vector<std::shared_ptr<Drawing>> drawings;
  int numAvailableByNumbers = 0;
  // Set on the all-artworks row only.
  std::optional<std::vector<std::string>> excludedCategoryIds;
};

class LibraryData {
 public:
  static constexpr const char* CollectionsBannerId = "sparvo.collections";

  explicit LibraryData(Engine::Ref<Engine::Component> bannerView = {}) : bannerView_(std::move(bannerView)) {}

  void LoadModels();
  const Engine::Ref<Engine::Component>& BannerView() const { return bannerView_; }
  const std::vector<LibraryModel>& Models() const { return models_; }
  const std::vector<BannerData>& TopBannersData() const { return topBanners_; }
  const std::vector<BannerData>& BannerCollectionsDatas() const { return collectionBanners_; }

 private:
  Engine::Ref<Engine::Component> bannerView_;
  std::vector<LibraryModel> models_;
  std::vector<BannerData> topBanners_;
  std::vector<BannerData> collectionBanners_;
};

class CounterDataSource {
 public:
  struct CounterValues {
    std::string LocKey;
    int Count = 0;
    int Total = 0;
  };

  // Throws NotImplementedError (std::logic_error) when neither member is set.
  CounterValues ComputeValuesForCounter() const;

  const LibraryModel* libraryModel = nullptr;
  std::optional<std::vector<Velmo::Sparvo::SparvoCategory>> sparvoCategories;
};

}  // namespace Velmo::Sparvo
