/*
 * Advances a collection view by itself while the player leaves it alone. Update waits for the view
 * to rest for the whole interval, asks GetNextIndexPath for a neighbour and animates to it,
 * reversing the shared direction when there is none. A drag sets a flag that stops this until
 * OnEnable clears it.
 */
#include "browsing/library/ui_collection_view_auto_scroll.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace Velmo::Sparvo {

void UICollectionViewAutoScroll::Awake() {
  collection = GetGameObject().GetComponent<UI::UICollectionView>();
  lastMoveTime = Engine::Time::GameTimeDouble();
}

void UICollectionViewAutoScroll::OnEnable() {
  draggedSinceLastEnable = false;
  // A view enabled again waits a full interval before its first move.
  lastMoveTime = Engine::Time::GameTimeDouble();
}

void UICollectionViewAutoScroll::Update() {
  if (!collection || !collection->dataSource || !collection->CollectionViewLayout()) return;
  if (collection->IsDragged()) draggedSinceLastEnable = true;
  if (draggedSinceLastEnable) return;
  const double now = Engine::Time::GameTimeDouble();
  // Any speed of 0.00001 or more counts as movement and restarts the wait, so the interval runs
  // from the moment the view comes to rest.
  if (const auto* scroll = collection->ScrollRect(); scroll && scroll->velocity().SqrMagnitude() >= 1e-10f) {
    lastMoveTime = now;
    return;
  }
  if (now - lastMoveTime < ScrollInterval) return;
  lastMoveTime = now;
  UI::IndexPath next = GetNextIndexPath();
  if (next == UI::IndexPath::undefined) {
    direction = -direction;
    // With a single item in a single section this is undefined as well, and nothing moves.
    next = GetNextIndexPath();
  }
  if (next != UI::IndexPath::undefined) collection->AnimateTo(next, UI::UICollectionView::TargetPosition::Center, MoveDuration);
}

UI::IndexPath UICollectionViewAutoScroll::GetNextIndexPath() const {
  if (!collection || !collection->dataSource) return UI::IndexPath::undefined;
  UI::UICollectionView& view = *collection;
  UI::IndexPath centred = view.CurrentCenteredIndexPath();
  // With nothing centred the first item stands in, so the first step forward goes to item 1.
  if (centred == UI::IndexPath::undefined) centred = UI::IndexPath(0, 0);
  const int section = centred.Section;
  const int item = centred.Item + direction;
  if (item >= 0 && item < view.dataSource->NumberOfItemsInSection(view, section)) return UI::IndexPath(section, item);
  const int nextSection = section + direction;
  if (nextSection < 0 || nextSection >= view.dataSource->NumberOfSections(view)) return UI::IndexPath::undefined;
  return UI::IndexPath(nextSection, 0);
}

}  // namespace Velmo::Sparvo
