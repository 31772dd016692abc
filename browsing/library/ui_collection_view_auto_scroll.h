#pragma once
// UICollectionViewAutoScroll: on a collection view's object, moves the view one item on every
// ScrollInterval seconds at rest, centring it, and turns back at either end. A drag ends it
// until the component is enabled again.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui/collection/ui_collection_view.h"

namespace Velmo::Sparvo {

class UICollectionViewAutoScroll : public Engine::Component {
 public:
  static constexpr float MoveDuration = 0.5f;
  float ScrollInterval = 5;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The item `direction` steps from the centred one, into the next or previous section when
  // it leaves the current one; undefined past the last or the first section.
  UI::IndexPath GetNextIndexPath() const;
  int Direction() const { return direction; }

 private:
  Engine::Ref<UI::UICollectionView> collection;
  double lastMoveTime = 0;
  int direction = 1;
  bool draggedSinceLastEnable = false;
};

}  // namespace Velmo::Sparvo
