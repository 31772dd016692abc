#pragma once
// DailySparvoViewController: the daily artwork tab. A header with the chosen day's date and
// the calendar button, the strip of weeks from the week of 2024-11-01 to the current week, the
// chosen day's artwork as level cards (all its levels once one was played, else its first),
// and the mascot standing on the tab bar. Today is chosen when the tab opens; the badge reads 1
// while today's artwork is still to be finished.
//
// At each appearance the strip is built again when the signed-in account changed (after the
// daily record was rebuilt from the save database) or when the current week is no longer its
// last (a game left running into a new week); then the chosen day is shown again, and once the
// tab has appeared the newly completed days of its week are checked with their animation.
#include <memory>
#include <string>

#include "browsing/daily/daily_sparvo_header_view.h"
#include "browsing/daily/week_bar_collection_view.h"
#include "browsing/levels/base_multiple_sparvo_selection_view_controller.h"
#include "gems/puppets/vare_front_headband_stars_puppet.h"
#include "ui/tabbar/tab_bar_controllable.h"
#include "ui/tabbar/tab_bar_refreshable.h"

namespace Velmo::Sparvo {

class DailySparvoViewController : public BaseMultipleSparvoSelectionViewController,
                                  public UI::ITabBarControllable,
                                  public UI::ITabBarRefreshable,
                                  public DailySparvoHeaderView::IActionDelegate,
                                  public WeekBarCollectionView::IActionDelegate {
 public:
  static constexpr float CardMaxSizeRatio = 0.46f;
  // The mascot's height: most of the room under the cards, at most a share of the screen's height.
  static constexpr float PuppetRoomShare = 0.75f;
  static constexpr float MaxSpaceForPuppetSizeRatio = 0.22f;
  static constexpr float SparvoTopMarginRatio = 0.25f;
  static constexpr float WeekBarHeight = 82;
  static constexpr const char* PuppetEventConfig = "noHat";

  DailySparvoViewController();
  ~DailySparvoViewController() override;

  // Tab.
  std::string TabBarItemLabel() override;
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return tabBarItemSelectedSprite; }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return tabBarItemUnselectedSprite; }
  void TabBarOnClickAction() override;
  // The tab tapped again: nothing.
  void TabBarOnRefreshController() override {}

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewDidAppear() override;
  void ViewWillDisappear() override;
  void ViewWillUnload() override;
  void SetLayout() override;
  void UIViewController_OnOrientationDidChange() override;

  // The chosen day's artwork in the cards.
  void SetSparvoOfDate(const Engine::DateTime& date);
  // 1 on the tab's item while today's artwork is not finished, else 0.
  void UpdateTabBarBadge();
  bool TryAnimateProgression();

  // DailySparvoHeaderView::IActionDelegate
  void OnCalendarClick() override;
  // WeekBarCollectionView::IActionDelegate
  void OnDaySelected(const Engine::DateTime& date) override;
  void OnProgressUpdateStart() override;
  void OnProgressUpdateEnd(bool completed) override;

  const Engine::DateTime& SelectedDate() const { return selectedDate; }
  const std::shared_ptr<Velmo::Sparvo::Drawing>& ShownDrawing() const { return drawing; }
  DailySparvoHeaderView* Header() const { return headerView.Get(); }
  WeekBarCollectionView* WeekStrip() const { return weekBarCollectionView.Get(); }
  Puppet::VareFrontHeadbandStarsPuppet* Mascot() const { return varePuppet.Get(); }
  // The badge last set on the tab's item (-1 before any).
  int Badge() const { return badge; }

 protected:
  void ComputeItemSize() override;

 private:
  void RebuildWeeks();
  void LayoutMascot();

  std::shared_ptr<Engine::Sprite> tabBarItemSelectedSprite, tabBarItemUnselectedSprite;
  Engine::Ref<DailySparvoHeaderView> headerView;
  Engine::Ref<WeekBarCollectionView> weekBarCollectionView;
  Engine::Ref<Puppet::VareFrontHeadbandStarsPuppet> varePuppet;
  Engine::DateTime selectedDate;
  bool authStatusDidChange = false;
  int badge = -1;
  // The event manager's slice of this screen's account listener.
  std::string authSlice;
};

}  // namespace Velmo::Sparvo
