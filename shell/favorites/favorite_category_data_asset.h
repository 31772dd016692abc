#pragma once
// FavoriteCategoryDataAsset: the categories the favourite-category picker offers, in the order
// it shows them ("FavoriteCategoryData"). Each category names the artwork whose finished
// picture illustrates its cell and the artworks offered first when it is picked. Every id is
// required; a category given twice is refused, naming it.
#include <string>
#include <vector>

#include "engine/io/editor_asset.h"

namespace Velmo::Sparvo {

class FavoriteCategoryDataAsset : public Engine::EditorAsset {
 public:
  static constexpr const char* kResourceName = "FavoriteCategoryData";

  struct CategoryData {
    std::string CategoryId;  // also the term key of the cell's title
    std::string VisualDrawingId;
    std::string LinkedPostOnboardingDrawingId1;
    std::string LinkedPostOnboardingDrawingId2;  // offered when this category is the only pick

    // The id of the first by-numbers level of VisualDrawingId; throws when the drawing is not
    // in the content database.
    std::string GetDefaultVisualByNumberId() const;
  };

  std::vector<CategoryData> CategoriesData;

  void Read(const Engine::AssetReader& r) override;
};

}  // namespace Velmo::Sparvo
