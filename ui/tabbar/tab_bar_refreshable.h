#pragma once
// ITabBarRefreshable: a tab controller that refreshes when its tab is tapped again while it is
// the selected tab (a list scrolls back to its top, for instance).
namespace Velmo::UI {

class ITabBarRefreshable {
 public:
  virtual ~ITabBarRefreshable() = default;
  virtual void TabBarOnRefreshController() = 0;
};

}  // namespace Velmo::UI
