/*
 * Both ways of changing the state, from code and by pointer, store it first and then run one
 * shared update that moves the cursor, colours the image and raises the event.
 */
#include "ui/app_kit/toggle_with_cursor.h"

#include "engine/tween/ui_shortcuts.h"

namespace Velmo::UI {

void ToggleWithCursor::SetIsOn(bool value) {
  _isOn = value;
  UpdateValue(true);
}

void ToggleWithCursor::OnPointerDown(Engine::UI::PointerEventData& /*eventData*/) {
  _isOn = !_isOn;
  UpdateValue(true);
}

void ToggleWithCursor::UpdateValue(bool animate) {
  if (!_targetImage) return;
  const Engine::Color color = _isOn ? _onColor : _offColor;
  // A new update replaces the one still running.
  cursorTween_.Kill();
  colorTween_.Kill();
  if (Engine::UI::RectTransform* cursor = _cursorTransform.Get()) {
    const float parentWidth = cursor->ParentRectValue().width;
    // With a parent 100 wide, a cursor 40 wide and a margin of 2, on gives 58 and off gives 2.
    const float x = _isOn ? parentWidth - cursor->Size().x - _margin : _margin;
    if (animate)
      cursorTween_ = Engine::DOAnchorPos(*cursor, {x, 0}, kAnimationDuration);
    else
      cursor->SetAnchoredPosition({x, 0});
  }
  if (animate)
    colorTween_ = Engine::DOColor(*_targetImage, color, kAnimationDuration);
  else
    _targetImage->SetColor(color);
  // Raised at once, so listeners hear of the new value while the tweens may still be running.
  OnValueChanged.Invoke(_isOn);
}

}  // namespace Velmo::UI
