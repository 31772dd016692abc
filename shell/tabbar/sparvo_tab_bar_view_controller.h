#pragma once
// SparvoTabBarViewController: the root of the interface after start-up. It hosts the four
// tabs (library, daily artwork, gems, gallery) over SparvoTabBarView and adds: the new-gem
// badge on the gem tab (the queue's length at load, then every CollectedGemCountMessage), a
// refresh of the tab tapped again while selected, a haptic tick on every tab tap, the
// analytics navigation contexts of the selected tab, a bar hidden until the player owns a gem,
// and a dismissal of everything back to the library.
#include <functional>
#include <memory>

#include "data/rows/messages.h"
#include "engine/core/math.h"
#include "ui/messaging/message_callback.h"
#include "ui/tabbar/tab_bar_refreshable.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace Velmo::UI {
class TabBarItem;
}

namespace Velmo::Sparvo {

class NewLibraryViewController;
class SparvoTabBarView;

class SparvoTabBarViewController : public UI::TabBarViewController {
 public:
  // The tab index of an item is its value; SparvoNews has no tab.
  enum class MenuItem { Library = 0, DailySparvo = 1, Glyptar = 2, Gallery = 3, SparvoNews = 4 };
  // What every tab controller does when its tab is tapped again.
  using IActionDelegate = UI::ITabBarRefreshable;

  // The last one constructed (null before, and once it is gone).
  static SparvoTabBarViewController* Instance();

  SparvoTabBarViewController();
  ~SparvoTabBarViewController() override;

  // Identity mappings over 0 to 4; any other value throws Connect::Progression::NotImplementedError.
  static int GetMenuItemIndex(MenuItem item);
  static MenuItem GetMenuItem(int index);

  void SetActive(bool active) override;
  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void OnIndexSelected(int index, bool alreadySelected) override;

  void SelectMenuItem(MenuItem item);
  void SelectLibrary() { SelectMenuItem(MenuItem::Library); }
  void SelectDailySparvo() { SelectMenuItem(MenuItem::DailySparvo); }
  void SelectGlyptar() { SelectMenuItem(MenuItem::Glyptar); }
  void SelectGallery() { SelectMenuItem(MenuItem::Gallery); }
  // No news screen is built: selecting it logs a warning and changes nothing.
  void SelectSparvoNews() { SelectMenuItem(MenuItem::SparvoNews); }

  // Resets the library, dismisses what the active tab presents (animated as asked), selects
  // the library without forcing, then runs the callback.
  void ChainedDismissToLibrary(bool animated, std::function<void()> onDismissed);

  Engine::Vector3 GetBadgePosition(MenuItem item) const;
  UI::TabBarItem* GetItem(MenuItem item) const;
  std::shared_ptr<NewLibraryViewController> GetLibraryController() const;
  SparvoTabBarView* BarView() const;

 private:
  void UpdateNavigationContexts(int index);

  bool _isNoRegisteredContext = true;
  UI::MessageCallback<CollectedGemCountMessage> onCollectedGemCount_;
};

}  // namespace Velmo::Sparvo
