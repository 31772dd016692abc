/*
 * Runs the daily tab: a header with the date, a strip of weeks and a carousel with the levels of
 * the chosen day's drawing. A day picked in the strip comes back through OnDaySelected, which
 * updates the title and lets SetSparvoOfDate swap the drawing and its levels. Sign-in changes only
 * raise a flag, handled at the next appearance, when stale weeks are rebuilt too. Progress
 * animations start once the strip's cells are drawn, and touches are caught while they run.
 * SetLayout stacks header, strip and carousel downwards and gives the mascot the room left over.
 */
#include "browsing/daily/daily_sparvo_view_controller.h"

#include <algorithm>
#include <cmath>

#include "browsing/daily/daily_sprites.h"
#include "browsing/daily/daily_weeks.h"
#include "browsing/daily/monthly_daily_sparvo_popup_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/daily_progress.h"
#include "data/progression/user_local_progression.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/log.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/events/events_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/date_time_utility.h"
#include "gems/puppets/puppet_db.h"
#include "services/accounts/velmo_connect.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

using Utility::DateTimeUtility;
using Utility::Events::EventsManager;

Engine::DateTime Now() { return DateTimeUtility::GameNow(); }

// Each controller gets its own slice name, the first ending in #1, so unregistering one
// controller's events leaves another's in place.
std::string NextAuthSlice() {
  static int count = 0;
  return "DailySparvoViewController#" + std::to_string(++count);
}

// Hangs the rect from its parent's top middle.
void HangFromTop(UI::RectFrame& rect) {
  // With anchor and pivot both at the top middle, an anchored y of -100 puts the rect's top edge
  // 100 below its parent's. SetLayout and LayoutMascot count on this.
  rect.SetAnchorMin({0.5f, 1});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetPivot({0.5f, 1});
}

}  // namespace

DailySparvoViewController::DailySparvoViewController()
    : BaseMultipleSparvoSelectionViewController(SparvoDB::GetDailySparvoDrawing(Now()), nullptr),
      tabBarItemSelectedSprite(DailySprites::Load("daily_icon_on@3x")),
      tabBarItemUnselectedSprite(DailySprites::Load("daily_icon_off@3x")),
      selectedDate(Now()),
      authSlice(NextAuthSlice()) {}

// Covers a controller destroyed without being unloaded: the registered handler captures this.
DailySparvoViewController::~DailySparvoViewController() { EventsManager::UnregisterEvents(authSlice); }

std::string DailySparvoViewController::TabBarItemLabel() { return Loc::LocalisationPackageExtensions::Localized("tabbar.today"); }

void DailySparvoViewController::TabBarOnClickAction() { AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1); }

void DailySparvoViewController::ViewDidLoad() {
  BaseMultipleSparvoSelectionViewController::ViewDidLoad();
  MainView().SetBackgroundColor(Facade::mainConfig().sparvoBackgroundColor);
  auto& header = UI::UIFactory::Create<DailySparvoHeaderView>(nullptr);
  header.ActionDelegate = this;
  headerView = &header;
  auto& strip = UI::UIFactory::Create<WeekBarCollectionView>(nullptr);
  HangFromTop(strip.RectFrame());
  strip.SetData(DailyWeeks::CreateWeekCollectionData(Now()));
  strip.ActionDelegate = this;
  weekBarCollectionView = &strip;
  AddSubView(header);
  AddSubView(strip);
  // The mascot is optional; without its template varePuppet stays empty and LayoutMascot returns
  // early.
  if (auto mascot = Puppet::PuppetDB::GetPuppetTemplate<Puppet::VareFrontHeadbandStarsPuppet>()) {
    auto& puppet = static_cast<Puppet::VareFrontHeadbandStarsPuppet&>(mascot->Instantiate(&MainView().GetTransform()));
    puppet.SetPuppetBehavior(Puppet::VareFrontHeadbandStarsPuppet::Behavior::Popup);
    puppet.DisplayOver(*this);
    puppet.SetLayer("UI");
    puppet.ApplyEventConfig(PuppetEventConfig);
    varePuppet = &puppet;
  }
  if (auto* carousel = Carousel()) {
    carousel->SetSnapMode(UI::UICollectionView::Mode::SnappingCenter);
    HangFromTop(carousel->RectFrame());
  }
  cellConfig.ColorSparvoNumLocKey = "dailysparvo.color.button";
  cellConfig.NoRestartLayout = true;
  EventsManager::RegisterEvent<Connect::AuthDidChangeEvent>(
      authSlice, [this](const void*, const Connect::AuthDidChangeEvent&) { authStatusDidChange = true; });
  // One reading of the clock serves both the shown drawing and the check below, so midnight cannot
  // fall between them.
  const Engine::DateTime now = Now();
  SetSparvoOfDate(now);
  // A record that holds today as completed while the save database has no level of it (a
  // save replaced or emptied) follows the database again.
  const auto today = SparvoDB::GetDailySparvoDrawing(now);
  const DailyProgress::Day* day = UserLocalProgression::DailyProgression().GetDay(now);
  if (today && !today->hasCreation() && day && day->Progress && day->Progress->Completed)
    UserLocalProgression::DailyProgression().RebuildEntireProgress();
  UpdateTabBarBadge();
}

void DailySparvoViewController::RebuildWeeks() {
  if (!weekBarCollectionView) return;
  weekBarCollectionView->SetData(DailyWeeks::CreateWeekCollectionData(Now()));
  weekBarCollectionView->Reload();
}

void DailySparvoViewController::ViewWillAppear() {
  auto* strip = weekBarCollectionView.Get();
  // After an account change the progress is rebuilt first and the weeks follow, whatever their
  // dates. Otherwise the weeks are rebuilt only once the current date has outrun them.
  if (authStatusDidChange) {
    authStatusDidChange = false;
    UserLocalProgression::DailyProgression().RebuildEntireProgress();
    RebuildWeeks();
  } else if (strip && DailyWeeks::AreOutdated(strip->Data(), Now())) {
    RebuildWeeks();
  }
  // Comes after a possible rebuild, to put the selection back on the chosen day, which need not be
  // today.
  if (strip) strip->SelectDay(selectedDate, true, false);
  UpdateTabBarBadge();
  BaseMultipleSparvoSelectionViewController::ViewWillAppear();
}

void DailySparvoViewController::ViewDidAppear() {
  BaseMultipleSparvoSelectionViewController::ViewDidAppear();
  Engine::Debug::Log("[DailySparvoViewController] appeared");
  if (!weekBarCollectionView) return;
  // The chosen week's bar is drawn now, not at the end of the frame, so that it can animate.
  weekBarCollectionView->ForceUpdateCells();
  weekBarCollectionView->TryUpdateCurrentSelectedWeekProgress();
}

// A check animation cut short (a tab switch) records nothing and gives the touches back.
void DailySparvoViewController::ViewWillDisappear() {
  BaseMultipleSparvoSelectionViewController::ViewWillDisappear();
  if (weekBarCollectionView) weekBarCollectionView->KillProgressUpdates();
}

void DailySparvoViewController::ViewWillUnload() {
  BaseMultipleSparvoSelectionViewController::ViewWillUnload();
  EventsManager::UnregisterEvents(authSlice);
}

// False without a strip; otherwise the strip's own answer.
bool DailySparvoViewController::TryAnimateProgression() {
  return weekBarCollectionView && weekBarCollectionView->TryUpdateCurrentSelectedWeekProgress();
}

void DailySparvoViewController::SetSparvoOfDate(const Engine::DateTime& date) {
  // Stored before the lookup, so a day without a drawing still counts as chosen, while the
  // carousel keeps the previous drawing.
  selectedDate = date;
  auto shown = SparvoDB::GetDailySparvoDrawing(date);
  if (!shown) return;
  drawing = shown;
  // A drawing not yet started gets a single card, its first level. That entry can be null, hence
  // the check in the loop below.
  byNumbers = drawing->hasCreation() ? drawing->ByNumbers() : std::vector<std::shared_ptr<ByNumbers>>{drawing->GetFirstByNumbers()};
  lastIndex = 0;
  // The carousel opens on the level played last. With levels 7, 9 and 12 and 9 played last,
  // lastIndex becomes 1; with no match it stays 0.
  if (const auto last = SparvoDB::GetLastPlayedByNumbersCreationForDrawing(drawing->id))
    for (size_t i = 0; i < byNumbers.size(); ++i)
      if (byNumbers[i] && byNumbers[i]->id == last->id) lastIndex = static_cast<int>(i);
  auto* carousel = Carousel();
  if (!carousel) return;
  // Reloaded before the jump, since lastIndex refers to the new list of levels and not to the
  // cells shown so far.
  carousel->Reload();
  UpdateSparvoSelectionCollectionScrollable();
  carousel->InstantAnimateTo(UI::IndexPath(0, lastIndex), UI::UICollectionView::TargetPosition::Center);
}

void DailySparvoViewController::UpdateTabBarBadge() {
  // The badge is about today, whichever day is selected: 1 until today's drawing is completed,
  // then 0.
  badge = SparvoDB::IsDailySparvoDrawingCompleted(Now()) ? 0 : 1;
  if (auto* tabs = SparvoTabBarViewController::Instance())
    tabs->SetBadgeOn(SparvoTabBarViewController::GetMenuItemIndex(SparvoTabBarViewController::MenuItem::DailySparvo), badge);
}

void DailySparvoViewController::ComputeItemSize() {
  const Engine::Vector2 size = MainView().RectFrame().Size();
  float width = std::floor(std::min(size.x, size.y) * Facade::sparvoSelectionConfig().itemRelativeWidth());
  float height = MultipleSparvoSelectionCollectionViewCell::ComputeItemHeight(width, true);
  // On a short screen the height is the limit, and the width shrinks by the same factor. A card
  // 300 wide and 500 high with at most 400 allowed becomes 240 by 400. The test for a positive
  // height also guards the division.
  const float maxHeight = CardMaxSizeRatio * size.y;
  if (height > maxHeight && height > 0) {
    width *= maxHeight / height;
    height = maxHeight;
  }
  itemSize = {width, height};
}

void DailySparvoViewController::SetLayout() {
  const float width = MainView().RectFrame().Size().x;
  if (weekBarCollectionView) UI::Extensions::SetSize(weekBarCollectionView->RectFrame(), width, WeekBarHeight);
  BaseMultipleSparvoSelectionViewController::SetLayout();
  // A running distance from the screen's top, to which each present view adds its height. With a
  // safe area of 44 and a header 56 high, the header sits at -44 and the strip at -100. Positions
  // are set after the base layout so that they have the last word.
  float top = Utility::DeviceUtility::SafeAreaInset().top;
  if (headerView) {
    headerView->RectFrame().SetAnchoredPosition({0, -top});
    top += UI::Extensions::Height(headerView->RectFrame());
  }
  if (weekBarCollectionView) {
    weekBarCollectionView->RectFrame().SetAnchoredPosition({0, -top});
    top += WeekBarHeight;
  }
  if (auto* carousel = Carousel()) carousel->RectFrame().SetAnchoredPosition({0, -(top + SparvoTopMarginRatio * WeekBarHeight)});
  // Last, because it reads the carousel's final position and height.
  LayoutMascot();
}

// The mascot stands on the tab bar under the cards, a little air above its head (the character
// fills its size box, its headband's spikes a little over it), at most a share of the screen.
void DailySparvoViewController::LayoutMascot() {
  auto* puppet = varePuppet.Get();
  auto* carousel = Carousel();
  if (!puppet || !carousel) return;
  const float height = MainView().RectFrame().Size().y;
  const float menu = Facade::mainConfig().sectionMenuHeight();
  const auto& rect = carousel->RectFrame();
  // Measured from the screen's middle, with up as positive. On a screen 800 high, a carousel 350
  // high at -200 ends at 400 - 200 - 350 = -150. With a menu of 80 the tab bar's top is at -320,
  // which leaves a room of 170.
  const float carouselBottom = height / 2 + rect.AnchoredPosition().y - UI::Extensions::Height(rect);
  const float room = carouselBottom - (-height / 2 + menu);
  // A carousel reaching below the tab bar's top makes the room negative; the mascot then gets size
  // 0.
  puppet->SetSize(std::max(0.0f, std::min(PuppetRoomShare * room, MaxSpaceForPuppetSizeRatio * height)));
  puppet->SetLocalPosition(0, -height / 2 + menu);
}

void DailySparvoViewController::UIViewController_OnOrientationDidChange() {
  BaseMultipleSparvoSelectionViewController::UIViewController_OnOrientationDidChange();
  // The device can turn before this tab was ever opened, when there is nothing to lay out.
  if (!IsViewLoaded()) return;
  SetLayout();
  if (!weekBarCollectionView) return;
  weekBarCollectionView->SelectDay(selectedDate, true, false);
  // A turn redraws the bars, which ends a check under way: it runs again on the new bar.
  weekBarCollectionView->ForceUpdateCells();
  weekBarCollectionView->TryUpdateCurrentSelectedWeekProgress();
}

void DailySparvoViewController::OnCalendarClick() {
  Present(std::make_shared<MonthlyDailySparvoPopupViewController>(), true);
}

void DailySparvoViewController::OnDaySelected(const Engine::DateTime& date) {
  // The title follows the chosen day even when SetSparvoOfDate finds no drawing for it.
  if (headerView) headerView->SetTitle(date);
  SetSparvoOfDate(date);
}

// Catches touches for the length of the check animation, so each start needs its matching
// OnProgressUpdateEnd.
void DailySparvoViewController::OnProgressUpdateStart() { AddGlobalCatch(nullptr); }

// The flag is ignored: touches are released however the animation ended.
void DailySparvoViewController::OnProgressUpdateEnd(bool) { CleanGlobalCatch(); }

}  // namespace Velmo::Sparvo
