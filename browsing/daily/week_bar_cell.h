#pragma once
// WeekBarCell: one week, Monday to Sunday, as seven day circles on a line with connectors
// between checked neighbours. It shows a week of the daily progress record, selects a day on
// a click or by date, and checks with an animation the days that the save database holds as
// completed but the record does not yet.
#include <array>
#include <functional>

#include "browsing/daily/day_circle_connector_view.h"
#include "browsing/daily/day_circle_view.h"
#include "engine/tween/tween.h"
#include "ui/collection/ui_collection_view_cell.h"

namespace Velmo::Sparvo {

struct WeekBarCellData {
  int WeekNumber = 0;
  bool DisplayDayNumber = false;  // titles are day numbers instead of short weekday names
  int OnlyShowMonth = 0;          // 1 to 12: only that month's days are shown
};

class WeekBarCell : public UI::UICollectionViewCell, public DayCircleView::IActionDelegate {
 public:
  class IActionDelegate {
   public:
    virtual ~IActionDelegate() = default;
    virtual void OnDaySelected(DayCircleView& circle) = 0;
  };

  static constexpr const char* UpdateProgressSequenceId = "WeekBarUpdateProgress";
  static constexpr float DayCircleSizeRatio = 0.366f;
  static constexpr float DayCirclePosYRatio = 0.415f;
  static constexpr float BackgroundLineSizeRatio = 0.167f;

  void Init() override;
  void SetLayout() override;
  // Returns the circle of selectedDate's day when the week holds it.
  DayCircleView* SetData(const WeekBarCellData& value, const Engine::DateTime& selectedDate);
  void TrySelectDay(const Engine::DateTime& date);
  void OnDayCircleClick(DayCircleView& circle) override;
  // Animates the checks due in this week; false when none is due. onUpdateFinish(true) follows
  // a completed animation, onUpdateFinish(false) a killed one.
  bool TryUpdateProgress(std::function<void()> onUpdateStart, std::function<void(bool)> onUpdateFinish);
  // Ends a running check animation, recording nothing more (onUpdateFinish(false)).
  void KillUpdateProgress();
  std::array<float, 7> GetDayCirclesLocalPosX() const;

  const WeekBarCellData& Data() const { return data; }
  DayCircleView& Circle(int index) const { return *dayCircleViews[index]; }
  DayCircleConnectorView& Connector(int index) const { return *dayCircleConnectorViews[index]; }

  IActionDelegate* ActionDelegate = nullptr;
  bool setDaySelectedOnClick = true;
  DayCircleView::Config dayCircleConfig;
  Engine::Ref<UI::RectFrame> backgroundLine;

 private:
  bool IsShown(const DayCircleView& circle) const;

  std::array<Engine::Ref<DayCircleView>, 7> dayCircleViews;
  std::array<Engine::Ref<DayCircleConnectorView>, 6> dayCircleConnectorViews;
  WeekBarCellData data;
};

void BuildWeekBarCell(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
