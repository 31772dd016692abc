#pragma once
// LibraryBannerView: the carousel of top banners under the library's header, with its page
// dots (tapping one moves the carousel there); it scrolls away with the grid. The controller
// is the carousel's data source and delegate and reports the centred banner through UpdateDot.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class LibraryCollectionScrollingFollower;

class BannerCollectionView : public UI::UICollectionView {
 public:
  static constexpr float LineSpacing = 30;
  void Init() override;
  void SetPadding(UI::RectOffset padding);
};

class LibraryBannerView : public UI::UIView {
 public:
  Engine::Ref<BannerCollectionView> carousel;
  Engine::Ref<UI::RectFrame> topBordersTransform;
  Engine::Ref<UI::RectFrame> dotsContainerTransform;
  std::vector<Engine::Ref<Engine::UI::Image>> bannerDots;
  Engine::Color dotsColorOn{0.98f, 0.14f, 0.43f, 1};
  Engine::Color dotsColorOff{1, 1, 1, 1};

  void Init() override;
  void SetLayout() override;
  LibraryCollectionScrollingFollower* ScrollingFollower();

  void SetBannerCollectionDataSource(UI::IUICollectionViewDataSource* source);
  void SetBannerCollectionEventDelegate(UI::IUICollectionViewDelegate* eventDelegate);
  Engine::Vector2 GetItemSize() const { return itemSize; }
  void ResetBannerCollection();
  void ReloadBannerCollection();
  void UpdateDot(int activeIndex);
  void UpdateCollectionPadding();
  int CurrentActiveDotIndex() const { return currentActiveDotIndex; }

 private:
  void ComputeItemSize();
  void ResetDots(int count);
  void PlaceDots();

  Engine::Vector2 itemSize{360, 200};
  int currentActiveDotIndex = 0;
};

void BuildLibraryBannerView(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
