#pragma once
// FavoriteCategorySelectionViewController: the first-run picker of favourite categories, over
// the paper colour "#F0EBEB": the header, the grid of categories, the continue button. The
// library presents it without animation while no favourite was chosen; at its first appearance
// it presents onboarding over itself when asked (InstantPresentOnboarding).
//
// Submit (a valid number of picks, see the footer): the first artworks become pick 1's two
// linked artworks for one pick, else the first linked artwork of picks 1 and 2; the picks'
// categories, in the grid's slot order, are stored as the favourites, the choice is reported,
// and the picker dismisses itself. Nothing is stored before: a picker left unsubmitted comes
// back at the next run. A submit without picks does nothing.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "shell/favorites/favorite_category_selection_footer_view.h"
#include "shell/favorites/favorite_category_selection_header_view.h"
#include "shell/favorites/favorite_category_selector.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class FavoriteCategorySelectionViewController : public UI::UIViewController,
                                                public FavoriteCategorySelectionFooterView::IActionDelegate {
 public:
  static constexpr const char* BackgroundColor = "#F0EBEB";

  bool InstantPresentOnboarding = false;

  FavoriteCategorySelectorCollectionView* CollectionView() const { return collectionView.Get(); }
  FavoriteCategorySelectionHeaderView* HeaderView() const { return headerView.Get(); }
  FavoriteCategorySelectionFooterView* FooterView() const { return footerView.Get(); }
  const std::vector<std::shared_ptr<FavoriteCategorySelectorCellData>>& CellsData() const { return cellsData; }

  // One cell per category, in the asset's order, not selected, clicks to OnTagSelected.
  std::vector<std::shared_ptr<FavoriteCategorySelectorCellData>> ComputeCellsData(
      const std::vector<FavoriteCategoryDataAsset::CategoryData>& categoriesData);
  void OnTagSelected(const FavoriteCategorySelectorClickParams& params);

  void ViewDidLoad() override;
  void ViewDidAppear() override;
  void SetLayout() override;
  void UIViewController_OnOrientationDidChange() override;
  void OnButtonSubmit() override;

 private:
  Engine::Ref<FavoriteCategorySelectorCollectionView> collectionView;
  Engine::Ref<FavoriteCategorySelectionHeaderView> headerView;
  Engine::Ref<FavoriteCategorySelectionFooterView> footerView;
  std::vector<std::shared_ptr<FavoriteCategorySelectorCellData>> cellsData;
};

}  // namespace Velmo::Sparvo
