#pragma once
// UICollectionView: the recycling list and grid. It asks its data source how many sections and
// items there are and how large each item is, places them all with its flow layout, and shows
// only the items whose rectangles meet the viewport. Cells are registered by type, taken from
// the data source when their item becomes visible and reused for other items of the same type
// once their item has scrolled out. Taps, the item nearest the viewport's centre and the end of
// a snap go to the delegate.
//
// Coordinates: the content's pivot and anchors are its top-left corner; layout space has its
// origin there, x to the right and y downwards. The content's anchored position p is the scroll
// state: the viewport shows x from -p.x to -p.x + W and y from p.y to p.y + H.
//
// A released item keeps its cell, active and in place (clipped by the mask), until the cell is
// taken for another item of its type or the view reloads; an item that comes back first gets the
// same cell again. A scrolling frame costs time in proportion to the shown items: the layout's
// lines are searched, not walked.
//
// Snapping (SnapMode): when a drag ends, the view picks the item the fling would carry to the
// front, centre or end of the viewport (or, paging, the page it points to) and steers the
// scroll rect's velocity at every fixed step until the content rests on that item.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui/collection/collection_errors.h"
#include "ui/collection/flow_layout_attribute.h"
#include "ui/collection/index_path.h"
#include "ui/collection/ui_collection_view_cell.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/layout_errors.h"

namespace Engine {
class Camera;
}

namespace Velmo::UI {

class UICollectionView : public UIBackgroundView {
 public:
  enum class TargetPosition { Front = 0, Center = 1, End = 2 };
  enum class Mode { None = 0, SnappingCenter = 1, Paging = 2, SnappingFront = 3, SnappingEnd = 4 };

  // The state of one snap.
  struct SnapInfo {
    enum class Type { Direct = 0, Back = 1, OverPass = 2 };
    static constexpr float MIN_END_DETECTION_DISTANCE = 1;
    static constexpr float BRAKING_RATIO = 0.2f;
    static constexpr float SNAP_TIME = 0.5f;
    static constexpr float MIN_PREVIOUS_SPEED = 5;
    static constexpr float MIN_ESTIMATED_TIME = 0.1f;
    static constexpr float MAX_OVERPASS_SPEED = 800;

    // Distances, signs and speeds are taken along `axis` (0 x, 1 y): the axis the view scrolls.
    SnapInfo(IndexPath targetIndex, Engine::Vector3 targetAnchoredPosition, const VelmoScrollRect& scrollRect,
             int axis);

    Type SnapType = Type::Direct;
    IndexPath targetIndex;
    Engine::Vector3 targetAnchoredPosition;
    float targetOffset = 0;
    float previousSpeedSign = 1;
    float finalSpeedSign = 1;
    float BrakingDistance = 0;
    float CruisingSpeed = 0;
    float BrakingSpeed = 0;
    float Deceleration = 0;
    float AccelerationTime = 0.2f;
  };

  static TargetPosition ToTargetPosition(Mode mode);
  static float ToTargetRatio(Mode mode);

  // Builds the content, takes the scroll rect and the mask of the view's object and wires the
  // pointer handlers. A concrete view then makes its flow layout and registers its cell types.
  void Init() override;
  // Reloads, then lays out the child views.
  void SetLayout() override;

  VelmoScrollRect* ScrollRect() const { return scrollRect.Get(); }
  // Makes the scroll rect move this view's content inside this view.
  void SetScrollRect(VelmoScrollRect& scroll);
  Engine::UI::RectMask2D* Mask() const { return mask.Get(); }
  Velmo::UI::RectFrame& Content() const { return *content; }
  Velmo::UI::RectFrame& ContentRectFrame() const { return *contentRectFrame; }
  Mode SnapMode() const { return _snapMode; }
  void SetSnapMode(Mode mode) { _snapMode = mode; }
  bool IsDragged() const { return _dragged; }
  // The item nearest the viewport's centre, as last reported to the delegate (undefined
  // before any).
  const IndexPath& CurrentCenteredIndexPath() const { return currentCenteredIndexPath; }
  UICollectionViewFlowLayout* CollectionViewLayout() const { return collectionViewLayout.get(); }
  const std::optional<SnapInfo>& CurrentSnapInfo() const { return currentSnapInfo; }

  // Sets the table of T to a new empty one; cells of an earlier table stay in the content.
  template <class T>
  void RegisterCellType() {
    static_assert(std::is_base_of_v<UICollectionViewCell, T>);
    TableFor(typeid(T), true).cells.clear();
  }
  // The cell to bind to an item (for CellForItemAt): the item's own cell, a released cell of
  // type T, or a new one from T's template. Sized and laid out when its size changes.
  // KeyNotFoundError for a type never registered or an index path without layout.
  template <class T>
  T& DequeueCell(const IndexPath& indexPath) {
    CellTable& table = TableFor(typeid(T), false);
    const FlowLayoutAttribute& attribute = AttributeFor(indexPath);
    UICollectionViewCell* cell = TakeCell(table, indexPath);
    if (cell) {
      FitCell(*cell, attribute);
    } else {
      cell = &UIFactory::Create<T>(&RectFrame());
      AdoptCell(table, indexPath, *cell);
      cell->SetSizeAndLayout(attribute.Size);  // a new cell counts as size zero
    }
    T* typed = dynamic_cast<T*>(cell);
    if (!typed) throw InvalidCastError("The cell of " + indexPath.ToString() + " is not a " + Engine::SimpleTypeName<T>());
    return *typed;
  }

  void UpdateCells();
  void ForceUpdateCells() { UpdateCells(); }
  void OnScrollHandler(Engine::Vector2 /*position*/) { UpdateCells(); }
  void Reload();
  void InvalidateLayout();
  // Asks the data source again for a shown item's cell; InvalidOperationError when not shown.
  void ReloadAt(const IndexPath& index);

  // The cell of a shown item whose object is active; null otherwise.
  UICollectionViewCell* VisibleCellAt(const IndexPath& indexPath) const;
  // Deprecated: every cell the view made and still maps, shown or not.
  void GetVisibleCells(std::vector<UICollectionViewCell*>& cells) const;
  bool IsShown(const IndexPath& indexPath) const;
  // The shown item under a screen position; (0, 0) and false without one.
  bool GetIndexPathAt(Engine::Vector2 position, const Engine::Camera* camera, IndexPath& indexPath) const;

  // The content anchored position that shows the item at the target place (zero for an
  // unknown index path).
  Engine::Vector3 GetCollectionOffsetFor(const IndexPath& indexPath, TargetPosition target) const;
  void InstantAnimateTo(const IndexPath& indexPath, TargetPosition target);
  // The running tween; an inert one when the duration is 0 or less (the view then jumps).
  Engine::Tween AnimateTo(const IndexPath& indexPath, TargetPosition target, float duration,
                          std::function<void()> callback = nullptr);

  // Makes the collection views in the view's hierarchy nested ones of this view.
  void LinkCollectionViewIn(UIView& view);

  // Pointer handlers (first touch only).
  void OnBeginDrag(Engine::UI::BaseEventData& eventData);
  void OnClick(Engine::UI::BaseEventData& eventData);
  void OnEndDrag(Engine::UI::BaseEventData& eventData);
  void OnPotentialDrag(Engine::UI::BaseEventData& eventData);

  // Snapping.
  void TrySnapCenterItem(Mode snapMode);
  void Paged();
  float ComputeSpeed(const SnapInfo& snapConstants, float currentSpeed, float remainingDistance);
  // The speed a snap steers to at this fixed step; none once the content has arrived.
  static std::optional<float> SteerSnap(const SnapInfo& snap, float currentSpeed, float remainingDistance);
  // How far a fling at this velocity (units per second) carries the content before snapping.
  static float FlingTravel(float velocity);
  void FixedUpdate() override;

  IUICollectionViewDataSource* dataSource = nullptr;
  IUICollectionViewDelegate* eventDelegate = nullptr;

 protected:
  UICollectionView() = default;
  void OnSubViewLinked(UIView& child) override { LinkCollectionViewIn(child); }

  std::unique_ptr<UICollectionViewFlowLayout> collectionViewLayout;

 private:
  struct CellTable {
    std::type_index type;
    std::unordered_map<IndexPath, Engine::Ref<UICollectionViewCell>> cells;
  };
  struct Shown {
    int index;  // in the layout's attributes
    IndexPath indexPath;
  };
  CellTable& TableFor(std::type_index type, bool create);
  const FlowLayoutAttribute& AttributeFor(const IndexPath& indexPath) const;
  UICollectionViewCell* TakeCell(CellTable& table, const IndexPath& indexPath);
  void AdoptCell(CellTable& table, const IndexPath& indexPath, UICollectionViewCell& cell);
  void FitCell(UICollectionViewCell& cell, const FlowLayoutAttribute& attribute);
  void AddReusable(const IndexPath& indexPath);
  bool RemoveReusable(const IndexPath& indexPath);
  // Re-indexes the shown items against the layout as it was last prepared; an item that left
  // it gives its cell back.
  void FollowLayout();
  void Show(int index);
  void Release(size_t shownPosition);
  const FlowLayoutAttribute* HitTest(Engine::Vector2 screenPosition, const Engine::Camera* camera) const;
  int Axis() const;
  Engine::Vector2 ViewportSize() const;

  Engine::Ref<VelmoScrollRect> scrollRect;
  Engine::Ref<Engine::UI::RectMask2D> mask;
  Engine::Ref<Velmo::UI::RectFrame> content;
  Engine::Ref<Velmo::UI::RectFrame> contentRectFrame;
  Mode _snapMode = Mode::None;
  // Shown items and where each layout attribute stands among them (-1: not shown).
  std::vector<Shown> visibleCellAttributes;
  std::vector<int> _shownAt;
  // The layout preparation the two tables above follow.
  const UICollectionViewFlowLayout* _followedLayout = nullptr;
  uint64_t _followedPreparation = 0;
  std::vector<IndexPath> reusableIndexPath;
  IndexPath currentCenteredIndexPath = IndexPath::undefined;
  std::vector<CellTable> registeredCellTypes;
  bool _dragged = false;
  std::optional<SnapInfo> currentSnapInfo;
  std::vector<int> _updateCells_cache;
  bool _updatingCells = false;
};

}  // namespace Velmo::UI
