#pragma once
// A list for the collection view's tests: a collection view that is its own data source and
// delegate over a table of item sizes, with two cell types and a record of what it was told.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace CollectionTesting {

using Engine::Vector2;
using Velmo::UI::IndexPath;
using Velmo::UI::UICollectionView;
using Velmo::UI::UICollectionViewCell;
using Velmo::UI::UICollectionViewFlowLayout;

// Counts its layouts and remembers the item it was last bound to.
class CellA : public UICollectionViewCell {
 public:
  void SetLayout() override { ++layouts; }
  int layouts = 0;
  IndexPath bound = IndexPath::undefined;
};
class CellB : public CellA {};

class TestList : public UICollectionView,
                 public Velmo::UI::IUICollectionViewDataSource,
                 public Velmo::UI::IUICollectionViewDelegate {
 public:
  void Init() override {
    UICollectionView::Init();
    collectionViewLayout = std::make_unique<UICollectionViewFlowLayout>(*this);
    collectionViewLayout->SetScrollDirection(UICollectionViewFlowLayout::ScrollDirection::Vertical);
    dataSource = this;
    eventDelegate = this;
    RegisterCellType<CellA>();
    RegisterCellType<CellB>();
  }
  UICollectionViewFlowLayout& Layout() { return *CollectionViewLayout(); }

  // Items of one size: `count` in section 0.
  void Uniform(int count, Vector2 size) { sections.assign(1, std::vector<Vector2>(static_cast<size_t>(count), size)); }

  int32_t NumberOfSections(UICollectionView&) override { return static_cast<int32_t>(sections.size()); }
  int32_t NumberOfItemsInSection(UICollectionView&, int32_t s) override {
    return static_cast<int32_t>(sections[static_cast<size_t>(s)].size());
  }
  Vector2 ItemSizeFor(UICollectionView&, const IndexPath& p) override {
    return sections[static_cast<size_t>(p.Section)][static_cast<size_t>(p.Item)];
  }
  UICollectionViewCell& CellForItemAt(UICollectionView&, const IndexPath& p) override {
    ++cellRequests;
    CellA& cell = isB && isB(p) ? DequeueCell<CellB>(p) : DequeueCell<CellA>(p);
    cell.bound = p;
    return cell;
  }
  void DidSelectItemAt(UICollectionView&, const IndexPath& p) override { selected.push_back(p); }
  void DidScrollOverItemAt(UICollectionView&, const IndexPath& p) override { centred.push_back(p); }
  void DidEndSnapAt(UICollectionView&, const IndexPath& p) override { snapped.push_back(p); }

  // The cells under the content, in creation order.
  std::vector<CellA*> Cells() {
    std::vector<CellA*> out;
    for (Engine::Transform* t : Content().Children())
      if (auto* c = t->GetGameObject().GetComponent<CellA>()) out.push_back(c);
    return out;
  }
  // Index paths of the cells that are active and bound, sorted by item.
  std::vector<int> ShownItems() {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(Layout().LayoutAttributes().size()); ++i)
      if (IsShown(Layout().LayoutAttributes()[static_cast<size_t>(i)].IndexPath)) out.push_back(i);
    return out;
  }
  CellA* CellOf(const IndexPath& p) { return dynamic_cast<CellA*>(VisibleCellAt(p)); }

  std::vector<std::vector<Vector2>> sections;
  std::function<bool(const IndexPath&)> isB;
  int cellRequests = 0;
  std::vector<IndexPath> selected, centred, snapped;
};

// A 400 x 600 unit canvas (800 x 1200 pixels at scale 2) and a list in its middle.
class CollectionTest : public Testing::UITest {
 protected:
  CollectionTest() {
    RegisterCell<CellA>("CellA");
    RegisterCell<CellB>("CellB");
  }
  ~CollectionTest() override {
    Engine::Templates::Unregister("CellA");
    Engine::Templates::Unregister("CellB");
  }
  template <class T>
  static void RegisterCell(const char* name) {
    Engine::Templates::Register(name, [](Engine::GameObject& root) {
      auto& rect = Engine::UI::RequireRectTransform(root);
      rect.SetAnchorMin({0, 1});
      rect.SetAnchorMax({0, 1});
      rect.SetPivot({0, 1});
      rect.SetSizeDelta({10, 10});
      root.AddComponent<Engine::UI::Image>();
      root.AddComponent<T>();
    });
  }

  // A list of the given size centred on the canvas, initialised (not yet laid out).
  template <class T = TestList>
  T& MakeList(Engine::Transform& parent, Vector2 size, const std::string& name = "list") {
    Engine::GameObject& go = Engine::UI::CreateUIObject(name, &parent);
    Engine::UI::RequireRectTransform(go).SetSizeDelta(size);
    go.AddComponent<Engine::UI::RectMask2D>();
    go.AddComponent<Velmo::UI::VelmoScrollRect>();
    T& list = go.AddComponent<T>();
    list.Init();
    return list;
  }
  TestList& MakeList(Vector2 size) { return MakeList(canvas.GetTransform(), size); }

  static void ScrollTo(TestList& list, Vector2 anchored) {
    list.Content().SetAnchoredPosition(anchored);
    list.UpdateCells();
  }

  struct Screen {
    Screen() {
      Engine::Device::Current().SetResolution(800, 1200);
      Engine::Device::Current().SetScaleFactor(2);
    }
  } screen;
  Engine::UI::Canvas& canvas = RootCanvas();
};

}  // namespace CollectionTesting
