#pragma once
// MyGemsCollectionView: the gem tab's vertical list: per cut a title and a row of its gems,
// then the count of all gems. It is its own delegate; its callbacks do nothing (taps on gems
// go to the rows' delegate).
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/ui_collection_view_data_source.h"

namespace Velmo::Sparvo {

class MyGemsCollectionView : public UI::UICollectionView, public UI::IUICollectionViewDelegate {
 public:
  void Init() override;

  // Every shown row back at its first gem, at once.
  void ResetVisiblePositions();
  // Back to the top, the shown cells updated.
  void ResetScroll();
  void SetPadding(const UI::RectOffset& padding) { CollectionViewLayout()->padding = padding; }

  void DidSelectItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}
};

}  // namespace Velmo::Sparvo
