#pragma once
// A tab with nothing on it, for a tab bar that only needs somewhere to go between two visits of
// the tab under test.
#include <memory>
#include <string>

#include "ui/controllers/ui_view_controller.h"
#include "ui/tabbar/tab_bar_controllable.h"

namespace Testing {

struct BlankTab : Velmo::UI::UIViewController, Velmo::UI::ITabBarControllable {
  std::string TabBarItemLabel() override { return "Blank"; }
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return nullptr; }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return nullptr; }
  void TabBarOnClickAction() override {}
};

}  // namespace Testing
