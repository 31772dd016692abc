#pragma once
// LibraryCollectionScrollingFollower: moves its own rectangle up with a scroll rect's content,
// so a view above a grid scrolls away with it; with IsStopFollowAtPositionEnabled it stops at
// StopFollowAtPosition (the sticky tag row under the header) and is released at the same
// place when the content comes back down. The content going past its top (y < 0) is not
// followed.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::Sparvo {

class LibraryCollectionScrollingFollower : public Engine::Component {
 public:
  bool IsStopFollowAtPositionEnabled = false;
  float StopFollowAtPosition = 0;

  void Awake() override;
  void OnDestroy() override;

  // Leaves the previous target, keeps the view where it stands relative to the new content,
  // and applies the current scroll position once.
  void SetScrollingTarget(UI::VelmoScrollRect* scrollRect);
  // Takes the rectangle's present anchored y as its place for the current scroll position
  // (after a relayout moved it).
  void UpdateOffset();
  void ForceScrollingTargetUpdate();

  // How far the view moved with the content (capped by the stop position).
  float Displacement() const { return displacement; }

 private:
  void Follow();

  UI::RectFrame* rect = nullptr;
  Engine::Ref<UI::VelmoScrollRect> target;
  Engine::Event<Engine::Vector2>::Token listener = 0;
  float offset = 0;
  float displacement = 0;
  float uncappedDisplacement = 0;
};

}  // namespace Velmo::Sparvo
