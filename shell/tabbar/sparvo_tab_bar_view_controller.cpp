/*
 * Fills the tab bar with its screens and keeps badge, haptics, refresh and analytics in step with
 * the selection. SelectMenuItem moves the bar's selection when needed, then calls OnIndexSelected,
 * which does the work that goes with a selection. Tab indices double as MenuItem values and as
 * rows of the context table, so the three orders must agree. ViewDidLoad has to run before the bar
 * or a tab can be used.
 */
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"

#include <string>

#include "browsing/daily/daily_sparvo_view_controller.h"
#include "browsing/gallery/my_gallery_view_controller.h"
#include "engine/core/log.h"
#include "browsing/library/new_library_view_controller.h"
#include "data/progression/progression_version_control.h"
#include "foundation/device/device_utility.h"
#include "foundation/prefs/player_props.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "services/analytics/analytics_description_context.h"
#include "shell/tabbar/my_gems_view_controller.h"
#include "shell/tabbar/sparvo_tab_bar_view.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/messaging/message_bus.h"
#include "ui/tabbar/tab_bar_item.h"

namespace Velmo::Sparvo {
namespace {

using Analytics::AnalyticsDescriptionContext;
using Utility::DeviceUtility;

// Returns a reference to the pointer, so the constructor and destructor can write it as well as
// read it.
SparvoTabBarViewController*& InstancePointer() {
  static SparvoTabBarViewController* instance = nullptr;
  return instance;
}

struct TabContext {
  const char* id;
  AnalyticsDescriptionContext::RootContextType type;
};
// Indexed by MenuItem value, so row 2 belongs to the gem tab; a reordering here must follow the
// enum.
constexpr TabContext kContexts[] = {
    {"LibraryViewController", AnalyticsDescriptionContext::RootContextType::LibraryCategory},
    {"DailySparvoViewController", AnalyticsDescriptionContext::RootContextType::DailySparvo},
    {"GemsViewController", AnalyticsDescriptionContext::RootContextType::Gem},
    {"GalleryViewController", AnalyticsDescriptionContext::RootContextType::Gallery},
    {"SparvoNewsViewController", AnalyticsDescriptionContext::RootContextType::SparvoNews},
};

}  // namespace

SparvoTabBarViewController* SparvoTabBarViewController::Instance() { return InstancePointer(); }

SparvoTabBarViewController::SparvoTabBarViewController() {
  _isNoRegisteredContext = true;
  InstancePointer() = this;
}

SparvoTabBarViewController::~SparvoTabBarViewController() {
  // The callback holds this object's address, so it must leave the bus before the object is gone.
  UI::MessageBus::UnSubscribe(onCollectedGemCount_);
  // If a second controller was constructed after this one, the pointer already names that one and
  // stays as it is.
  if (InstancePointer() == this) InstancePointer() = nullptr;
}

int SparvoTabBarViewController::GetMenuItemIndex(MenuItem item) {
  const int index = static_cast<int>(item);
  // The value 4 passes although it has no tab, so code that indexes the controllers must still
  // check their count.
  if (index < 0 || index > 4) throw Connect::Progression::NotImplementedError("The menu item " + std::to_string(index) + " is not implemented.");
  return index;
}

SparvoTabBarViewController::MenuItem SparvoTabBarViewController::GetMenuItem(int index) {
  if (index < 0 || index > 4) throw Connect::Progression::NotImplementedError("The menu index " + std::to_string(index) + " is not implemented.");
  return static_cast<MenuItem>(index);
}

void SparvoTabBarViewController::SetActive(bool active) {
  // The player's preference can only hide: a request to show has no effect while it is off.
  MainView().GetGameObject().SetActive(active && PlayerProps::IsTabBarViewEnable());
}

void SparvoTabBarViewController::ViewDidLoad() {
  SparvoTabBarView& bar = UI::UIFactory::Create<SparvoTabBarView>(nullptr);
  tabBarView = &bar;
  AddSubView(bar);
  UI::TabBarViewController::ViewDidLoad();
  // The order of these calls gives each screen its index: swapping two would make SelectGlyptar
  // open the wrong one.
  AddController(std::make_shared<NewLibraryViewController>());
  AddController(std::make_shared<DailySparvoViewController>());
  AddController(std::make_shared<MyGemsViewController>());
  AddController(std::make_shared<MyGalleryViewController>());

  const int glyptar = GetMenuItemIndex(MenuItem::Glyptar);
  // Messages only report later changes, so the first count is read from the queue; without a
  // manager the badge is left alone.
  if (GlyptarLevelManager* gems = GlyptarLevelManager::Instance())
    SetBadgeOn(glyptar, static_cast<int>(gems->newIds.size()));
  onCollectedGemCount_ = [this, glyptar](const CollectedGemCountMessage& message) {
    // The message carries the whole count, which replaces the former one: 3 and then 5 shows 5,
    // not 8.
    SetBadgeOn(glyptar, message.collectedGemCount);
  };
  UI::MessageBus::Subscribe(onCollectedGemCount_);
}

void SparvoTabBarViewController::ViewWillAppear() {
  UI::TabBarViewController::ViewWillAppear();
  // If the library is already selected at this point, this counts as a second tap and refreshes
  // it.
  SelectMenuItem(MenuItem::Library);
}

void SparvoTabBarViewController::SelectMenuItem(MenuItem item) {
  const int index = GetMenuItemIndex(item);
  if (index >= static_cast<int>(controllers.size())) {  // the news: no screen of its own
    Engine::Debug::LogWarning("[SparvoTabBarViewController] No tab for the menu item " + std::to_string(index));
    return;
  }
  // Read before the bar is changed; afterwards the two indices would match and every selection
  // would look like a repeat.
  const bool alreadySelected = index == SelectedIndex();
  if (!alreadySelected) tabBarView->SetSelectedIndex(index);
  OnIndexSelected(index, alreadySelected);
}

void SparvoTabBarViewController::OnIndexSelected(int index, bool alreadySelected) {
  UI::TabBarViewController::OnIndexSelected(index, alreadySelected);
  // Selections made from code pass through here too, so they also give the tick.
  DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down);
  // The reference cast throws when a controller lacks the interface, so every tab screen added
  // must implement it.
  if (alreadySelected) dynamic_cast<IActionDelegate&>(*controllers.at(static_cast<size_t>(index))).TabBarOnRefreshController();
  UpdateNavigationContexts(index);
}

void SparvoTabBarViewController::UpdateNavigationContexts(int index) {
  // The round trip through both mappings is a range check: an index outside 0 to 4 throws before
  // the table is read.
  const TabContext& context = kContexts[GetMenuItemIndex(GetMenuItem(index))];
  // Skipped on the first selection, when this controller has registered nothing yet. The
  // controller context goes in before the root context, so unwinding to it gets past the root
  // context of the previous tab.
  if (!_isNoRegisteredContext) AnalyticsDescriptionContext::UnregisterUntil<AnalyticsDescriptionContext::ControllerContext>();
  AnalyticsDescriptionContext::Register(std::make_shared<AnalyticsDescriptionContext::ControllerContext>(context.id));
  AnalyticsDescriptionContext::Register(std::make_shared<AnalyticsDescriptionContext::RootContext>(context.id, context.type));
  _isNoRegisteredContext = false;
}

void SparvoTabBarViewController::ChainedDismissToLibrary(bool animated, std::function<void()> onDismissed) {
  // The library is reset before any dismissal starts, not once it has ended.
  if (auto library = GetLibraryController()) library->Reset();
  // Runs at once when nothing is presented, otherwise it is handed to Dismiss. It captures this,
  // so the controller must still exist when it runs.
  auto rest = [this, onDismissed = std::move(onDismissed)] {
    SetSelectedIndex(GetMenuItemIndex(MenuItem::Library), false);
    if (onDismissed) onDismissed();
  };
  // Stays null when no valid tab is selected, which avoids asking for an active controller that
  // does not exist.
  const std::shared_ptr<UIViewController>* active =
      SelectedIndex() >= 0 && SelectedIndex() < static_cast<int>(controllers.size()) ? &ActiveController() : nullptr;
  // Dismissing from the active tab takes away everything it presents, however deep.
  if (active && (*active)->presentedViewController())
    (*active)->Dismiss(animated, std::move(rest));
  else
    rest();
}

Engine::Vector3 SparvoTabBarViewController::GetBadgePosition(MenuItem item) const {
  // Needs the bar made in ViewDidLoad, since the result of BarView is used without a null test.
  return BarView()->GetBadgePosition(GetMenuItemIndex(item));
}

UI::TabBarItem* SparvoTabBarViewController::GetItem(MenuItem item) const { return tabBarView->GetItem(GetMenuItemIndex(item)); }

std::shared_ptr<NewLibraryViewController> SparvoTabBarViewController::GetLibraryController() const {
  // The library is the first controller added, hence front(); the result is null before the tabs
  // exist.
  return controllers.empty() ? nullptr : std::dynamic_pointer_cast<NewLibraryViewController>(controllers.front());
}

SparvoTabBarView* SparvoTabBarViewController::BarView() const { return dynamic_cast<SparvoTabBarView*>(tabBarView.Get()); }

}  // namespace Velmo::Sparvo
