#pragma once
// UICollectionViewCell: the view of one item of a collection view. Cells are made from the
// template named after their type, bound to an item by the data source, and reused for other
// items of the same type. Templates have their anchors and pivot at their top-left corner; the
// collection view sets only a cell's anchored position and size. A cell does not pass layout
// on to its child views: subclasses lay themselves out in SetLayout.
#include "engine/core/math.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::UI {

class UICollectionViewCell : public UIView {
 public:
  void SetLayout() override {}
  // Width and height with the current anchors.
  virtual void SetSize(Engine::Vector2 size);

  void Activate();
  void Deactivate();
  void SetSizeAndLayout(Engine::Vector2 size);
};

}  // namespace Velmo::UI
