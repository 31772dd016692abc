/*
 * Pages through the weeks and keeps one chosen day in step with the bars on show. The view is its
 * own data source, building a bar from cellsData and selectedDate whenever one is needed.
 * SelectDay goes through the visible bar, which calls back into OnDaySelected, where the former
 * circle is deselected and the owner is told; with no bar visible the owner is told directly. A
 * swipe that ends in another week moves the chosen day there and starts that week's due check
 * animations.
 */
#include "browsing/daily/week_bar_collection_view.h"

#include <algorithm>
#include <cmath>

#include "data/progression/daily_progress.h"
#include "engine/core/templates.h"
#include "foundation/util/date_time_utility.h"
#include "ui/collection/collection_template.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

constexpr float kMaxItemWidth = 450;
constexpr float kScrollSeconds = 0.5f;

const Engine::TemplateRegistration kTemplate("WeekBarCollectionView", [](Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  UI::AddScrollingListParts(root);
  root.AddComponent<WeekBarCollectionView>();
});

}  // namespace

void WeekBarCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Horizontal);
  SetSnapMode(Mode::Paging);
  dataSource = this;
  eventDelegate = this;
  RegisterCellType<WeekBarCell>();
}

void WeekBarCollectionView::ComputeItemSizeAndSpacing() {
  const Engine::Vector2 size = RectFrame().Size();
  // Item and spacing together equal the strip's width, so a page holds one week, and half the
  // spacing on each side centres it. A width of 430 gives 390, 40 and padding 20; a width of 600
  // hits the cap and gives 450, 150 and 75.
  itemSize = {std::min(size.x - MinLineSpacing, kMaxItemWidth), size.y};
  lineSpacing = size.x - itemSize.x;
  collectionViewLayout->lineSpacing = lineSpacing;
  const int side = static_cast<int>(std::floor(lineSpacing / 2));
  collectionViewLayout->padding = {side, side, 0, 0};
}

void WeekBarCollectionView::SetLayout() {
  // ItemSizeFor hands out itemSize, so it has to be current before the base class lays out the
  // items.
  ComputeItemSizeAndSpacing();
  UICollectionView::SetLayout();
}

void WeekBarCollectionView::SetData(std::vector<WeekBarCellData> weeks) { cellsData = std::move(weeks); }

int32_t WeekBarCollectionView::NumberOfSections(UI::UICollectionView&) { return 1; }

Engine::Vector2 WeekBarCollectionView::ItemSizeFor(UI::UICollectionView&, const UI::IndexPath&) { return itemSize; }

int32_t WeekBarCollectionView::NumberOfItemsInSection(UI::UICollectionView&, int32_t) {
  return static_cast<int32_t>(cellsData.size());
}

UI::UICollectionViewCell& WeekBarCollectionView::CellForItemAt(UI::UICollectionView&, const UI::IndexPath& indexPath) {
  WeekBarCell& cell = DequeueCell<WeekBarCell>(indexPath);
  DayCircleView* selected = cell.SetData(cellsData[indexPath.Item], selectedDate);
  cell.ActionDelegate = this;
  // A circle that comes into view already selected must be remembered too, or the next choice
  // would leave it selected.
  if (selected) RememberSelectedCircle(*selected);
  return cell;
}

// The subtraction relies on cellsData holding consecutive weeks: with a first week of 10, a date
// in week 13 gives index 3. Dates outside the list give a negative or too large index, which
// callers must reject.
int WeekBarCollectionView::TryGetCellIndexFromDate(const Engine::DateTime& date) const {
  if (cellsData.empty()) return -1;
  return DailyProgress::GetWeekNumber(date) - cellsData.front().WeekNumber;
}

WeekBarCell* WeekBarCollectionView::VisibleWeekBar(int index) const {
  if (index < 0 || index >= static_cast<int>(cellsData.size())) return nullptr;
  return dynamic_cast<WeekBarCell*>(VisibleCellAt(UI::IndexPath(0, index)));
}

// Circles are reused along with their bars, so the day is stored beside the reference. If the two
// differ later, the circle stands for another day and must be left alone.
void WeekBarCollectionView::RememberSelectedCircle(DayCircleView& circle) {
  selectedDayCircle = &circle;
  selectedDayCircleDate = circle.Date().Date();
}

void WeekBarCollectionView::OnDaySelected(DayCircleView& circle) {
  // The circle chosen before, unless its bar was recycled for another week meanwhile. (Compared
  // with the day it was chosen for, not selectedDate: SelectDay moves that first.)
  if (selectedDayCircle && selectedDayCircle.Get() != &circle && selectedDayCircle->Date().Date() == selectedDayCircleDate)
    selectedDayCircle->SetSelected(false);
  selectedDate = circle.Date();
  RememberSelectedCircle(circle);
  // Needed for bars whose setDaySelectedOnClick is off, since those report the click without
  // selecting the circle.
  circle.SetSelected(true);
  if (ActionDelegate) ActionDelegate->OnDaySelected(selectedDate);
}

void WeekBarCollectionView::SelectDay(const Engine::DateTime& date, bool scrollToDay, bool animated) {
  const int index = TryGetCellIndexFromDate(date);
  if (index < 0 || index >= static_cast<int>(cellsData.size())) return;
  // Set before anything scrolls: a bar built on the way reads selectedDate in CellForItemAt and so
  // selects the right circle itself.
  selectedDate = date;
  if (WeekBarCell* bar = VisibleWeekBar(index))
    bar->TrySelectDay(date);
  else if (ActionDelegate)
    ActionDelegate->OnDaySelected(date);
  if (!scrollToDay) return;
  const UI::IndexPath path(0, index);
  if (animated)
    AnimateTo(path, TargetPosition::Center, kScrollSeconds);
  else
    InstantAnimateTo(path, TargetPosition::Center);
}

Engine::DateTime WeekBarCollectionView::DateAfterSnap(const Engine::DateTime& selected, int pageWeek,
                                                      const Engine::DateTime& today) {
  // Moving by whole weeks keeps the weekday: from week 12 to page 14 adds 14 days.
  const int weeks = pageWeek - DailyProgress::GetWeekNumber(selected);
  const Engine::DateTime moved = selected.Date().AddDays(7.0 * weeks);
  // A Friday carried into the current week on a Tuesday becomes that Tuesday. At the other end,
  // Wednesday 6 November 2024 moved back a week gives 30 October, which becomes 1 November.
  if (moved > today.Date()) return today.Date();
  if (moved < DailyProgress::StartingDate()) return DailyProgress::StartingDate();
  return moved;
}

void WeekBarCollectionView::DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath& snapIndexPath) {
  if (snapIndexPath.Item < 0 || snapIndexPath.Item >= static_cast<int>(cellsData.size())) return;
  const int pageWeek = cellsData[snapIndexPath.Item].WeekNumber;
  // A snap back to the same week keeps the chosen day. Scrolls begun by SelectDay also stop here,
  // as selectedDate is already in their target week.
  if (pageWeek == DailyProgress::GetWeekNumber(selectedDate)) return;
  SelectDay(DateAfterSnap(selectedDate, pageWeek, Utility::DateTimeUtility::GameNow()), false, false);
  TryUpdateCurrentSelectedWeekProgress();
}

void WeekBarCollectionView::KillProgressUpdates() {
  for (int i = 0; i < static_cast<int>(cellsData.size()); ++i)
    if (WeekBarCell* bar = VisibleWeekBar(i)) bar->KillUpdateProgress();
}

bool WeekBarCollectionView::TryUpdateCurrentSelectedWeekProgress() {
  // An index outside the list, or a week with no visible bar, comes back as null, so nothing is
  // animated.
  WeekBarCell* bar = VisibleWeekBar(TryGetCellIndexFromDate(selectedDate));
  if (!bar) return false;
  // A killed animation reports after the strip may be gone: the callbacks check it first.
  Engine::Ref<WeekBarCollectionView> self = this;
  return bar->TryUpdateProgress(
      [self] {
        if (self && self->ActionDelegate) self->ActionDelegate->OnProgressUpdateStart();
      },
      [self](bool completed) {
        if (self && self->ActionDelegate) self->ActionDelegate->OnProgressUpdateEnd(completed);
      });
}

}  // namespace Velmo::Sparvo
