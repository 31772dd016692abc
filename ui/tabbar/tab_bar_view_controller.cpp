/*
 * Pairs tab controllers with bar items by position, while the bar alone holds the selected index.
 * A tap arrives with the bar already updated, and a change from code updates the bar first; both
 * then reach UpdateItems, which reads the index back. ViewDidLoad must run before tabs are added,
 * as it provides the bar.
 */
#include "ui/tabbar/tab_bar_view_controller.h"

#include <typeinfo>

#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/tabbar/tab_bar_view.h"

namespace Velmo::UI {

void TabBarViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  if (!tabBarView) {
    TabBarView& bar = UIFactory::Create<TabBarView>(nullptr);
    tabBarView = &bar;
    AddSubView(bar);
  }
  selectionToken_ = tabBarView->OnIndexSelected.Subscribe(
      [this](int index, bool alreadySelected) { OnIndexSelected(index, alreadySelected); });
}

void TabBarViewController::AddTab(const std::shared_ptr<UIViewController>& controller, ITabBarControllable& tab) {
  controllers.push_back(controller);
  tabBarView->AddItem(tab.TabBarItemLabel(), tab.TabBarItemSelectedSprite(), tab.TabBarItemUnselectedSprite());
  controller->AddInTabBar(std::static_pointer_cast<TabBarViewController>(shared_from_this()));
  controller->MainView().GetGameObject().SetActive(false);
}

int TabBarViewController::SelectedIndex() const { return tabBarView ? tabBarView->selectedIndex() : -1; }

void TabBarViewController::SetSelectedIndex(int index, bool force) {
  if (!force && index == tabBarView->selectedIndex()) return;
  tabBarView->SetSelectedIndex(index);
  UpdateItems();
}

const std::shared_ptr<UIViewController>& TabBarViewController::ActiveController() const {
  return controllers.at(static_cast<size_t>(SelectedIndex()));
}

void TabBarViewController::SetBadgeOn(int index, int value) { tabBarView->SetBadgeOn(index, value); }

void TabBarViewController::OnIndexSelected(int index, bool alreadySelected) {
  // AddController's constraint guarantees this interface; a controller a subclass pushes without
  // it would throw std::bad_cast.
  auto& tab = dynamic_cast<ITabBarControllable&>(*controllers.at(static_cast<size_t>(index)));
  tab.TabBarOnClickAction();
  if (!alreadySelected) UpdateItems();
}

void TabBarViewController::UpdateItems() {
  const int selected = tabBarView->selectedIndex();
  // Looked up before any tab is hidden: a selection of -1 becomes a huge size_t and throws with
  // the tabs untouched. The copied pointer keeps the chosen tab alive if a hook replaces it.
  const auto chosen = controllers.at(static_cast<size_t>(selected));
  // A tab's hooks may add or replace tabs: walk a snapshot.
  const auto tabs = controllers;
  for (const auto& controller : tabs) controller->DisappearFromTabBar();
  chosen->AppearFromTabBar();
}

}  // namespace Velmo::UI
