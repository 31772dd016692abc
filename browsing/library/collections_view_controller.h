#pragma once
// SparvoCollectionsViewController: the collections, presented over the library from its
// collections banner: a header with two tabs over a list of banner cells. My collections
// lists those with levels left to complete, the most recently played first; completed lists
// those whose every available level is completed (a collection with no available level is
// never complete). A tapped collection opens its category grid; coming back selects the tab
// that now holds it.
#include <memory>
#include <vector>

#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "browsing/library/collections_collection_view.h"
#include "browsing/library/collections_header_view.h"
#include "data/library/library_data.h"
#include "data/rows/messages.h"
#include "ui/messaging/message_callback.h"

namespace Velmo::Sparvo {

class SparvoCollectionsViewController : public SparvoLauncherUIViewController,
                                        public SparvoCollectionsHeaderView::IActionDelegate,
                                        public SparvoCollectionsCollectionView::IActionDelegate {
 public:
  using Categories = SparvoCollectionsHeaderView::Categories;
  static constexpr const char* BackgroundColor = "#F0EBEB";
  static constexpr float ListTopGap = 10;

  SparvoCollectionsViewController() = default;
  ~SparvoCollectionsViewController() override;

  // The library's collection banners (its bannerCollectionsDatas), before presenting.
  void SetData(std::vector<BannerData> banners) { bannerDatas = std::move(banners); }
  std::vector<BannerData> bannerDatas;

  // Whether every available level of the banner's collection is completed; false without any.
  static bool IsCompleted(const BannerData& banner);
  // Latest played first; unplayed banners (and banners without category) last; ties keep
  // their order.
  static std::vector<BannerData> OrderByLastPlayed(const std::vector<BannerData>& banners);

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewWillUnload() override;
  void SetLayout() override;
  void UIViewController_OnOrientationDidChange() override { SetLayout(); }

  void OnBackButtonClick() override;
  void OnClickMyCollection(bool animated, bool categoryHasChanged) override;
  void OnClickCompleted(bool animated, bool categoryHasChanged) override;
  void OnCollectionCellClick(NewBannerCategoryViewCell* cell) override;

  SparvoCollectionsHeaderView* HeaderView() const { return headerView.Get(); }
  SparvoCollectionsCollectionView* CollectionView() const { return collectionView.Get(); }

 private:
  void SetCollectionData(std::vector<BannerData> cellsData, bool animated);
  void ShowTab(bool completed, bool animated, bool categoryHasChanged);

  Engine::Ref<SparvoCollectionsHeaderView> headerView;
  Engine::Ref<SparvoCollectionsCollectionView> collectionView;
  bool isInitialized = false;
  bool creationDidChange = false;
  UI::MessageCallback<CreationDidChangeMessage> onCreationDidChange{[this](const CreationDidChangeMessage&) { creationDidChange = true; }};
};

}  // namespace Velmo::Sparvo
