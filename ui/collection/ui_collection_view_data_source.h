#pragma once
// What a collection view asks of its data source, and what it tells its delegate.
#include <cstdint>

#include "engine/core/math.h"
#include "ui/collection/index_path.h"

namespace Velmo::UI {

class UICollectionView;
class UICollectionViewCell;

class IUICollectionViewDataSource {
 public:
  virtual ~IUICollectionViewDataSource() = default;
  virtual int32_t NumberOfSections(UICollectionView& collection) = 0;
  virtual Engine::Vector2 ItemSizeFor(UICollectionView& collection, const IndexPath& indexPath) = 0;
  virtual int32_t NumberOfItemsInSection(UICollectionView& collection, int32_t sectionIndex) = 0;
  // As a rule a cell from DequeueCell, filled with the item's data.
  virtual UICollectionViewCell& CellForItemAt(UICollectionView& collection, const IndexPath& indexPath) = 0;
};

class IUICollectionViewDelegate {
 public:
  virtual ~IUICollectionViewDelegate() = default;
  // An item was tapped.
  virtual void DidSelectItemAt(UICollectionView& collection, const IndexPath& indexPath) = 0;
  // Another item became the one nearest the viewport's centre.
  virtual void DidScrollOverItemAt(UICollectionView& collection, const IndexPath& indexPath) = 0;
  // A snap reached its item.
  virtual void DidEndSnapAt(UICollectionView& collection, const IndexPath& snapIndexPath) = 0;
};

}  // namespace Velmo::UI
