/*
 * Shows one week as seven day circles and lets a day be chosen or checked off. Init builds the
 * circles and the connectors between them, SetData fills them from the progress record, and
 * SetLayout places them by the cell's size. Layout depends on data, because the background line
 * spans just the days that the month filter leaves shown. A click and TrySelectDay both end in
 * ActionDelegate->OnDaySelected, and deselecting the day chosen before is left to that delegate.
 * TryUpdateProgress strings the due check animations into one sequence, which KillUpdateProgress
 * finds again by target and id.
 */
#include "browsing/daily/week_bar_cell.h"

#include <memory>
#include <string>

#include "data/databases/sparvo_db.h"
#include "data/progression/daily_progress.h"
#include "data/progression/user_local_progression.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "foundation/util/date_time_extensions.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

const Engine::TemplateRegistration kTemplate("WeekBarCell", BuildWeekBarCell);

bool IsMonth(int month) { return month >= 1 && month <= 12; }

}  // namespace

void WeekBarCell::Init() {
  UICollectionViewCell::Init();
  for (auto& circle : dayCircleViews) {
    circle = &UI::UIFactory::Create<DayCircleView>(&RectFrame());
    circle->SetConfig(dayCircleConfig);
    circle->ActionDelegate = this;
    AddSubView(*circle);
  }
  // Connector k joins circles k and k + 1, so six connectors serve seven circles, and the circles
  // must already exist.
  for (size_t k = 0; k < dayCircleConnectorViews.size(); ++k) {
    auto& connector = UI::UIFactory::Create<DayCircleConnectorView>(&RectFrame());
    connector.SetLinkedDayCircles(*dayCircleViews[k], *dayCircleViews[k + 1]);
    // Drawn over the line, under the circles.
    connector.GetTransform().SetSiblingIndex(backgroundLine->GetTransform().GetSiblingIndex() + 1 + static_cast<int>(k));
    dayCircleConnectorViews[k] = &connector;
    AddSubView(connector);
  }
  // Needs both arrays filled. Circle i gets connector i - 1 on its left and i on its right; the
  // two end circles get null on their outer side.
  for (size_t i = 0; i < dayCircleViews.size(); ++i)
    dayCircleViews[i]->SetConnectors(i > 0 ? dayCircleConnectorViews[i - 1].Get() : nullptr,
                                     i < dayCircleConnectorViews.size() ? dayCircleConnectorViews[i].Get() : nullptr);
}

void WeekBarCell::KillUpdateProgress() { Engine::Tweening::KillTarget(this, UpdateProgressSequenceId); }

DayCircleView* WeekBarCell::SetData(const WeekBarCellData& value, const Engine::DateTime& selectedDate) {
  // A reused cell may still be animating its former week, so that sequence ends before the circles
  // are given other days.
  KillUpdateProgress();
  data = value;
  DayCircleView* selected = nullptr;
  const auto days = UserLocalProgression::DailyProgression().GetWeekProgress(data.WeekNumber);
  for (size_t i = 0; i < dayCircleViews.size(); ++i) {
    const Engine::DateTime& date = days[i].Date;
    const std::string title = data.DisplayDayNumber
                                  ? std::to_string(date.Day())
                                  : DateTimeExtensions::Localized(date, DateTimeExtensions::Format::W_Short);
    DayCircleView& circle = *dayCircleViews[i];
    circle.SetData({title, date});
    const bool isSelected = date.Date() == selectedDate.Date();
    circle.SetSelected(isSelected);
    if (isSelected) selected = &circle;
  }
  // Waits until the loop is done, when both circles linked to a connector hold the new week's
  // data.
  for (auto& connector : dayCircleConnectorViews) connector->UpdateVisibility();
  if (IsMonth(data.OnlyShowMonth)) {
    for (auto& circle : dayCircleViews) circle->GetGameObject().SetActive(IsShown(*circle));
    // A connector needs both its ends. In the week from Monday 30 September with OnlyShowMonth 10,
    // circle 0 is hidden and connector 0 with it, while connectors 1 to 5 stay.
    for (auto& connector : dayCircleConnectorViews)
      connector->GetGameObject().SetActive(IsShown(*connector->LeftCircle()) && IsShown(*connector->RightCircle()));
  } else {
    // Brings back what an earlier month filter may have hidden in this cell.
    for (auto& circle : dayCircleViews) circle->GetGameObject().SetActive(true);
    for (auto& connector : dayCircleConnectorViews) connector->GetGameObject().SetActive(true);
  }
  return selected;
}

bool WeekBarCell::IsShown(const DayCircleView& circle) const {
  return !IsMonth(data.OnlyShowMonth) || circle.Date().Month() == data.OnlyShowMonth;
}

void WeekBarCell::SetLayout() {
  const Engine::Vector2 size = RectFrame().Size();
  const float side = DayCircleSizeRatio * size.y;
  // Seven circles and six equal gaps fill the width exactly. At 400 by 130 a side is 47.58, a gap
  // about 11.16 and a step about 58.74, so the centres run from -176.21 to 176.21.
  const float step = side + (size.x - 7 * side) / 6;
  // The ratio counts from the bottom edge but positions count from the centre: 0.415 * 130 - 65
  // gives -11.05, a little below the middle.
  const float y = DayCirclePosYRatio * size.y - 0.5f * size.y;
  float firstShownX = 0, lastShownX = 0;
  bool anyShown = false;
  for (size_t i = 0; i < dayCircleViews.size(); ++i) {
    DayCircleView& circle = *dayCircleViews[i];
    UI::Extensions::SetSize(circle.RectFrame(), side, side);
    circle.SetLayout();
    const float x = side / 2 - size.x / 2 + static_cast<float>(i) * step;
    circle.RectFrame().SetAnchoredPosition({x, y});
    if (!IsShown(circle)) continue;
    if (!anyShown) firstShownX = x;
    lastShownX = x;
    anyShown = true;
  }
  for (auto& connector : dayCircleConnectorViews) {
    connector->SetLayout();
    connector->PlaceBetweenLinkedCircles();
  }
  // The line runs from the first shown centre to the last. With one day shown its length is 0, and
  // with none both ends stay at 0.
  backgroundLine->SetAnchoredPosition({firstShownX, y});
  UI::Extensions::SetSize(*backgroundLine, lastShownX - firstShownX, BackgroundLineSizeRatio * side);
}

void WeekBarCell::TrySelectDay(const Engine::DateTime& date) {
  // Whole days from the first circle: with a Monday first, Thursday gives 3 and the Sunday before
  // gives -1, which is rejected.
  const auto index = (date.Date() - dayCircleViews[0]->Date().Date()).Ticks() / Engine::TimeSpan::TicksPerDay;
  if (index < 0 || index > 6) return;
  DayCircleView& circle = *dayCircleViews[index];
  circle.SetSelected(true);
  if (ActionDelegate) ActionDelegate->OnDaySelected(circle);
}

void WeekBarCell::OnDayCircleClick(DayCircleView& circle) {
  if (setDaySelectedOnClick) circle.SetSelected(true);
  if (ActionDelegate) ActionDelegate->OnDaySelected(circle);
}

bool WeekBarCell::TryUpdateProgress(std::function<void()> onUpdateStart, std::function<void(bool)> onUpdateFinish) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  // KillUpdateProgress looks the sequence up by this id and target, so both must match what it
  // passes.
  sequence.SetId(UpdateProgressSequenceId).SetTarget(this).SetLink(GetGameObject());
  bool anyDue = false;
  for (auto& circle : dayCircleViews) {
    const bool due = IsShown(*circle) && !circle->IsChecked() && SparvoDB::IsDailySparvoDrawingCompleted(circle->Date());
    if (!due) continue;
    // Flagged before the next circle builds its animation, so each connector fills once.
    circle->WillBeCheckedByAnimation = true;
    sequence.Append(circle->AnimateCheck());
    sequence.AppendInterval(0.5f);
    anyDue = true;
  }
  // The empty sequence is dropped before any callback is attached, so a false return never calls
  // onUpdateFinish.
  if (!anyDue) {
    sequence.Kill();
    return false;
  }
  // Shared by the two callbacks, which outlive this call. It lets a kill that follows completion
  // pass silently, so onUpdateFinish reports one outcome.
  auto completed = std::make_shared<bool>(false);
  sequence.OnStart([onUpdateStart] {
    if (onUpdateStart) onUpdateStart();
  });
  sequence.OnComplete([completed, onUpdateFinish] {
    *completed = true;
    if (onUpdateFinish) onUpdateFinish(true);
  });
  sequence.OnKill([completed, onUpdateFinish] {
    if (!*completed && onUpdateFinish) onUpdateFinish(false);
  });
  return true;
}

std::array<float, 7> WeekBarCell::GetDayCirclesLocalPosX() const {
  std::array<float, 7> xs{};
  for (size_t i = 0; i < dayCircleViews.size(); ++i) xs[i] = dayCircleViews[i]->RectFrame().LocalPosition().x;
  return xs;
}

}  // namespace Velmo::Sparvo
