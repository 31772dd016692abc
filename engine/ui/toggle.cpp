/*
 * Flips a toggle on clicks or from code, and keeps a group down to one toggle that is on. A toggle
 * registers with its group while active and enabled, and leaves it when disabled or destroyed.
 * Turning one on goes from Set to the group's NotifyToggleOn, which writes the others' state
 * directly instead of calling Set on them.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace Engine::UI {

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = Ref<Graphic>(graphic);
  ApplyGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
  group_ = Ref<ToggleGroup>(group);
  // An inactive toggle only remembers the group; OnEnable registers it later.
  if (group && IsActiveAndEnabled()) {
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::ApplyGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* group = group_.Get();
  // The group's last toggle stays on unless the group allows none.
  if (!on && group && IsActiveAndEnabled() && !group->AllowSwitchOff() && group->AnyTogglesOn()) {
    const auto active = group->ActiveToggles();
    if (active.size() == 1 && active.front() == this) return;
  }
  isOn_ = on;
  // The others go off first, so their events are raised before this toggle's own. isOn_ is already
  // set by then, so a listener that asks the group finds this toggle on.
  if (on && group && IsActiveAndEnabled()) group->NotifyToggleOn(*this, notify);
  ApplyGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) {
    group->RegisterToggle(*this);
    // A toggle that comes back on wins over the one that was turned on in its absence.
    if (isOn_) group->NotifyToggleOn(*this);
  }
  ApplyGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (const auto& t : toggles_)
    if (t.Get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // Dead references are swept out on the same pass. A second call for the same toggle, as from
  // OnDisable and then OnDestroy, finds nothing to remove.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  // Works on a copy, because a listener may enable, disable or regroup toggles and so change
  // toggles_ during the loop.
  const auto toggles = toggles_;
  for (const auto& ref : toggles) {
    Toggle* t = ref.Get();
    if (!t || t == &toggle || !t->isOn_) continue;
    t->isOn_ = false;
    t->ApplyGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_)
    if (t && t->IsOn()) out.push_back(t.Get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const auto toggles = toggles_;
  for (const auto& ref : toggles) {
    Toggle* t = ref.Get();
    if (!t || !t->isOn_) continue;
    // Written directly, since Set would refuse to turn off the last toggle when AllowSwitchOff is
    // false.
    t->isOn_ = false;
    t->ApplyGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

}  // namespace Engine::UI
