#pragma once
// TabBarViewController: hosts a row of tab controllers over a TabBarView, one item per tab,
// and swaps the visible tab when the player taps another item. It must be the root controller
// (UIViewController::SetRootController) before tabs are added; every tab is loaded, hidden,
// the moment it is added. No tab is visible before the first selection.
//
// Switching tabs: every tab whose view is loaded, in the order added (the chosen one
// included), gets ViewWillDisappear, its view hidden, ViewDidDisappear; then the chosen one
// ViewWillAppear, its view shown, ViewDidAppear. A tap on the selected item only runs its
// TabBarOnClickAction.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "ui/controllers/ui_view_controller.h"
#include "ui/tabbar/tab_bar_controllable.h"

namespace Velmo::UI {

class TabBarView;

class TabBarViewController : public UIViewController {
 public:
  // Adds the tab: its item on the bar, the bar as its presenter, its view built and hidden.
  template <class T>
    requires std::is_base_of_v<UIViewController, T> && std::is_base_of_v<ITabBarControllable, T>
  void AddController(const std::shared_ptr<T>& controller) {
    AddTab(controller, *controller);
  }

  // The bar's selected index (-1 before any selection); setting it is SetSelectedIndex(value,
  // false).
  int SelectedIndex() const;
  void SetSelectedIndex(int index) { SetSelectedIndex(index, false); }
  // When forced or different from the bar's selection: the bar selects the index (raising no
  // event, so no TabBarOnClickAction) and the tabs switch.
  void SetSelectedIndex(int index, bool force);
  // The controller at the selected index; throws std::out_of_range without a selection.
  const std::shared_ptr<UIViewController>& ActiveController() const;
  void SetBadgeOn(int index, int value);

  const std::vector<std::shared_ptr<UIViewController>>& Controllers() const { return controllers; }
  TabBarView* GetTabBarView() const { return tabBarView.Get(); }

  // The bar (made from "TabBarView" when a subclass did not set one) on a transparent view.
  void ViewDidLoad() override;
  // The tab's TabBarOnClickAction, then, when it was not already selected, the switch.
  virtual void OnIndexSelected(int index, bool alreadySelected);

 protected:
  // A subclass may make its own bar, set it here and add it before calling ViewDidLoad.
  Engine::Ref<TabBarView> tabBarView;
  std::vector<std::shared_ptr<UIViewController>> controllers;

  void UpdateItems();

 private:
  void AddTab(const std::shared_ptr<UIViewController>& controller, ITabBarControllable& tab);
  int selectionToken_ = 0;
};

}  // namespace Velmo::UI
