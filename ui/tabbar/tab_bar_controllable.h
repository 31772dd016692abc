#pragma once
// ITabBarControllable: a controller that is one tab of the tab bar. Its main view is drawn on
// the root tab bar's sorting layer at the bar's order minus 100.
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace Velmo::UI {

class ITabBarControllable {
 public:
  virtual ~ITabBarControllable() = default;
  virtual std::string TabBarItemLabel() = 0;
  virtual std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() = 0;
  virtual std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() = 0;
  // Every tap of the tab's item, also when it is already selected.
  virtual void TabBarOnClickAction() = 0;
};

}  // namespace Velmo::UI
