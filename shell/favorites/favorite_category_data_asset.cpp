/*
 * Loads the picker's categories from an asset and finds the level whose picture stands for a
 * category. Read fills the list in asset order, which the picker keeps.
 */
#include "shell/favorites/favorite_category_data_asset.h"

#include <set>

#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"

namespace Velmo::Sparvo {

std::string FavoriteCategoryDataAsset::CategoryData::GetDefaultVisualByNumberId() const {
  // A drawing without a by-numbers level gives an empty id instead of an error.
  const std::shared_ptr<ByNumbers> level = Drawing::Get(VisualDrawingId)->GetFirstByNumbers();
  return level ? level->id : std::string();
}

void FavoriteCategoryDataAsset::Read(const Engine::AssetReader& r) {
  // Reading again replaces the list instead of adding to it.
  CategoriesData.clear();
  std::set<std::string> seen;
  for (const Engine::AssetReader& entry : r.Elements("CategoriesData")) {
    CategoryData category;
    entry.Require("CategoryId", category.CategoryId);
    entry.Require("VisualDrawingId", category.VisualDrawingId);
    entry.Require("LinkedPostOnboardingDrawingId1", category.LinkedPostOnboardingDrawingId1);
    entry.Require("LinkedPostOnboardingDrawingId2", category.LinkedPostOnboardingDrawingId2);
    entry.RejectUnread();
    // insert reports false when the id is already in the set, which is how a repeat is noticed.
    if (!seen.insert(category.CategoryId).second)
      entry.Fail("CategoryId", "category '" + category.CategoryId + "' is given twice");
    CategoriesData.push_back(std::move(category));
  }
  r.RejectUnread();
}

}  // namespace Velmo::Sparvo
