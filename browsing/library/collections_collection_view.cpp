/*
 * Shows category banners in a vertical list that is its own data source and delegate: cells are
 * built from cellsData, and taps are handed to ActionDelegate. New content comes in through
 * SetData, either directly or midway through the fade of AnimateSetData, and the list then returns
 * to the top. The scroll bar follows the list: scroll events and layout passes lead to
 * UpdateScrollBarScroller.
 */
#include "browsing/library/collections_collection_view.h"

#include <cmath>

#include "browsing/cells/sparvo_view_cell.h"
#include "browsing/grid/sparvo_grid_metrics.h"
#include "browsing/grid/sparvo_grid_template.h"
#include "browsing/library/library_metrics.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/device/device_utility.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace Velmo::Sparvo {
namespace {

// The constant's constructor does the registering, so no explicit call is made here; the name is
// the key under which the template is found.
const Engine::TemplateRegistration kTemplate("SparvoCollectionsCollectionView", [](Engine::GameObject& root) {
  SparvoGridTemplate::Build<SparvoCollectionsCollectionView>(root);
});

}  // namespace

void SparvoCollectionsCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
  auto& layout = *collectionViewLayout;
  layout.lineSpacing = LibraryMetrics::CollectionSpaceBetweenCells;
  layout.interitemSpacing = LibraryMetrics::CollectionSpaceBetweenCells;
  layout.padding.left = layout.padding.right = HorizontalPadding;
  layout.padding.top = 5;
  // Keeps the last banner clear of the bottom safe area: an inset of 34.5 gives 34 + 10 = 44.
  layout.padding.bottom = static_cast<int>(std::floor(Utility::DeviceUtility::SafeAreaInset().bottom)) + 10;
  dataSource = this;
  eventDelegate = this;
  if (auto* scroll = ScrollRect()) scroll->onValueChanged().Subscribe([this](Engine::Vector2) { UpdateScrollBarScroller(); });
  if (scrollBarRt) scrollBarRt->SetAsLastSibling();
  // CellForItemAt dequeues by type, so the types are registered before any data is loaded.
  RegisterCellType<SparvoViewCell>();
  RegisterCellType<NewBannerCategoryViewCell>();
}

void SparvoCollectionsCollectionView::SetLayout() {
  UICollectionView::SetLayout();
  // A layout pass can change the heights without any scrolling, so the bar is computed again here.
  UpdateScrollBarScroller();
}

Engine::Vector2 SparvoCollectionsCollectionView::ComputeCollectionCellSize() {
  const int minPerLine = Utility::DeviceUtility::DeviceType() == Utility::DeviceUtility::Device::PAD ? 2 : 1;
  return LibraryMetrics::CollectionCellSize(RectFrame().Size().x, minPerLine);
}

// The grid's guard: a list that is empty or no taller than the screen reads a full handle at
// the top, and shows no bar.
void SparvoCollectionsCollectionView::UpdateScrollBarScroller() {
  if (!scrollBar || !ScrollRect()) return;
  const float barHeight = scrollBarRt ? scrollBarRt->Size().y : 0;
  const auto state = SparvoGridMetrics::ScrollBar(Content().Size().y, ScrollRect()->RectFrame().Size().y,
                                                  Content().AnchoredPosition().y, barHeight, ScrollHandleMinimalSize);
  scrollBar->SetSize(state.size);
  // The bar is following the list, so its own change event stays silent and cannot drive the list
  // in turn.
  scrollBar->SetValueWithoutNotify(state.value);
  scrollBar->GetGameObject().SetActive(state.size < 1);
}

void SparvoCollectionsCollectionView::SetData(std::vector<BannerData> data, bool killAnimateSetData) {
  // A direct call stops a swap in progress, whose callback would otherwise overwrite this newer
  // data. AnimateSetData passes false because it calls from inside that very sequence.
  if (killAnimateSetData) Engine::Tweening::KillTarget(*this, ContentSwapTweenId);
  cellsData = std::move(data);
  Reload();
  ScrollCollectionToTop(false);
}

Engine::Sequence SparvoCollectionsCollectionView::AnimateSetData(std::vector<BannerData> data, std::function<void()> onDataChanged) {
  // Comes before the new sequence is built, as both share the target and id. The old one's OnKill
  // also gives touches back, which must not happen after the new one has blocked them.
  Engine::Tweening::KillTarget(*this, ContentSwapTweenId);
  Engine::UI::CanvasGroup& group = CanvasGroup();
  Engine::Ref<Engine::UI::CanvasGroup> groupRef = &group;
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(*this).SetLink(GetGameObject()).SetId(ContentSwapTweenId);
  sequence.AppendCallback([groupRef] {
    if (groupRef) groupRef->SetBlocksRaycasts(false);
  });
  sequence.Append(Engine::DOFade(group, 0, ContentFadeDuration));
  // The lambda is mutable so that the captured data can be moved out, which means it holds the
  // banners for one run only. The swap happens while the group is fully faded out.
  sequence.AppendCallback([this, data = std::move(data), onDataChanged = std::move(onDataChanged)]() mutable {
    if (auto* scroll = ScrollRect()) scroll->StopMovement();
    SetData(std::move(data), false);
    if (onDataChanged) onDataChanged();
  });
  sequence.AppendInterval(ContentSwapIntervalDuration);
  sequence.Append(Engine::DOFade(group, 1, ContentFadeDuration));
  const auto takeTouches = [groupRef] {
    if (groupRef) groupRef->SetBlocksRaycasts(true);
  };
  // Registered for both endings, so that a swap cut short does not leave the list deaf to touches.
  sequence.OnComplete(takeTouches).OnKill(takeTouches);
  return sequence;
}

void SparvoCollectionsCollectionView::ScrollCollectionToTop(bool animated) {
  auto* scroll = ScrollRect();
  if (scroll) scroll->StopMovement();
  // An empty list has no first item to scroll to, so the content is put at 0 directly.
  if (cellsData.empty()) {
    SetContentRectFramePosY(0);
  } else if (animated) {
    AnimateTo(UI::IndexPath(0, 0), TargetPosition::Front, 0.5f);
    return;
  } else {
    InstantAnimateTo(UI::IndexPath(0, 0), TargetPosition::Front);
  }
  // The two instant paths raise the event by hand so that listeners such as the scroll bar catch
  // up; the animated path has already returned.
  if (scroll) scroll->onValueChanged().Invoke(scroll->normalizedPosition());
}

// Only stores the values; they show at the next layout pass.
void SparvoCollectionsCollectionView::SetVerticalPadding(int top, int bottom) {
  CollectionViewLayout()->padding.top = top;
  CollectionViewLayout()->padding.bottom = bottom;
}

void SparvoCollectionsCollectionView::SetContentRectFramePosY(float y) {
  UI::RectFrame& rect = ContentRectFrame();
  rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

UI::UICollectionViewCell& SparvoCollectionsCollectionView::CellForItemAt(UICollectionView& view, const UI::IndexPath& indexPath) {
  AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
  auto& cell = view.DequeueCell<NewBannerCategoryViewCell>(indexPath);
  // A dequeued cell may have shown another banner, so it is cleaned before the new data is set.
  cell.TryCleanData();
  cell.SetBannerData(cellsData[static_cast<size_t>(indexPath.Item)]);
  return cell;
}

void SparvoCollectionsCollectionView::DidSelectItemAt(UICollectionView& view, const UI::IndexPath& indexPath) {
  // The delegate must accept null, which the cast gives when no banner cell is visible at that
  // position.
  if (ActionDelegate) ActionDelegate->OnCollectionCellClick(dynamic_cast<NewBannerCategoryViewCell*>(view.VisibleCellAt(indexPath)));
}

}  // namespace Velmo::Sparvo
