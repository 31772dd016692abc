/*
 * Shifts a view by the distance its scroll content has moved, up to an optional stop.
 * SetScrollingTarget records the view's offset from the content and subscribes Follow, which
 * recomputes the position from that offset on each scroll event instead of adding up steps.
 */
#include "browsing/library/library_collection_scrolling_follower.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_behaviour.h"

namespace Velmo::Sparvo {

void LibraryCollectionScrollingFollower::Awake() { rect = &Engine::UI::RequireRectTransform(GetGameObject()); }

void LibraryCollectionScrollingFollower::OnDestroy() {
  if (target && listener) target->onValueChanged().Unsubscribe(listener);
  listener = 0;
}

void LibraryCollectionScrollingFollower::SetScrollingTarget(UI::VelmoScrollRect* scrollRect) {
  // The token belongs to the old target's event, so it is given back before target changes.
  if (target && listener) target->onValueChanged().Unsubscribe(listener);
  listener = 0;
  target = scrollRect;
  if (!target) return;
  UpdateOffset();
  Engine::Ref<LibraryCollectionScrollingFollower> self(this);
  listener = target->onValueChanged().Subscribe([self](Engine::Vector2) {
    if (self) self->Follow();
  });
  Follow();
}

void LibraryCollectionScrollingFollower::UpdateOffset() {
  if (!rect) Awake();
  const UI::RectFrame* content = target ? target->content() : nullptr;
  // Adds back the movement the stop swallowed. With offset -100, content at 300 and a stop at 50,
  // the view stands at 50 with displacement 150, and 50 + (300 - 150) - 300 gives -100 again.
  offset = rect->AnchoredPosition().y + (uncappedDisplacement - displacement) - (content ? content->AnchoredPosition().y : 0);
}

void LibraryCollectionScrollingFollower::ForceScrollingTargetUpdate() { Follow(); }

void LibraryCollectionScrollingFollower::Follow() {
  const UI::RectFrame* content = target ? target->content() : nullptr;
  if (!content || !rect) return;
  float d = std::max(content->AnchoredPosition().y, 0.0f);
  uncappedDisplacement = d;
  float y = offset + d;
  if (IsStopFollowAtPositionEnabled && y > StopFollowAtPosition) {
    y = StopFollowAtPosition;
    // The capped distance is what Displacement reports; uncappedDisplacement keeps the full one
    // for UpdateOffset.
    d = y - offset;
  }
  displacement = d;
  rect->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

}  // namespace Velmo::Sparvo
