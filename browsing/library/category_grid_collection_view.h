#pragma once
// The category grid's list: a vertical flow of square artwork cells without padding or
// spacing, and the coming-soon line that ends a sister application's grid. Its data source
// and delegate are the grid's controller.
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/ui_collection_view_cell.h"

namespace Velmo::Sparvo {

class CategoryGridCollectionView : public UI::UICollectionView {
 public:
  void Init() override;
};

// The line under a sister application's levels: "more coming soon" in the category's colour.
class BottomGridComingSoonViewCell : public UI::UICollectionViewCell {
 public:
  static constexpr float Height = 50;

  Engine::Ref<Engine::UI::Label> text;

  void Init() override;
  void SetColor(Engine::Color color);
};

}  // namespace Velmo::Sparvo
