#pragma once
// MyGemsViewController: the gem tab (tab 2). Until the gem collection comes, the tab is its item
// on the bar (the term "my.gems", a cut gem filled when selected and outlined when not, the
// audio event TickOff on every tap) over an empty screen in the game's paper colour.
#include <memory>
#include <string>

#include "ui/controllers/ui_view_controller.h"
#include "ui/tabbar/tab_bar_controllable.h"
#include "ui/tabbar/tab_bar_refreshable.h"

namespace Velmo::Sparvo {

class MyGemsViewController : public UI::UIViewController,
                             public UI::ITabBarControllable,
                             public UI::ITabBarRefreshable {
 public:
  static constexpr const char* kSelectedSprite = "gems_icon_on@3x";
  static constexpr const char* kUnselectedSprite = "gems_icon_off@3x";

  MyGemsViewController();

  void ViewDidLoad() override;

  std::string TabBarItemLabel() override;
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return selectedSprite_; }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return unselectedSprite_; }
  void TabBarOnClickAction() override;
  // Nothing to bring back to the top yet.
  void TabBarOnRefreshController() override {}

 private:
  std::shared_ptr<Engine::Sprite> selectedSprite_, unselectedSprite_;
};

}  // namespace Velmo::Sparvo
