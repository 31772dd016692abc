#pragma once
// Scrollbar: a handle of a given size (a fraction of the track) at a value from 0 to 1 along
// its direction. Dragging the handle moves the value with the pointer; a press beside the
// handle pages one handle size towards the press. Setting the value clamps it (and steps it
// when NumberOfSteps > 1) and raises onValueChanged when it changed.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace Engine::UI {

class RectTransform;

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float Size() const { return size_; }
  void SetSize(float size);
  int NumberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int steps);

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  float PointerValue(const PointerEventData& eventData, bool& ok) const;
  int Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  int steps_ = 0;
  bool dragging_ = false;
  float dragOffset_ = 0;  // pointer minus handle start, as a fraction of the track
};

}  // namespace Engine::UI
