#pragma once
// BaseSparvoCollectionView<CellData, IActionDelegate>: the vertical grid of square artwork cells
// the library, plain and calendar grids are built on. As many cells per line as the width
// allows (2 to 10), a scroll bar kept under a sticky menu, the content clipped under that menu,
// content swaps with a fade during which the grid takes no touches, and a tapped cell handed to
// the action delegate.
//
// CellData is a record with the artwork in its member `Drawing`; IActionDelegate receives the
// taps through OnSparvoCellClick(SparvoViewCell*) (null when the tapped item shows no artwork
// cell). The view is its own data source and delegate.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "browsing/cells/sparvo_view_cell.h"
#include "browsing/grid/sparvo_grid_metrics.h"
#include "data/rows/drawing.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scrollbar.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/prefs/player_props.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {

// The plain cell record: one artwork.
struct SparvoCollectionViewCellData {
  std::shared_ptr<Velmo::Sparvo::Drawing> Drawing;
};

class SparvoCollectionViewIActionDelegate {
 public:
  virtual ~SparvoCollectionViewIActionDelegate() = default;
  virtual void OnSparvoCellClick(SparvoViewCell* cell) = 0;
};

template <class CellData, class IActionDelegate>
class BaseSparvoCollectionView : public UI::UICollectionView,
                                 public UI::IUICollectionViewDataSource,
                                 public UI::IUICollectionViewDelegate {
 public:
  static constexpr float ScrollHandleMinimalSize = 10;
  static constexpr float ContentFadeDuration = 0.3f;
  static constexpr float ContentSwapIntervalDuration = 0.2f;
  static constexpr const char* ContentSwapTweenId = "SparvoCollectionViewContentSwapTween";
  static constexpr int Sparvo_HorizontalPadding = 16;
  static constexpr float Sparvo_PreferredCellSize = SparvoGridMetrics::PreferredCellSize;
  static constexpr float Sparvo_SpaceBetweenCells = SparvoGridMetrics::SpaceBetweenCells;
  static constexpr int Sparvo_MinNumberOfCellsPerLine = SparvoGridMetrics::MinNumberOfCellsPerLine;
  static constexpr int Sparvo_MaxNumberOfCellsPerLine = SparvoGridMetrics::MaxNumberOfCellsPerLine;

  // Editor-set.
  Engine::Ref<Engine::UI::RectMask2D> rectMask;
  Engine::Ref<Engine::UI::Scrollbar> scrollBar;
  Engine::Ref<UI::RectFrame> scrollBarRt;
  // Set by the owner (not owned).
  IActionDelegate* ActionDelegate = nullptr;

  void Init() override {
    UICollectionView::Init();
    collectionViewLayout =
        std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
    dataSource = this;
    eventDelegate = this;
    if (auto* scroll = ScrollRect())
      scroll->onValueChanged().Subscribe([this](Engine::Vector2 position) { OnScrollRect_OnScroll(position); });
    if (scrollBarRt) scrollBarRt->SetAsLastSibling();
    RegisterCellType<SparvoViewCell>();
  }

  // Without a menu the scroll bar runs over the whole grid.
  void SetLayout() override {
    UICollectionView::SetLayout();
    if (scrollBarRt && !lastStickyMenuTargetRt) {
      UI::Extensions::SetHeight(*scrollBarRt, RectFrame().Size().y);
      scrollBarRt->SetAnchoredPosition({scrollBarRt->AnchoredPosition().x, 0});
    }
    UpdateScrollBarScroller();
  }

  void SetLastStickyMenuTarget(UI::RectFrame& menu) {
    lastStickyMenuTargetRt = &menu;
    UpdateScrollArea();
    previousLastStickyMenuTargetPosY = menu.Position().y;
  }
  void UpdateScrollArea() {
    UpdateScrollBarSize(true);
    UpdateScrollBarScroller();
    UpdateMaskPadding(true);
  }

  virtual void SetSpacingLayout(const std::vector<CellData>& data) {
    if (!data.empty()) SetSparvoLayout();
  }
  void SetSparvoLayout() {
    auto& layout = *CollectionViewLayout();
    layout.padding.left = Sparvo_HorizontalPadding;
    layout.padding.right = Sparvo_HorizontalPadding;
    layout.lineSpacing = Sparvo_SpaceBetweenCells;
    layout.interitemSpacing = Sparvo_SpaceBetweenCells;
    sparvoItemSize = ComputeSparvoCellSize();
  }
  virtual void ComputeItemSizes() { sparvoItemSize = ComputeSparvoCellSize(); }
  Engine::Vector2 ComputeSparvoCellSize() {
    const auto& padding = CollectionViewLayout()->padding;
    return SparvoGridMetrics::CellSize(RectFrame().Size().x, static_cast<float>(padding.left),
                                       static_cast<float>(padding.right));
  }

  void ScrollCollectionToTop(bool animated) {
    auto* scroll = ScrollRect();
    if (scroll) scroll->StopMovement();
    // The first item at the front: the content's very top. (At the end of the viewport it
    // stops short of the top when the padding under sticky views leaves less than a cell.)
    if (animated) {
      AnimateTo(UI::IndexPath(0, 0), TargetPosition::Front, 0.5f);
      return;
    }
    InstantAnimateTo(UI::IndexPath(0, 0), TargetPosition::Front);
    if (scroll) scroll->onValueChanged().Invoke(scroll->normalizedPosition());
  }
  void SetVerticalPadding(int top, int bottom) {
    CollectionViewLayout()->padding.top = top;
    CollectionViewLayout()->padding.bottom = bottom;
  }

  void SetData(std::vector<CellData> data, bool killAnimateSetData) {
    if (killAnimateSetData) Engine::Tweening::KillTarget(*this, ContentSwapTweenId);
    SetSpacingLayout(data);
    cellsData = std::move(data);
    Reload();
  }
  // Fades the grid out, swaps its data (then onDataChanged), waits, fades it back in: 0.8 s,
  // or 0.4 s when quick. The grid takes no touches meanwhile; a swap that is killed gives
  // them back.
  Engine::Sequence AnimateSetData(std::vector<CellData> data, std::function<void()> onDataChanged, bool quickAnimation) {
    Engine::Tweening::KillTarget(*this, ContentSwapTweenId);
    const float share = quickAnimation ? 0.5f : 1.0f;
    Engine::UI::CanvasGroup& group = CanvasGroup();
    Engine::Ref<Engine::UI::CanvasGroup> groupRef = &group;
    Engine::Sequence sequence = Engine::Tweening::NewSequence();
    sequence.SetTarget(*this).SetLink(GetGameObject()).SetId(ContentSwapTweenId);
    sequence.AppendCallback([groupRef] {
      if (groupRef) groupRef->SetBlocksRaycasts(false);
    });
    sequence.Append(Engine::DOFade(group, 0, ContentFadeDuration * share));
    sequence.AppendCallback([this, data = std::move(data), onDataChanged = std::move(onDataChanged)]() mutable {
      if (auto* scroll = ScrollRect()) scroll->StopMovement();
      SetData(std::move(data), false);
      if (onDataChanged) onDataChanged();
    });
    sequence.AppendInterval(ContentSwapIntervalDuration * share);
    sequence.Append(Engine::DOFade(group, 1, ContentFadeDuration * share));
    const auto takeTouches = [groupRef] {
      if (groupRef) groupRef->SetBlocksRaycasts(true);
    };
    sequence.OnComplete(takeTouches).OnKill(takeTouches);
    return sequence;
  }
  void SetContentRectFramePosY(float posY) {
    UI::RectFrame& rect = ContentRectFrame();
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, posY});
  }

  const std::vector<CellData>& CellsData() const { return cellsData; }
  Engine::Vector2 SparvoItemSize() const { return sparvoItemSize; }
  UI::RectFrame* LastStickyMenuTarget() const { return lastStickyMenuTargetRt.Get(); }

  // Data source.
  int32_t NumberOfSections(UICollectionView&) override { return 1; }
  int32_t NumberOfItemsInSection(UICollectionView&, int32_t) override { return static_cast<int32_t>(cellsData.size()); }
  Engine::Vector2 ItemSizeFor(UICollectionView&, const UI::IndexPath&) override { return sparvoItemSize; }
  UI::UICollectionViewCell& CellForItemAt(UICollectionView&, const UI::IndexPath& indexPath) override {
    AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
    auto& cell = DequeueCell<SparvoViewCell>(indexPath);
    cell.DisplaySparvo(cellsData[static_cast<size_t>(indexPath.Item)].Drawing, std::nullopt, false);
    return cell;
  }
  // Delegate.
  void DidSelectItemAt(UICollectionView&, const UI::IndexPath& indexPath) override {
    auto* cell = dynamic_cast<SparvoViewCell*>(VisibleCellAt(indexPath));
    if (ActionDelegate) ActionDelegate->OnSparvoCellClick(cell);
  }
  void DidScrollOverItemAt(UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UICollectionView&, const UI::IndexPath&) override {}

 protected:
  void OnScrollRect_OnScroll(Engine::Vector2 /*position*/) {
    UpdateScrollBarSize(false);
    UpdateScrollBarScroller();
    UpdateMaskPadding(false);
    if (lastStickyMenuTargetRt) previousLastStickyMenuTargetPosY = lastStickyMenuTargetRt->Position().y;
  }

  // The scroll bar runs from under the menu down to the tab bar (or the safe area).
  void UpdateScrollBarSize(bool force) {
    if (!lastStickyMenuTargetRt || !scrollBarRt || !MenuMoved(force)) return;
    UI::Extensions::MoveUnder(*scrollBarRt, *lastStickyMenuTargetRt, 0);
    const float bottom = PlayerProps::IsTabBarViewEnable() ? Facade::mainConfig().sectionMenuHeight()
                                                           : Utility::DeviceUtility::SafeAreaInset().bottom;
    UI::Extensions::ExpandToBottomMargin(*scrollBarRt, bottom);
  }
  void UpdateScrollBarScroller() {
    if (!scrollBar || !ScrollRect()) return;
    const float barHeight = scrollBarRt ? scrollBarRt->Size().y : 0;
    const auto state = SparvoGridMetrics::ScrollBar(Content().Size().y, ScrollRect()->RectFrame().Size().y,
                                                    Content().AnchoredPosition().y, barHeight, ScrollHandleMinimalSize);
    scrollBar->SetSize(state.size);
    scrollBar->SetValueWithoutNotify(state.value);
    // Content that does not scroll shows no bar.
    scrollBar->GetGameObject().SetActive(state.size < 1);
  }
  // Clips what scrolls under the menu: the mask's top padding is the stretch of the grid the
  // menu covers, in the mask's units.
  void UpdateMaskPadding(bool force) {
    if (!rectMask || !lastStickyMenuTargetRt || !MenuMoved(force)) return;
    const Engine::Rect view = RectFrame().WorldRect();
    const Engine::Rect menu = lastStickyMenuTargetRt->WorldRect();
    const float scale = RectFrame().LossyScale().y;
    const float covered = (view.y + view.height) - menu.y;
    rectMask->SetPadding({0, 0, 0, scale != 0 ? covered / scale : covered});
  }

  Engine::Vector2 sparvoItemSize{0, 0};
  std::vector<CellData> cellsData;

 private:
  bool MenuMoved(bool force) const {
    if (force || !previousLastStickyMenuTargetPosY) return true;
    return *previousLastStickyMenuTargetPosY != lastStickyMenuTargetRt->Position().y;
  }

  Engine::Ref<UI::RectFrame> lastStickyMenuTargetRt;
  std::optional<float> previousLastStickyMenuTargetPosY;
};

}  // namespace Velmo::Sparvo
