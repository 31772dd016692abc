#pragma once
// MyGemsSpecialGemCollectionView: the gem tab's carousel of special cards, snapping a card to
// its centre. Its own delegate until the screen takes that role.
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/ui_collection_view_data_source.h"

namespace Velmo::Sparvo {

class MyGemsSpecialGemCollectionView : public UI::UICollectionView, public UI::IUICollectionViewDelegate {
 public:
  void Init() override;

  void SetPadding(const UI::RectOffset& padding) { CollectionViewLayout()->padding = padding; }
  void SetLineSpacing(float spacing) { CollectionViewLayout()->lineSpacing = spacing; }
  // Paging is not offered: throws.
  [[noreturn]] void DidScrollToPageAt(int page);

  void DidSelectItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}
};

}  // namespace Velmo::Sparvo
