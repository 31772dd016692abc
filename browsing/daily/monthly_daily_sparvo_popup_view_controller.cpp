/*
 * Runs the month popup by joining the calendar panel and the artwork grid around one selected
 * month. Arrows and swipes change selectedMonth and selectedYear, then OnMonthChanged animates
 * both views to that month. The grid's top padding comes from the calendar's height, so the panel
 * must be laid out before the grid. The swipe recogniser exists from one appearance to the next
 * disappearance, while a creation message just sets a flag that the next appearance uses up.
 */
#include "browsing/daily/monthly_daily_sparvo_popup_view_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/rows/drawing.h"
#include "engine/core/log.h"
#include "engine/input/gestures.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/device/device_utility.h"
#include "foundation/util/date_time_utility.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {
namespace {

using Utility::DeviceUtility;

MonthlyDailySparvoPopupViewData Today() { return MonthlyCalendar::MonthOf(Utility::DateTimeUtility::GameNow()); }

}  // namespace

MonthlyDailySparvoPopupViewController::MonthlyDailySparvoPopupViewController() {
  SetSortingLayerName("GAME_UI_FRONT");
  // As its own transitioning delegate, the controller supplies the blur through
  // PresentationController below.
  transitioningDelegate = this;
  showAnimation = [this](Callback callback) { ShowAnimation(std::move(callback)); };
  hideAnimation = [this](Callback callback) { HideAnimation(std::move(callback)); };
}

// Repeats the clean-up of ViewWillUnload for a controller destroyed without that call. The gesture
// handler and the message callback both hold this, so neither may outlive it.
MonthlyDailySparvoPopupViewController::~MonthlyDailySparvoPopupViewController() {
  RemoveSwipeGesture();
  UI::MessageBus::UnSubscribe(onCreationDidChange_);
}

std::shared_ptr<UI::PresentationController> MonthlyDailySparvoPopupViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  // The backdrop takes no part in input, so a tap beside the panel doesn't dismiss it.
  blur->SetBackgroundInteractions(false, false);
  blur->SetImageRaycastTarget(false);
  return blur;
}

void MonthlyDailySparvoPopupViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  MainView().SetBackgroundActive(false);
  const MonthlyDailySparvoPopupViewData month = Today();
  selectedMonth = month.SelectedMonth;
  selectedYear = month.SelectedYear;
  auto& view = UI::UIFactory::Create<MonthlyDailySparvoPopupView>(nullptr);
  // The delegate is set before the view can be touched, and SetData comes before any layout, which
  // needs the weeks.
  view.ActionDelegate = this;
  view.SetData(month);
  popupView = &view;
  auto& grid = UI::UIFactory::Create<MonthlyDailySparvoCollectionView>(&view.CollectionContainer());
  grid.ActionDelegate = this;
  grid.SetData(MonthlyCalendar::CreateMonthCollectionData(selectedMonth, selectedYear, Utility::DateTimeUtility::GameNow()),
               true);
  sparvoCollectionView = &grid;
  // The follower needs the grid's scroll rect, so this link has to wait until the grid exists.
  view.CalendarScrollingFollower().SetScrollingTarget(grid.ScrollRect());
  AddSubView(view);
  view.AddSubView(grid, view.CollectionContainer());
  view.CalendarRt().SetAsLastSibling();  // drawn over the grid
  UI::MessageBus::Subscribe(onCreationDidChange_);
}

// The order matters: the panel's layout fixes the calendar's height, the padding is computed from
// it, and Reload then places the cells with that padding. Nothing happens until ViewDidLoad has
// made both views.
void MonthlyDailySparvoPopupViewController::SetLayout() {
  SparvoLauncherUIViewController::SetLayout();
  auto* view = popupView.Get();
  auto* grid = sparvoCollectionView.Get();
  if (!view || !grid) return;
  view->SetLayout();
  UI::Extensions::SetFullScreen(grid->RectFrame());
  grid->ComputeItemSizes();
  UpdateGridPadding();
  grid->Reload();
  auto& calendar = view->CalendarRt();
  auto& follower = view->CalendarScrollingFollower();
  // The panel's layout has just put the calendar back at its unscrolled place. Adding the
  // displacement returns it to where the scrolled grid needs it, and the follower then takes its
  // offset from there.
  calendar.SetAnchoredPosition({calendar.AnchoredPosition().x, calendar.AnchoredPosition().y + follower.Displacement()});
  follower.UpdateOffset();
  grid->SetLastStickyMenuTarget(calendar);
}

void MonthlyDailySparvoPopupViewController::UpdateGridPadding() {
  auto* view = popupView.Get();
  auto* grid = sparvoCollectionView.Get();
  if (!view || !grid) return;
  // With a header block of 74 and a calendar of 313, the padding is 74 + 313 + 23 = 410, so the
  // first row starts clear of the calendar.
  const float top = view->HeaderBlockHeight() + UI::Extensions::Height(view->CalendarRt()) + CollectionTopPadding;
  // A bottom inset of 34 replaces the 23; with no inset the 23 stays.
  const float bottom = std::max(DeviceUtility::SafeAreaInset().bottom, CollectionBottomPadding);
  grid->SetVerticalPadding(static_cast<int>(std::floor(top)), static_cast<int>(std::floor(bottom)));
}

void MonthlyDailySparvoPopupViewController::ViewWillAppear() {
  SparvoLauncherUIViewController::ViewWillAppear();
  // However many creations changed in the meantime, the grid reloads once. The flag is cleared
  // first, so later appearances skip the work until another message arrives.
  if (!creationDidChange) return;
  creationDidChange = false;
  if (sparvoCollectionView) sparvoCollectionView->Reload();
}

void MonthlyDailySparvoPopupViewController::ViewDidAppear() {
  SparvoLauncherUIViewController::ViewDidAppear();
  Engine::Debug::Log("[MonthlyDailySparvoPopupViewController] appeared");
  if (popupView) popupView->TryUpdateProgress();
  // Clears a recogniser left from an earlier appearance, so one swipe can't step two months.
  RemoveSwipeGesture();
  swipeGesture = std::make_unique<Engine::SwipeGestureRecognizer>();
  swipeGesture->StateUpdated.Subscribe([this](Engine::GestureRecognizer& gesture) { OnSwipe(gesture); });
  Engine::Gestures::Current().AddGesture(*swipeGesture);
}

// A check animation cut short records nothing and gives the touches back.
void MonthlyDailySparvoPopupViewController::ViewWillDisappear() {
  SparvoLauncherUIViewController::ViewWillDisappear();
  if (popupView) popupView->KillProgressUpdates();
}

void MonthlyDailySparvoPopupViewController::ViewDidDisappear() {
  SparvoLauncherUIViewController::ViewDidDisappear();
  RemoveSwipeGesture();
}

void MonthlyDailySparvoPopupViewController::ViewWillUnload() {
  SparvoLauncherUIViewController::ViewWillUnload();
  RemoveSwipeGesture();
  UI::MessageBus::UnSubscribe(onCreationDidChange_);
}

// The gesture system was handed a reference to an object owned here, so it must let go before the
// reset. Find may give null, and then just the object is freed. Repeated calls do nothing.
void MonthlyDailySparvoPopupViewController::RemoveSwipeGesture() {
  if (!swipeGesture) return;
  if (auto* gestures = Engine::Gestures::Find(); gestures && gestures->Contains(*swipeGesture))
    gestures->RemoveGesture(*swipeGesture);
  swipeGesture.reset();
}

void MonthlyDailySparvoPopupViewController::OnSwipe(const Engine::GestureRecognizer& gesture) {
  if (gesture.State() != Engine::GestureState::Ended) return;
  const Engine::Vector2 distance = gesture.DistanceSinceStart();
  // Mostly vertical and exactly diagonal movements are left alone, as they may belong to
  // scrolling. A distance of (-80, 30) counts as a swipe to the left and shows the next month.
  if (std::abs(distance.x) <= std::abs(distance.y)) return;
  if (distance.x < 0)
    OnHeaderRightArrowClick();
  else
    OnHeaderLeftArrowClick();
}

void MonthlyDailySparvoPopupViewController::UIViewController_OnOrientationDidChange() {
  SparvoLauncherUIViewController::UIViewController_OnOrientationDidChange();
  if (IsViewLoaded()) SetLayout();
}

void MonthlyDailySparvoPopupViewController::OnHeaderCrossClick() { Dismiss(true); }

void MonthlyDailySparvoPopupViewController::OnHeaderLeftArrowClick() {
  const MonthlyDailySparvoPopupViewData shown = ShownMonth();
  // The view hides its arrow on the first month, but a swipe calls this method directly, so the
  // limit has to be checked here too.
  if (MonthlyCalendar::IsAtOrBeforeFirstMonth(shown)) return;
  const MonthlyDailySparvoPopupViewData previous = MonthlyCalendar::Previous(shown);
  selectedMonth = previous.SelectedMonth;
  selectedYear = previous.SelectedYear;
  OnMonthChanged();
}

void MonthlyDailySparvoPopupViewController::OnHeaderRightArrowClick() {
  const MonthlyDailySparvoPopupViewData shown = ShownMonth();
  // One reading of the clock serves both the limit and the step, so they can't disagree around
  // midnight at a month's end.
  const Engine::DateTime today = Utility::DateTimeUtility::GameNow();
  if (MonthlyCalendar::IsAtOrAfterCurrentMonth(shown, today)) return;
  const MonthlyDailySparvoPopupViewData next = MonthlyCalendar::Next(shown, today);
  selectedMonth = next.SelectedMonth;
  selectedYear = next.SelectedYear;
  OnMonthChanged();
}

// The selected month has already changed while the views still fade out the old one, so a quick
// second tap steps on from the new month. The view drops its unfinished swap and goes straight to
// the latest.
void MonthlyDailySparvoPopupViewController::OnMonthChanged() {
  auto* view = popupView.Get();
  auto* grid = sparvoCollectionView.Get();
  if (!view || !grid) return;
  Engine::Ref<MonthlyDailySparvoPopupView> viewRef = view;
  view->AnimateSetData(ShownMonth(), [viewRef] {
    // Runs after the view has its new weeks, and gives the calendar the height for them.
    if (viewRef) viewRef->AdaptLayoutToData();
  });
  Engine::Ref<MonthlyDailySparvoCollectionView> gridRef = grid;
  grid->AnimateSetData(
      MonthlyCalendar::CreateMonthCollectionData(selectedMonth, selectedYear, Utility::DateTimeUtility::GameNow()),
      [this, gridRef] {
        if (!gridRef) return;
        // The padding uses the calendar's present height, so this relies on the panel's swap,
        // started first, having laid out the new weeks. The reload applies the padding, and the
        // scroll then returns to the top.
        UpdateGridPadding();
        gridRef->Reload();
        gridRef->SetContentRectFramePosY(0);
      },
      true);
}

void MonthlyDailySparvoPopupViewController::OnHeaderTitleClick() {
  if (sparvoCollectionView) sparvoCollectionView->ScrollCollectionToTop(true);
}

void MonthlyDailySparvoPopupViewController::OnDaySelected(int day) {
  auto* grid = sparvoCollectionView.Get();
  if (!grid) return;
  // The newest day comes first, so the index counts back from the end: with 30 cells, day 30 is
  // index 0 and day 1 is index 29. With 12 cells so far, day 15 gives -3 and is ignored.
  const int index = static_cast<int>(grid->CellsData().size()) - day;
  if (index < 0 || index >= static_cast<int>(grid->CellsData().size())) return;
  grid->AnimateTo(UI::IndexPath(0, index), UI::UICollectionView::TargetPosition::Center, DaySelectionScrollDuration);
}

// Goes up when a bar starts its animation. OnProgressUpdateEnd takes it down whether the animation
// completed or was cut short, so each start needs its end.
void MonthlyDailySparvoPopupViewController::OnProgressUpdateStart() { AddGlobalCatch(nullptr); }

void MonthlyDailySparvoPopupViewController::OnProgressUpdateEnd(bool) { CleanGlobalCatch(); }

void MonthlyDailySparvoPopupViewController::OnSparvoCellClick(SparvoViewCell* cell) {
  AudioManagerExtensions::Play(AudioEventID::ClickSparvo, 0, 1);
  if (!cell || !cell->Drawing()) return;
  // A shared pointer of its own keeps the drawing alive while the next screen opens, even if the
  // cell is reused.
  const std::shared_ptr<Drawing> drawing = cell->Drawing();
  if (drawing->hasCreation()) {
    OpenSelectByNumbers(drawing, std::nullopt, true, nullptr);
    return;
  }
  auto first = drawing->GetFirstByNumbers();
  // A drawing without a first level opens nothing, though the click sound has already played.
  if (!first) return;
  Start(first, false, false, cell->TransitionData(), SceneLoadingIndicator::Of(*cell), false, nullptr, nullptr, nullptr, true);
}

// OutBack runs a little past the middle and settles back, while OutSine stops there. On phones,
// where the panel reaches the screen's bottom, an overshoot could lift its lower edge into view.
void MonthlyDailySparvoPopupViewController::ShowAnimation(Callback callback) {
  auto& frame = MainView().RectFrame();
  UI::UIAnimationExtension::CreateAnchorsAnimation(
      UI::UIAnimationExtension::GetWorldPositionFor(frame, UI::UIAnimationPosition::OffscreenBottom), frame,
      UI::UIAnimationExtension::GetWorldPositionFor(frame, UI::UIAnimationPosition::Middle), ShowAnimationDuration(),
      DeviceUtility::IsTablet() ? Engine::Ease::OutBack : Engine::Ease::OutSine, std::move(callback))
      .SetId("Show");
}

// Starts from wherever the frame is now, not from a fixed middle. On tablets InBack first draws
// the panel slightly upward before it drops.
void MonthlyDailySparvoPopupViewController::HideAnimation(Callback callback) {
  UI::UIAnimationExtension::AnimateAnchorTo(MainView().RectFrame(), UI::UIAnimationPosition::OffscreenBottom,
                                            HideAnimationDuration(),
                                            DeviceUtility::IsTablet() ? Engine::Ease::InBack : Engine::Ease::InSine,
                                            std::move(callback))
      .SetId("Hide");
}

}  // namespace Velmo::Sparvo
