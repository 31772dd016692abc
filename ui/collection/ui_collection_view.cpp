/*
 * Keeps the cells under a scrolling content rectangle in step with the flow layout. Scrolling, a
 * running AnimateTo tween and a reload all lead to UpdateCells, which releases the items that left
 * the viewport and then asks the data source for cells for those that entered. The data source
 * normally answers through DequeueCell, which relies on TakeCell, AdoptCell and FitCell.
 * visibleCellAttributes and _shownAt refer to each other and to positions in the layout's
 * attributes, so FollowLayout has to rebuild them after a new preparation. Init must come first,
 * because nothing can be shown before the content exists.
 */
#include "ui/collection/ui_collection_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/buttons/pointer_event_data_extension.h"
#include "ui/collection/velmo_nested_scroll_rect.h"
#include "ui/layout/extensions.h"

namespace Velmo::UI {

using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::BaseEventData;
using Engine::UI::EventKind;
using Engine::UI::PointerEventData;

namespace {

constexpr const char* kAnimateToId = "UICollectionView_AnimateTo";

// The pointer data of an event, when it passes the one-finger rule.
const PointerEventData* ValidPointer(const BaseEventData& eventData) {
  // The cast gives null for an event that carries no pointer data, so the handlers need just one
  // null check for both kinds of refusal.
  const auto* pointer = dynamic_cast<const PointerEventData*>(&eventData);
  return pointer && PointerEventDataExtension::IsPointerTouchValid(*pointer) ? pointer : nullptr;
}

// The comparisons are strict: an item that merely touches an edge is not visible. With a window
// from 0 to 600, an item starting at 600 stays out and one starting at 599 is in.
bool Visible(const Engine::Rect& r, float left, float right, float top, float bottom) {
  return r.x + r.width > left && r.x < right && r.y + r.height > top && r.y < bottom;
}

}  // namespace

// ---- Set-up --------------------------------------------------------------------------------

void UICollectionView::Init() {
  UIView::Init();

  // The content has to exist before the scroll rect is set below, because SetScrollRect hands it
  // over. Pivot and both anchors at (0, 1) pin its top-left corner to that of the view, which the
  // offset arithmetic in UpdateCells and HitTest depends on.
  Engine::GameObject& contentObject = Engine::UI::CreateUIObject("content", &RectFrame());
  Velmo::UI::RectFrame& rect = Engine::UI::RequireRectTransform(contentObject);
  rect.SetLocalScale({1, 1, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetAnchoredPosition({0, 0});
  content = &rect;
  contentRectFrame = &rect;

  if (auto* scroll = GetGameObject().GetComponent<VelmoScrollRect>()) SetScrollRect(*scroll);
  mask = GetGameObject().GetComponent<Engine::UI::RectMask2D>();

  auto& trigger = GetGameObject().AddComponent<Engine::UI::EventTrigger>();
  trigger.AddEntry(EventKind::BeginDrag, [this](BaseEventData& e) { OnBeginDrag(e); });
  trigger.AddEntry(EventKind::PointerClick, [this](BaseEventData& e) { OnClick(e); });
  trigger.AddEntry(EventKind::EndDrag, [this](BaseEventData& e) { OnEndDrag(e); });
  trigger.AddEntry(EventKind::InitializePotentialDrag, [this](BaseEventData& e) { OnPotentialDrag(e); });
}

// The subscription makes each reported scroll change run UpdateCells. The view's own rectangle
// becomes the viewport, so ViewportSize then measures this view.
void UICollectionView::SetScrollRect(VelmoScrollRect& scroll) {
  scrollRect = &scroll;
  scroll.SetViewport(&RectFrame());
  scroll.SetContent(content.Get());
  scroll.onValueChanged().Subscribe([this](Vector2 position) { OnScrollHandler(position); });
}

void UICollectionView::SetLayout() {
  Reload();
  UIView::SetLayout();
}

// ---- Layout passes -------------------------------------------------------------------------

void UICollectionView::Reload() {
  // Released cells stay active while scrolling, so a reload has to switch off all children, not
  // just those of shown items. TakeCell switches a cell on again when it is used.
  if (content) {
    for (Engine::Transform* child : content->Children()) child->GetGameObject().SetActive(false);
  }
  // Emptying the shown list makes the next UpdateCells ask the data source for every visible item
  // again; InvalidateLayout alone would keep the items that are still in the layout. Their paths
  // go on the reuse list first, so that the old cells can be taken.
  for (const Shown& shown : visibleCellAttributes) AddReusable(shown.indexPath);
  visibleCellAttributes.clear();
  std::fill(_shownAt.begin(), _shownAt.end(), -1);
  InvalidateLayout();
}

void UICollectionView::InvalidateLayout() {
  if (!collectionViewLayout || !content) return;
  collectionViewLayout->PrepareLayout();
  if (scrollRect) scrollRect->SetMovementType(collectionViewLayout->MovementType);
  const Vector2 size = collectionViewLayout->ContentSize();
  Extensions::SetWidth(*content, size.x);
  Extensions::SetHeight(*content, size.y);
  // Forgetting the centred item makes the next UpdateCells report one to the delegate even if it
  // is the same item as before the layout pass.
  currentCenteredIndexPath = IndexPath::undefined;
  FollowLayout();
  UpdateCells();
}

// An item is recognised by its index path, since its position in the attributes may differ after a
// preparation.
void UICollectionView::FollowLayout() {
  _followedLayout = collectionViewLayout.get();
  _followedPreparation = collectionViewLayout->Preparations();
  // Items still shown keep their cells; one that left the layout gives its cell back.
  const size_t count = collectionViewLayout->LayoutAttributes().size();
  _shownAt.assign(count, -1);
  // Walking backwards allows removal by moving the last entry into the gap: that entry has already
  // been re-indexed. With three shown items and the middle one gone, the third moves to position
  // 1.
  for (size_t i = visibleCellAttributes.size(); i-- > 0;) {
    Shown& shown = visibleCellAttributes[i];
    shown.index = collectionViewLayout->IndexOf(shown.indexPath);
    if (shown.index < 0) {
      AddReusable(shown.indexPath);
      visibleCellAttributes[i] = visibleCellAttributes.back();
      visibleCellAttributes.pop_back();
    }
  }
  // The positions are written in a second pass because the removals above can still move entries.
  for (size_t i = 0; i < visibleCellAttributes.size(); ++i)
    _shownAt[static_cast<size_t>(visibleCellAttributes[i].index)] = static_cast<int>(i);
}

// A nested call returns at once. Binding a cell runs data source code that may scroll or force an
// update, and this must not change the tables while they are being walked.
void UICollectionView::UpdateCells() {
  if (!collectionViewLayout || !content || _updatingCells) return;
  _updatingCells = true;
  // The layout may have been prepared again by someone else than the layout pass.
  if (_followedLayout != collectionViewLayout.get() || _followedPreparation != collectionViewLayout->Preparations())
    FollowLayout();
  const std::vector<FlowLayoutAttribute>& attributes = collectionViewLayout->LayoutAttributes();
  const Vector2 view = ViewportSize();
  const Vector2 p = content->AnchoredPosition();
  // The window is expressed in layout space. With p.y at 250 and a viewport 600 high, top is 250
  // and bottom is 850; scrolling to the right makes p.x negative, so left is -p.x.
  const float left = -p.x, right = view.x - p.x, top = p.y, bottom = view.y + p.y;
  _updateCells_cache.clear();

  // Releasing comes before binding, so cells freed in this pass can serve the items coming in. The
  // walk runs backwards because Release fills the gap with the last entry, which has then been
  // checked already.
  for (size_t i = visibleCellAttributes.size(); i-- > 0;) {
    const FlowLayoutAttribute& a = attributes[static_cast<size_t>(visibleCellAttributes[i].index)];
    if (!Visible(a.Rect, left, right, top, bottom)) Release(i);
  }
  const bool vertical = collectionViewLayout->IsVertical();
  // Candidates are searched along the scroll axis only, so each still needs the test on both axes.
  // They are collected first and bound later, which keeps data source code out of the layout's
  // search.
  collectionViewLayout->ForEachCandidate(vertical ? top : left, vertical ? bottom : right, [&](int index) {
    if (_shownAt[static_cast<size_t>(index)] < 0 &&
        Visible(attributes[static_cast<size_t>(index)].Rect, left, right, top, bottom))
      _updateCells_cache.push_back(index);
  });

  for (int index : _updateCells_cache) {
    const FlowLayoutAttribute& a = attributes[static_cast<size_t>(index)];
    // The path must leave the reuse list before the cell is requested. Left there, it would let
    // another item take this cell while it is on screen.
    RemoveReusable(a.IndexPath);
    if (!dataSource) continue;
    UICollectionViewCell& cell = dataSource->CellForItemAt(*this, a.IndexPath);
    cell.RectFrame().SetAnchoredPosition(a.Position);
    Show(index);
  }
  _updateCells_cache.clear();
  _updatingCells = false;

  // This runs after the guard is lifted, so a delegate that scrolls in response gets a full
  // update. The path is stored before the call, so that such a nested update does not report the
  // same item again.
  const auto centred = collectionViewLayout->LayoutAttributeMostCenteredInRect(Engine::Rect{left, top, view.x, view.y});
  if (centred && centred->IndexPath != currentCenteredIndexPath) {
    currentCenteredIndexPath = centred->IndexPath;
    if (eventDelegate) eventDelegate->DidScrollOverItemAt(*this, currentCenteredIndexPath);
  }
}

// The new entry's position is the list size before the push, so _shownAt has to be written first.
void UICollectionView::Show(int index) {
  const FlowLayoutAttribute& a = collectionViewLayout->LayoutAttributes()[static_cast<size_t>(index)];
  _shownAt[static_cast<size_t>(index)] = static_cast<int>(visibleCellAttributes.size());
  visibleCellAttributes.push_back({index, a.IndexPath});
}

// Removes an entry in constant time by moving the last one into its place and correcting that
// item's _shownAt. Order in the list is therefore not layout order. The cell itself is left
// untouched; only its path becomes available to TakeCell.
void UICollectionView::Release(size_t shownPosition) {
  // A copy is needed because the slot may be overwritten before the function ends.
  const Shown released = visibleCellAttributes[shownPosition];
  AddReusable(released.indexPath);
  _shownAt[static_cast<size_t>(released.index)] = -1;
  if (shownPosition + 1 != visibleCellAttributes.size()) {
    visibleCellAttributes[shownPosition] = visibleCellAttributes.back();
    _shownAt[static_cast<size_t>(visibleCellAttributes[shownPosition].index)] = static_cast<int>(shownPosition);
  }
  visibleCellAttributes.pop_back();
}

// A path is listed once at most, so RemoveReusable can stop at the first match. New paths go to
// the back and TakeCell searches from the front, so the cells released longest ago are reused
// first.
void UICollectionView::AddReusable(const IndexPath& indexPath) {
  if (std::find(reusableIndexPath.begin(), reusableIndexPath.end(), indexPath) == reusableIndexPath.end())
    reusableIndexPath.push_back(indexPath);
}

bool UICollectionView::RemoveReusable(const IndexPath& indexPath) {
  const auto it = std::find(reusableIndexPath.begin(), reusableIndexPath.end(), indexPath);
  if (it == reusableIndexPath.end()) return false;
  reusableIndexPath.erase(it);
  return true;
}

Vector2 UICollectionView::ViewportSize() const {
  const VelmoScrollRect* scroll = scrollRect.Get();
  const Velmo::UI::RectFrame* viewport = scroll ? scroll->viewport() : nullptr;
  return viewport ? viewport->GetRect().Size() : const_cast<UICollectionView*>(this)->RectFrame().GetRect().Size();
}

// Without a layout the axis is 1, the vertical one.
int UICollectionView::Axis() const { return collectionViewLayout && !collectionViewLayout->IsVertical() ? 0 : 1; }

// ---- Cells ---------------------------------------------------------------------------------

UICollectionView::CellTable& UICollectionView::TableFor(std::type_index type, bool create) {
  for (CellTable& table : registeredCellTypes)
    if (table.type == type) return table;
  if (!create) throw KeyNotFoundError("The cell type " + std::string(type.name()) + " was not registered");
  registeredCellTypes.push_back({type, {}});
  registeredCellTypes.back().cells.reserve(30);
  return registeredCellTypes.back();
}

// The reference points into the layout's attributes and lasts until the layout is prepared again.
const FlowLayoutAttribute& UICollectionView::AttributeFor(const IndexPath& indexPath) const {
  const FlowLayoutAttribute* attribute = collectionViewLayout ? collectionViewLayout->FindAttribute(indexPath) : nullptr;
  if (!attribute) throw KeyNotFoundError("No layout for the index path " + indexPath.ToString());
  return *attribute;
}

// Tries the item's own cell first, then the oldest released cell in this table, and returns null
// when a new one must be made. The caller has to bind the result, which may still show another
// item's data.
UICollectionViewCell* UICollectionView::TakeCell(CellTable& table, const IndexPath& indexPath) {
  if (const auto own = table.cells.find(indexPath); own != table.cells.end()) {
    if (UICollectionViewCell* cell = own->second.Get()) {
      cell->Activate();
      return cell;
    }
    table.cells.erase(own);
  }
  for (auto it = reusableIndexPath.begin(); it != reusableIndexPath.end(); ++it) {
    // A path whose cell belongs to another type's table gives an empty node and stays listed for
    // that type. A match is moved to the new key in the same map node.
    auto node = table.cells.extract(*it);
    if (node.empty()) continue;
    reusableIndexPath.erase(it);
    UICollectionViewCell* cell = node.mapped().Get();
    // The dead entry has left both the list and the table by now, so each repeat has fewer paths
    // to try and the recursion ends.
    if (!cell) return TakeCell(table, indexPath);  // a destroyed cell: look further
    cell->Activate();
    node.key() = indexPath;
    table.cells.insert(std::move(node));
    return cell;
  }
  return nullptr;
}

// Expects that the table has no entry for the path, which holds after TakeCell returned null,
// since emplace would leave an existing entry as it is. Reparenting comes after AddSubView so that
// the cell ends up under the content and scrolls with it.
void UICollectionView::AdoptCell(CellTable& table, const IndexPath& indexPath, UICollectionViewCell& cell) {
  AddSubView(cell);
  cell.RectFrame().SetParent(content.Get(), true);
  table.cells.emplace(indexPath, Engine::Ref<UICollectionViewCell>(&cell));
}

void UICollectionView::FitCell(UICollectionViewCell& cell, const FlowLayoutAttribute& attribute) {
  // The limit is on the squared difference, so sizes less than 0.00001 units apart count as equal.
  // Reused cells in a list of uniform items thus skip the layout.
  if ((cell.RectFrame().GetRect().Size() - attribute.Size).SqrMagnitude() >= 1e-10f) cell.SetSizeAndLayout(attribute.Size);
}

void UICollectionView::ReloadAt(const IndexPath& index) {
  for (const Shown& shown : visibleCellAttributes) {
    if (shown.indexPath != index) continue;
    // The returned cell is not needed: DequeueCell finds the item's own cell, so it is refilled
    // where it stands.
    if (dataSource) dataSource->CellForItemAt(*this, index);
    return;
  }
  throw InvalidOperationError("The item " + index.ToString() + " is not shown");
}

bool UICollectionView::IsShown(const IndexPath& indexPath) const {
  if (!collectionViewLayout) return false;
  const int index = collectionViewLayout->IndexOf(indexPath);
  // The size check covers a layout prepared since the tables last followed it, when an index can
  // lie beyond the end of _shownAt.
  return index >= 0 && static_cast<size_t>(index) < _shownAt.size() && _shownAt[static_cast<size_t>(index)] >= 0;
}

UICollectionViewCell* UICollectionView::VisibleCellAt(const IndexPath& indexPath) const {
  for (const CellTable& table : registeredCellTypes) {
    const auto it = table.cells.find(indexPath);
    if (it == table.cells.end()) continue;
    UICollectionViewCell* cell = it->second.Get();
    if (cell && cell->GetGameObject().ActiveSelf() && IsShown(indexPath)) return cell;
  }
  return nullptr;
}

void UICollectionView::GetVisibleCells(std::vector<UICollectionViewCell*>& cells) const {
  cells.clear();
  for (const CellTable& table : registeredCellTypes)
    for (const auto& entry : table.cells)
      if (UICollectionViewCell* cell = entry.second.Get()) cells.push_back(cell);
}

// ---- Nesting -------------------------------------------------------------------------------

void UICollectionView::LinkCollectionViewIn(UIView& view) {
  for (UICollectionView* nested : view.GetGameObject().GetComponentsInChildren<UICollectionView>()) {
    VelmoScrollRect* current = nested->ScrollRect();
    auto* nestedScroll = dynamic_cast<VelmoNestedScrollRect*>(current);
    if (!nestedScroll) {
      if (current) {
        // Disabled at once: it must not move the content while it waits for the end of the frame.
        current->SetEnabled(false);
        Engine::Destroy(current);
      }
      nestedScroll = &nested->GetGameObject().AddComponent<VelmoNestedScrollRect>();
      nested->SetScrollRect(*nestedScroll);
    }
    nestedScroll->SetParentScroll(scrollRect.Get());
  }
}

// ---- Pointer -------------------------------------------------------------------------------

void UICollectionView::OnBeginDrag(BaseEventData& eventData) {
  if (!ValidPointer(eventData)) return;
  // A running AnimateTo would otherwise keep pulling the content away from the finger.
  if (content) Engine::Tweening::KillTarget(Engine::TweenTarget(content.Get()));
  _dragged = true;
}

void UICollectionView::OnClick(BaseEventData& eventData) {
  const PointerEventData* pointer = ValidPointer(eventData);
  if (!pointer) return;
  // A click that arrives while the drag flag is still set selects nothing and just clears the
  // flag, so the next tap counts.
  if (!_dragged) {
    if (const FlowLayoutAttribute* hit = HitTest(pointer->position, pointer->pressEventCamera); hit && eventDelegate)
      eventDelegate->DidSelectItemAt(*this, hit->IndexPath);
  }
  _dragged = false;
}

void UICollectionView::OnEndDrag(BaseEventData& eventData) {
  if (!ValidPointer(eventData)) return;
  switch (_snapMode) {
    case Mode::SnappingFront:
    case Mode::SnappingEnd:
    case Mode::SnappingCenter:
      TrySnapCenterItem(_snapMode);
      break;
    case Mode::Paging:
      Paged();
      break;
    case Mode::None:
      break;
  }
  _dragged = false;
}

void UICollectionView::OnPotentialDrag(BaseEventData& eventData) {
  if (!ValidPointer(eventData)) return;
  // A new touch drops the snap in progress before any drag begins.
  currentSnapInfo.reset();
}

const FlowLayoutAttribute* UICollectionView::HitTest(Vector2 screenPosition, const Engine::Camera* camera) const {
  if (!content || !collectionViewLayout) return nullptr;
  Vector2 local;
  if (!Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*content, screenPosition, camera, local))
    return nullptr;
  // The local point has y upwards and the layout has it downwards. A local y of -130 becomes 130
  // and so hits a row that spans 100 to 200.
  local.y = -local.y;
  const auto& attributes = collectionViewLayout->LayoutAttributes();
  for (const Shown& shown : visibleCellAttributes) {
    const FlowLayoutAttribute& a = attributes[static_cast<size_t>(shown.index)];
    if (a.Rect.Contains(local)) return &a;
  }
  return nullptr;
}

bool UICollectionView::GetIndexPathAt(Vector2 position, const Engine::Camera* camera, IndexPath& indexPath) const {
  const FlowLayoutAttribute* hit = HitTest(position, camera);
  // (0, 0) can also be a real item, so callers must look at the returned flag.
  indexPath = hit ? hit->IndexPath : IndexPath(0, 0);
  return hit != nullptr;
}

// ---- Scrolling to items --------------------------------------------------------------------

Vector3 UICollectionView::GetCollectionOffsetFor(const IndexPath& indexPath, TargetPosition target) const {
  const FlowLayoutAttribute* a = collectionViewLayout ? collectionViewLayout->FindAttribute(indexPath) : nullptr;
  if (!a) return {};
  const bool horizontal = !collectionViewLayout->IsVertical();
  const RectOffset& pad = collectionViewLayout->padding;
  const float leading = horizontal ? a->Rect.x : a->Rect.y;
  const float size = horizontal ? a->Rect.width : a->Rect.height;
  const float p1 = static_cast<float>(horizontal ? pad.left : pad.top);
  const float p2 = static_cast<float>(horizontal ? pad.right : pad.bottom);
  const Vector2 own = const_cast<UICollectionView*>(this)->RectFrame().GetRect().Size();
  const float v = horizontal ? own.x : own.y;
  const Vector2 contentSize = content ? content->GetRect().Size() : Vector2{};
  const float c = horizontal ? contentSize.x : contentSize.y;
  // Take a vertical list with padding 10 at both ends, a viewport of 600, content of 3000 and an
  // item of 100 starting at 1010. Front gives 1000, Center gives 1000 + 50 - 290 = 760 and End
  // gives 1000 + 100 - 580 = 520. All lie within the limit of 2400 and stay unchanged.
  const float inner = v - p1 - p2;
  const float maximum = std::max(0.0f, c - v);
  float o = 0;
  switch (target) {
    case TargetPosition::Front:
      o = leading - p1;
      break;
    case TargetPosition::Center:
      o = leading - p1 + size / 2 - inner / 2;
      break;
    case TargetPosition::End:
      o = leading - p1 + size - inner;
      break;
  }
  // Clamping keeps the content from being pulled past either end; content shorter than the view
  // stays at 0. The sign differs by axis because scrolling forward moves the content left or up.
  o = std::clamp(o, 0.0f, maximum);
  return horizontal ? Vector3(-o, 0, 0) : Vector3(0, o, 0);
}

void UICollectionView::InstantAnimateTo(const IndexPath& indexPath, TargetPosition target) {
  if (!content) return;
  // An unknown index path yields a zero offset, so the view goes to the start instead of staying
  // where it is.
  const Vector3 offset = GetCollectionOffsetFor(indexPath, target);
  content->SetAnchoredPosition({offset.x, offset.y});
  Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  UpdateCells();
}

Engine::Tween UICollectionView::AnimateTo(const IndexPath& indexPath, TargetPosition target, float duration,
                                          std::function<void()> callback) {
  if (!content) return {};
  // An earlier tween and any leftover scroll velocity would both move the content against the new
  // tween, so they are stopped first.
  Engine::Tweening::KillTarget(Engine::TweenTarget(content.Get()));
  if (scrollRect) scrollRect->SetVelocity({0, 0});
  if (duration <= 0) {
    Engine::Debug::LogWarning(
        "Collection should not be set using 'AnimateTo' with no duration. Consider using InstantAnimateTo to scroll "
        "instantly to the targeted IndexPath");
    InstantAnimateTo(indexPath, target);
    // Here the callback runs before AnimateTo returns, not in a later frame.
    if (callback) callback();
    return {};
  }
  const Vector3 offset = GetCollectionOffsetFor(indexPath, target);
  Engine::Tween tween = Engine::DOAnchorPos(*content, {offset.x, offset.y}, duration);
  // The content is the tween's target, which is how OnBeginDrag and a later AnimateTo find and
  // kill it. The link ties the tween to the view's object, because the update handler uses this
  // view. Updating the cells at each step fills in items that pass by on the way.
  tween.SetEase(Engine::Ease::OutSine)
      .SetId(kAnimateToId)
      .SetLink(GetGameObject())
      .SetTarget(Engine::TweenTarget(content.Get()))
      .OnUpdate([this] { UpdateCells(); });
  if (callback) tween.OnComplete(std::move(callback));
  return tween;
}

}  // namespace Velmo::UI
