/*
 * Declares a grid that can hold two kinds of item, together with its item data and its click
 * interface. Each item carries a type tag, set by the constructor that also stores the matching
 * content, and the grid branches on that tag. Clicks on artworks and on banners leave through one
 * delegate, which extends the artwork grid's interface with a banner call.
 */
#pragma once
// NewLibraryCollectionView: the library's grid, whose items are artwork cells or banner cells
// (a list is laid out by the type of its first item: square artworks, or banners 1.8 times
// wider than high, one to three per line).
#include <optional>
#include <stdexcept>
#include <vector>

#include "browsing/grid/base_sparvo_collection_view.h"
#include "browsing/library/new_banner_category_view_cell.h"
#include "data/library/library_data.h"

namespace Velmo::Sparvo {

// Built either from an artwork or from a banner, and the constructor used fixes the type. Code
// that changes type afterwards must keep it in step with the content, because the grid picks the
// cell by type alone.
class NewLibraryCollectionViewCellData : public SparvoCollectionViewCellData {
 public:
  enum class CellType { Collection = 0, Sparvo = 1 };

  explicit NewLibraryCollectionViewCellData(std::shared_ptr<Velmo::Sparvo::Drawing> drawing)
      : SparvoCollectionViewCellData{std::move(drawing)}, type(CellType::Sparvo) {}
  explicit NewLibraryCollectionViewCellData(Sparvo::BannerData banner) : type(CellType::Collection), BannerData(std::move(banner)) {}

  CellType type;
  // Filled only by the banner constructor; empty for an artwork.
  std::optional<Sparvo::BannerData> BannerData;
};

class NewLibraryCollectionViewIActionDelegate : public SparvoCollectionViewIActionDelegate {
 public:
  // The cell may be null, when the selected item has no visible banner cell.
  virtual void OnCollectionCellClick(NewBannerCategoryViewCell* cell) = 0;
};

class NewLibraryCollectionView
    : public BaseSparvoCollectionView<NewLibraryCollectionViewCellData, NewLibraryCollectionViewIActionDelegate> {
 public:
  using CellData = NewLibraryCollectionViewCellData;
  using CellType = CellData::CellType;
  using IActionDelegate = NewLibraryCollectionViewIActionDelegate;

  void Init() override;
  void SetSpacingLayout(const std::vector<CellData>& data) override;
  void ComputeItemSizes() override;
  // Zero by zero until the item sizes or the collection spacing have been computed once.
  Engine::Vector2 CollectionItemSize() const { return collectionItemSize; }

  Engine::Vector2 ItemSizeFor(UICollectionView& view, const UI::IndexPath& indexPath) override;
  UI::UICollectionViewCell& CellForItemAt(UICollectionView& view, const UI::IndexPath& indexPath) override;
  void DidSelectItemAt(UICollectionView& view, const UI::IndexPath& indexPath) override;

 private:
  void SetCollectionLayout();
  int MinCollectionCellsPerLine() const;
  const CellData& At(const UI::IndexPath& indexPath) const;

  Engine::Vector2 collectionItemSize{0, 0};
};

}  // namespace Velmo::Sparvo
