/*
 * Colours the label once on waking, then again at each change of the toggle, before OnValueChanged
 * passes that change on.
 */
#include "ui/app_kit/bold_toggle.h"

namespace Velmo::UI {

void BoldToggle::Awake() {
  if (!_toggle) return;
  Recolour(_toggle->IsOn());
  // The handler tests this reference first, so a call arriving after the component is gone does
  // nothing.
  Engine::Ref<BoldToggle> self(this);
  token_ = _toggle->onValueChanged.Subscribe([self](bool value) {
    if (self) self->OnToggleValueChangedHandler(value);
  });
}

void BoldToggle::OnDestroy() {
  if (_toggle && token_) _toggle->onValueChanged.Unsubscribe(token_);
}

void BoldToggle::OnToggleValueChangedHandler(bool value) {
  Recolour(value);
  OnValueChanged.Invoke(value);
}

void BoldToggle::Recolour(bool on) {
  if (_label) _label->SetColor(on ? _selectedColor : _unselectedColor);
}

}  // namespace Velmo::UI
