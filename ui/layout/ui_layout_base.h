#pragma once
// UILayoutBase: a component that lays out its own scene object when asked.
#include "engine/ui/ui_behaviour.h"

namespace Velmo::Components {

class UILayoutBase : public Engine::UI::UIBehaviour {
 public:
  virtual void ComputeLayout() = 0;

 protected:
  UILayoutBase() = default;
};

}  // namespace Velmo::Components
