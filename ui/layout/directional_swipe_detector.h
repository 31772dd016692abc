#pragma once
// DirectionalSwipeDetector: reports at most one swipe per drag, in one of four directions,
// once the drag's accumulated movement exceeds the limit. It takes drags on its object (a
// drag handler), applies no first-touch test, and only reports while a listener is set.
#include "engine/core/math.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace Velmo::UI {

class DirectionalSwipeDetector : public Engine::UI::UIBehaviour,
                                 public Engine::UI::IDragHandler,
                                 public Engine::UI::IEndDragHandler {
 public:
  enum class Direction { Top = 0, Bottom = 1, Right = 2, Left = 3 };

  class IListener {
   public:
    virtual ~IListener() = default;
    virtual void OnSwipeDetected(Direction direction) = 0;
  };

  // Not owned; clear it before the listener goes.
  IListener* Listener = nullptr;
  // A swipe is a squared movement beyond this (50 units).
  float SwipeDetectionSqrLimit = 2500;

  Engine::Vector2 SwipeDelta() const { return swipeDelta; }
  bool SwipeDetectedDuringCurrentGesture() const { return swipeDetectedDuringCurrentGesture; }

  void OnDrag(Engine::UI::PointerEventData& eventData) override;
  void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

 private:
  void TriggerSwipe();
  Engine::Vector2 swipeDelta;
  bool swipeDetectedDuringCurrentGesture = false;
};

}  // namespace Velmo::UI
