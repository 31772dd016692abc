#pragma once
// MultipleSparvoSelectionCollectionView: the horizontal carousel of level cards. Cards stand one
// after the other with a gap of 5 % of a card's width and the same padding, rounded up, on the
// left and right; the carousel snaps the card nearest its centre.
#include "engine/core/math.h"
#include "ui/collection/ui_collection_view.h"

namespace Velmo::Sparvo {

class MultipleSparvoSelectionCollectionView : public UI::UICollectionView {
 public:
  static constexpr float spacingRatio = 0.05f;
  static constexpr float paddingRatio = 0.05f;

  void Init() override;
  void SetItemSize(Engine::Vector2 itemSize);
  // The carousel's own frame: as wide as its cards (with spacing and padding) and fixed when
  // they all fit in the parent (a single card always does), else as wide as its parent and
  // scrolling; as tall as a card either way.
  void UpdateScrollable(int itemCount, Engine::Vector2 itemSize);
};

}  // namespace Velmo::Sparvo
