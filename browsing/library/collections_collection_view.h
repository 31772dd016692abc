#pragma once
// SparvoCollectionsCollectionView: the collections' list of banner cells, one to three a line
// (two at least on a tablet), with a scroll bar that shows only while the list is longer than
// the screen. Its own data source and delegate; a content swap fades out and in, taking no
// touches meanwhile. A tap hands the banner cell to the action delegate.
#include <functional>
#include <vector>

#include "browsing/library/new_banner_category_view_cell.h"
#include "data/library/library_data.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scrollbar.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/ui_collection_view_data_source.h"

namespace Velmo::Sparvo {

class SparvoCollectionsCollectionView : public UI::UICollectionView,
                                        public UI::IUICollectionViewDataSource,
                                        public UI::IUICollectionViewDelegate {
 public:
  class IActionDelegate {
   public:
    virtual ~IActionDelegate() = default;
    virtual void OnCollectionCellClick(NewBannerCategoryViewCell* cell) = 0;
  };

  static constexpr float ScrollHandleMinimalSize = 10;
  static constexpr float ContentFadeDuration = 0.3f;
  static constexpr float ContentSwapIntervalDuration = 0.2f;
  static constexpr const char* ContentSwapTweenId = "SparvoCollectionsCollectionView_ContentSwapTween";
  static constexpr int HorizontalPadding = 12;

  // Editor-set.
  Engine::Ref<Engine::UI::RectMask2D> rectMask;
  Engine::Ref<Engine::UI::Scrollbar> scrollBar;
  Engine::Ref<UI::RectFrame> scrollBarRt;
  IActionDelegate* ActionDelegate = nullptr;

  void Init() override;
  void SetLayout() override;

  void SetData(std::vector<BannerData> data, bool killAnimateSetData);
  Engine::Sequence AnimateSetData(std::vector<BannerData> data, std::function<void()> onDataChanged);
  void ScrollCollectionToTop(bool animated);
  void SetVerticalPadding(int top, int bottom);
  void SetContentRectFramePosY(float y);
  void ComputeItemSizes() { itemSize = ComputeCollectionCellSize(); }
  Engine::Vector2 ComputeCollectionCellSize();
  UI::RectFrame* ScrollBarRt() const { return scrollBarRt.Get(); }
  void UpdateScrollBarScroller();

  const std::vector<BannerData>& CellsData() const { return cellsData; }
  Engine::Vector2 ItemSize() const { return itemSize; }

  int32_t NumberOfSections(UICollectionView&) override { return 1; }
  int32_t NumberOfItemsInSection(UICollectionView&, int32_t) override { return static_cast<int32_t>(cellsData.size()); }
  Engine::Vector2 ItemSizeFor(UICollectionView&, const UI::IndexPath&) override { return itemSize; }
  UI::UICollectionViewCell& CellForItemAt(UICollectionView& view, const UI::IndexPath& indexPath) override;
  void DidSelectItemAt(UICollectionView& view, const UI::IndexPath& indexPath) override;
  void DidScrollOverItemAt(UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UICollectionView&, const UI::IndexPath&) override {}

 private:
  Engine::Vector2 itemSize{0, 0};
  std::vector<BannerData> cellsData;
};

}  // namespace Velmo::Sparvo
