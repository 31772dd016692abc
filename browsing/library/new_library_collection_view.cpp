/*
 * Adds banner cells to the artwork grid by branching on each item's type. Artwork items are passed
 * on to the base class, while banner items get their own size, cell and click here. Spacing is
 * chosen once per data set from its first item, but size, cell and click are decided item by item.
 * The banner size depends on the grid's width, so it is computed again whenever the item sizes
 * are.
 */
#include "browsing/library/new_library_collection_view.h"

#include "browsing/grid/sparvo_grid_template.h"
#include "browsing/library/library_metrics.h"
#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"

namespace Velmo::Sparvo {
namespace {

const Engine::TemplateRegistration kTemplate("NewLibraryCollectionView", [](Engine::GameObject& root) {
  SparvoGridTemplate::Build<NewLibraryCollectionView>(root);
});

// Marked as never returning, so that functions with a result may end in it after a switch that
// covers both types.
[[noreturn]] void UnknownType() { throw std::logic_error("NewLibraryCollectionView: cell type not implemented"); }

}  // namespace

void NewLibraryCollectionView::Init() {
  BaseSparvoCollectionView::Init();
  // Makes the banner cell type known to the grid, which CellForItemAt later dequeues by that type.
  RegisterCellType<NewBannerCategoryViewCell>();
}

// The count handed to CollectionCellSize: two banners per line on a pad, one on other devices.
int NewLibraryCollectionView::MinCollectionCellsPerLine() const {
  return Utility::DeviceUtility::DeviceType() == Utility::DeviceUtility::Device::PAD ? 2 : 1;
}

void NewLibraryCollectionView::SetSpacingLayout(const std::vector<CellData>& data) {
  // With no first item to judge by, the former spacing stays in place.
  if (data.empty()) return;
  switch (data.front().type) {
    case CellType::Sparvo:
      SetSparvoLayout();
      return;
    case CellType::Collection:
      SetCollectionLayout();
      return;
  }
  UnknownType();
}

void NewLibraryCollectionView::SetCollectionLayout() {
  auto& layout = *CollectionViewLayout();
  // The padding fields take whole numbers, so the cast drops any fraction of the metric.
  layout.padding.left = layout.padding.right = static_cast<int>(LibraryMetrics::CollectionHorizontalPadding);
  layout.lineSpacing = layout.interitemSpacing = LibraryMetrics::CollectionSpaceBetweenCells;
  collectionItemSize = LibraryMetrics::CollectionCellSize(RectFrame().Size().x, MinCollectionCellsPerLine());
}

void NewLibraryCollectionView::ComputeItemSizes() {
  BaseSparvoCollectionView::ComputeItemSizes();
  // Done even while artworks are shown, so that the banner size is already right for the current
  // width when the data switches to banners.
  collectionItemSize = LibraryMetrics::CollectionCellSize(RectFrame().Size().x, MinCollectionCellsPerLine());
}

const NewLibraryCollectionView::CellData& NewLibraryCollectionView::At(const UI::IndexPath& indexPath) const {
  // No range check: the index path must come from the grid and match the current cellsData.
  return cellsData[static_cast<size_t>(indexPath.Item)];
}

Engine::Vector2 NewLibraryCollectionView::ItemSizeFor(UICollectionView& view, const UI::IndexPath& indexPath) {
  switch (At(indexPath).type) {
    case CellType::Sparvo:
      return BaseSparvoCollectionView::ItemSizeFor(view, indexPath);
    case CellType::Collection:
      return collectionItemSize;
  }
  UnknownType();
}

UI::UICollectionViewCell& NewLibraryCollectionView::CellForItemAt(UICollectionView& view, const UI::IndexPath& indexPath) {
  const CellData& data = At(indexPath);
  switch (data.type) {
    case CellType::Sparvo:
      return BaseSparvoCollectionView::CellForItemAt(view, indexPath);
    case CellType::Collection: {
      AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
      auto& cell = DequeueCell<NewBannerCategoryViewCell>(indexPath);
      // Without banner data a recycled cell would keep showing its former banner; the banner
      // constructor of the cell data always supplies it.
      if (data.BannerData) cell.SetBannerData(*data.BannerData);
      return cell;
    }
  }
  UnknownType();
}

void NewLibraryCollectionView::DidSelectItemAt(UICollectionView& view, const UI::IndexPath& indexPath) {
  switch (At(indexPath).type) {
    case CellType::Sparvo:
      BaseSparvoCollectionView::DidSelectItemAt(view, indexPath);
      return;
    case CellType::Collection:
      // The cast gives null when no banner cell is visible at that index, so delegates have to
      // accept null.
      if (ActionDelegate) ActionDelegate->OnCollectionCellClick(dynamic_cast<NewBannerCategoryViewCell*>(VisibleCellAt(indexPath)));
      return;
  }
  UnknownType();
}

}  // namespace Velmo::Sparvo
