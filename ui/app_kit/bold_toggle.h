#pragma once
// BoldToggle: a toggle whose label takes the selected colour while on and the unselected one
// while off; it passes the toggle's changes on through OnValueChanged. It reads its fields
// when it wakes: build its object inactive, set them, then activate it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace Velmo::UI {

class BoldToggle : public Engine::Component {
 public:
  Engine::Event<bool> OnValueChanged;

  // Editor-set.
  Engine::Ref<Engine::UI::Toggle> _toggle;
  Engine::Ref<Engine::UI::Label> _label;
  Engine::Color _selectedColor = Engine::Color::White();
  Engine::Color _unselectedColor = Engine::Color::White();

  void OnToggleValueChangedHandler(bool value);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Recolour(bool on);
  Engine::Event<bool>::Token token_ = 0;
};

}  // namespace Velmo::UI
