#pragma once
// MyGalleryCollectionView: the gallery's vertical grid of square previews.
#include "ui/collection/ui_collection_view.h"

namespace Velmo::Sparvo {

class MyGalleryCollectionView : public UI::UICollectionView {
 public:
  void Init() override;
};

}  // namespace Velmo::Sparvo
