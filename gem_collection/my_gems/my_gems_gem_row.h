#pragma once
// One cut's row of the gem tab: MyGemsCategoryCollectionViewCell (the list's cell) holds a
// horizontal MyGemsGemCollectionView of MyGemsVroskCollectionViewCell, one per gem: the turning
// gem when unlocked, else its silhouette in the gem's colour, with a "new" corner on the gems
// revealed in this visit.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gem_collection/my_gems/gem_item_data.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/ui_collection_view_cell.h"
#include "ui/collection/ui_collection_view_data_source.h"

namespace Velmo::Gems {
class Gem;
}

namespace Velmo::Sparvo {

class MyGemsVroskCollectionViewCell : public UI::UICollectionViewCell {
 public:
  static constexpr float kGemSizeRatio = 0.58f;

  Engine::Ref<Gems::Gem> gem;  // made on first need
  Engine::Ref<UI::RectFrame> gemContainer;
  Engine::Ref<Engine::UI::Image> gemIcon;  // the locked silhouette
  Engine::Ref<Engine::GameObject> newCorner;
  Engine::Ref<Engine::UI::Label> newCornerText;

  void Init() override;
  void SetData(const GemItemData& item);
  void SetLayout() override;
  const GemItemData* Data() const { return hasData ? &data : nullptr; }

 private:
  GemItemData data{nullptr, 0, false, false, {}};
  bool hasData = false;
};

class MyGemsGemCollectionView : public UI::UICollectionView, public UI::IUICollectionViewDataSource {
 public:
  Engine::Vector2 itemSize{100, 100};

  void Init() override;
  void SetDatas(const GemShapeListData& data);
  const GemItemData& GetData(const UI::IndexPath& indexPath) const;

  int32_t NumberOfSections(UI::UICollectionView&) override { return 1; }
  Engine::Vector2 ItemSizeFor(UI::UICollectionView&, const UI::IndexPath&) override { return itemSize; }
  int32_t NumberOfItemsInSection(UI::UICollectionView&, int32_t) override {
    return static_cast<int32_t>(_gemItemDatas.size());
  }
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;

 private:
  std::vector<GemItemData> _gemItemDatas;
};

class MyGemsCategoryCollectionViewCell : public UI::UICollectionViewCell {
 public:
  Engine::Ref<MyGemsGemCollectionView> collection;

  void Init() override;
  // Remembers the cut and gives the row its gems (it reloads).
  void SetData(const GemShapeListData& data);
  void SetDelegate(UI::IUICollectionViewDelegate* rowDelegate);
  const std::string& Category() const { return category; }
  // The row's horizontal normalised position.
  float GetScrollPos() const;
  void SetScrollPos(float position);
  // Brings the item to the row's front: animated over a positive duration, else at once.
  void FocusOnItemAt(const UI::IndexPath& indexPath, float duration, std::function<void()> callback);
  // The world centre of the gem when its cell is shown; otherwise a point beyond the screen's
  // right edge, and false.
  bool TryGetGemWorldPosition(const UI::IndexPath& indexPath, Engine::Vector3& position) const;
  void SetSize(Engine::Vector2 size) override;

 private:
  std::string category;
};

}  // namespace Velmo::Sparvo
