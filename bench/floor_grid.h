#pragma once
// The floor of the scrolling benchmarks: the engine's collection view with a vertical flow
// layout over cells that hold one picture each, with none of a screen's data or views.
//
//   Bench::FloorCellTemplate<Engine::UI::Image> template("FloorCell");
//   auto& grid = object.AddComponent<Bench::FloorGrid>();
//   grid.items = 300;
//   grid.itemSize = {180, 180};
//   grid.Init();
//   grid.SetLayout();
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"
#include "ui/collection/ui_collection_view.h"

namespace Bench {

class FloorCell : public Velmo::UI::UICollectionViewCell {};

// Registers the cells' template (a rect anchored at its top left corner with a picture
// component of type Picture, an Image or a RawImage) for as long as it lives.
template <class Picture>
class FloorCellTemplate {
 public:
  FloorCellTemplate() {
    Engine::Templates::Register(kName, [](Engine::GameObject& root) {
      auto& rect = Engine::UI::RequireRectTransform(root);
      rect.SetAnchorMin({0, 1});
      rect.SetAnchorMax({0, 1});
      rect.SetPivot({0, 1});
      root.AddComponent<Picture>();
      root.AddComponent<FloorCell>();
    });
  }
  ~FloorCellTemplate() { Engine::Templates::Unregister(kName); }
  FloorCellTemplate(const FloorCellTemplate&) = delete;
  FloorCellTemplate& operator=(const FloorCellTemplate&) = delete;

 private:
  static constexpr const char* kName = "FloorCell";
};

// items cells of itemSize in one section; onBind runs for every cell bound to an item.
class FloorGrid : public Velmo::UI::UICollectionView, public Velmo::UI::IUICollectionViewDataSource {
 public:
  void Init() override {
    UICollectionView::Init();
    collectionViewLayout = std::make_unique<Velmo::UI::UICollectionViewFlowLayout>(*this);
    collectionViewLayout->SetScrollDirection(Velmo::UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
    dataSource = this;
    RegisterCellType<FloorCell>();
  }
  int32_t NumberOfSections(UICollectionView&) override { return 1; }
  int32_t NumberOfItemsInSection(UICollectionView&, int32_t) override { return items; }
  Engine::Vector2 ItemSizeFor(UICollectionView&, const Velmo::UI::IndexPath&) override { return itemSize; }
  Velmo::UI::UICollectionViewCell& CellForItemAt(UICollectionView&, const Velmo::UI::IndexPath& p) override {
    FloorCell& cell = DequeueCell<FloorCell>(p);
    if (onBind) onBind(cell);
    return cell;
  }

  int32_t items = 0;
  Engine::Vector2 itemSize{100, 100};
  std::function<void(FloorCell&)> onBind;
};

}  // namespace Bench
