#pragma once
// MonthlyDailySparvoPopupView: the monthly calendar's panel: a header with the month's name
// between the previous and next arrows and a close cross, the weekday names, and the month's
// weeks as week bars showing day numbers and only the month's days. The calendar rides above
// the artwork grid (parented under collectionContainer) while it scrolls, hidden under the
// header as it goes. A full-screen panel on phones, a centred one on tablets.
#include <array>
#include <functional>
#include <vector>

#include "browsing/daily/monthly_calendar.h"
#include "browsing/daily/week_bar_cell.h"
#include "browsing/library/library_collection_scrolling_follower.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class MonthlyDailySparvoPopupView : public UI::UIView, public WeekBarCell::IActionDelegate {
 public:
  class IActionDelegate {
   public:
    virtual ~IActionDelegate() = default;
    virtual void OnHeaderCrossClick() = 0;
    virtual void OnHeaderLeftArrowClick() = 0;
    virtual void OnHeaderRightArrowClick() = 0;
    virtual void OnHeaderTitleClick() = 0;
    virtual void OnDaySelected(int day) = 0;
    virtual void OnProgressUpdateStart() = 0;
    virtual void OnProgressUpdateEnd(bool completed) = 0;
  };

  static constexpr float CalendarContentWidthRatio = 0.8f;
  static constexpr float FirstWeekBarTopMargin = 19;
  static constexpr float WeekBarsSpacing = 56;
  static constexpr float HeaderTopMargin = 21;
  static constexpr float HeaderBottomMargin = 17;
  static constexpr const char* CalendarSwapTweenId = "CalendarSwapTween";
  static constexpr float CalendarFadeDuration = 0.15f;
  static constexpr float CalendarSwapIntervalDuration = 0.1f;
  // Tablet panel bounds.
  static constexpr float TabletMaxWidth = 393;
  static constexpr float TabletMaxHeight = 850;

  void Init() override;
  void SetLayout() override;
  void SetData(const MonthlyDailySparvoPopupViewData& value);
  // Fades the calendar out, shows the month (then runs action), fades it back in; the calendar
  // takes no touches meanwhile.
  Engine::Sequence AnimateSetData(const MonthlyDailySparvoPopupViewData& value, std::function<void()> action);
  void AdaptLayoutToData() { SetLayout_Calendar(); }
  // Every shown bar checks its newly completed days; whether any did.
  bool TryUpdateProgress();
  void KillProgressUpdates();

  // WeekBarCell::IActionDelegate
  void OnDaySelected(DayCircleView& circle) override;

  UI::RectFrame& CalendarRt() const { return *calendarRt; }
  UI::RectFrame& CollectionContainer() const { return *collectionContainer; }
  UI::RectFrame& HeaderRt() const { return *headerRt; }
  LibraryCollectionScrollingFollower& CalendarScrollingFollower() const { return *calendarScrollingFollower; }
  const MonthlyDailySparvoPopupViewData& Data() const { return data; }
  const std::vector<WeekBarCellData>& WeeksData() const { return weeksData; }
  WeekBarCell& WeekBar(int index) const { return *weekBars[static_cast<size_t>(index)]; }
  int WeekBarCount() const { return static_cast<int>(weekBars.size()); }
  // The height the header and its margins take at the panel's top.
  float HeaderBlockHeight() const;

  IActionDelegate* ActionDelegate = nullptr;
  Engine::Color defaultColor;
  Engine::Color selectedColor;

  // Parts of the template.
  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<UI::Oblong> popupBackground;
  Engine::Ref<UI::RectFrame> headerRt, headerBackgroundRt;
  Engine::Ref<UI::RectFrame> leftArrowRt, rightArrowRt, headerTitleRt, crossRt;
  Engine::Ref<Engine::UI::Image> leftArrowImage, rightArrowImage, crossImage;
  Engine::Ref<UI::BetterButton> leftArrowButton, rightArrowButton, headerTitleButton, crossButton;
  Engine::Ref<Engine::UI::Label> headerTitleText;
  Engine::Ref<UI::RectFrame> contentContainer, collectionContainer;
  Engine::Ref<UI::RectFrame> calendarRt;
  Engine::Ref<Engine::UI::CanvasGroup> calendarCanvasGroup;
  Engine::Ref<LibraryCollectionScrollingFollower> calendarScrollingFollower;
  Engine::Ref<UI::RectFrame> dayNameContainer;
  std::array<Engine::Ref<Engine::UI::Label>, 7> dayNames;
  std::vector<Engine::Ref<WeekBarCell>> weekBars;

 private:
  void SetLayout_Header();
  void SetLayout_Calendar();

  MonthlyDailySparvoPopupViewData data;
  std::vector<WeekBarCellData> weeksData;
};

}  // namespace Velmo::Sparvo
