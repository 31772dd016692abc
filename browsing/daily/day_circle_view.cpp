/*
 * Shows one day of a week bar and plays the animation that checks it. SetData gives the circle its
 * date, derives from the game clock whether the day can be chosen, and reads the checked state
 * from the daily record. Clicks on the circle or its title go to the delegate. AnimateCheck works
 * the other way: it first shows the check, then writes the day to the record and saves it once the
 * sequence completes.
 */
#include "browsing/daily/day_circle_view.h"

#include <algorithm>

#include "browsing/daily/day_circle_connector_view.h"
#include "data/progression/daily_progress.h"
#include "data/progression/user_local_progression.h"
#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "foundation/util/date_time_utility.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

const Engine::TemplateRegistration kTemplate("DayCircleView", BuildDayCircleView);

int WholeDays(const Engine::DateTime& from, const Engine::DateTime& to) {
  // Both dates are cut to midnight first, so the count follows calendar days, not elapsed hours:
  // 23:50 on the 4th to 00:10 on the 5th is 1. Earlier target days give negative counts.
  return static_cast<int>((to.Date() - from.Date()).Ticks() / Engine::TimeSpan::TicksPerDay);
}

bool IsRecordedAsCompleted(const Engine::DateTime& date) {
  const DailyProgress::Day* day = UserLocalProgression::DailyProgression().GetDay(date);
  return day && day->Progress && day->Progress->Completed;
}

}  // namespace

void DayCircleView::Init() {
  UIView::Init();
  Loc::LocalisationPackageExtensions::SetFontStyle(*mainTitleText, FontStyleName(FontStyle::LinealMedium_Colored));
  Loc::LocalisationPackageExtensions::SetFontStyle(*selectedTitleText, FontStyleName(FontStyle::LinealMedium));
  circleButton->OnClick += [this] { OnDayCircleClick(); };
  titleButton->OnClick += [this] { OnDayCircleClick(); };
  SetChecked(false);
  SetSelected(false);
}

void DayCircleView::SetData(const DayCircleData& value) {
  // Must come before the data changes: the completion callback reads the date when it runs, so an
  // animation left over from the previous day would record the new date as completed.
  Engine::Tweening::KillTarget(this, AnimateCheckSequenceId);
  data = value;
  const Engine::DateTime today = Utility::DateTimeUtility::GameNow();
  const int fromToday = WholeDays(today, data.Date);
  const int fromStart = WholeDays(DailyProgress::StartingDate(), data.Date);
  const bool isToday = fromToday == 0;
  mainTitleText->SetColor(isToday ? config.CurrentDayTitleColor : config.DefaultTitleColor);
  const Engine::Color pill = isToday ? config.CurrentSelectedDayCircleColor : config.DefaultSelectedDayCircleColor;
  selectedTitleBackground->SetBlackColor(pill);
  selectedTitleBackground->SetWhiteColor(pill);
  // Both bounds are inclusive. With today the 5th, the 5th gives 0 and can be chosen, while the
  // 6th gives 1 and is dimmed.
  isClickable = fromToday <= 0 && fromStart >= 0;
  circleCanvasGroup->SetAlpha(isClickable ? 1.0f : 0.3f);
  mainTitleText->SetText(data.Title);
  selectedTitleText->SetText(data.Title);
  SetChecked(IsRecordedAsCompleted(data.Date));
  UpdateLayout();
}

// Changes the view only; the daily record is written by AnimateCheck's completion.
void DayCircleView::SetChecked(bool checked) {
  isChecked = checked;
  outline->SetColor(Utility::ColorExtensions::WithAlpha(outline->Color(), checked ? 1.0f : 0.0f));
  checkCanvasGroup->SetAlpha(checked ? 1.0f : 0.0f);
}

void DayCircleView::SetSelected(bool selected) {
  isSelected = selected;
  mainTitleText->GetGameObject().SetActive(!selected);
  selectedTitleText->GetGameObject().SetActive(selected);
  selectedTitleBackgroundRt->GetGameObject().SetActive(selected);
}

void DayCircleView::UpdateLayout() {
  const float height = selectedTitleBackgroundRt->Size().y;
  const float textWidth = std::min(selectedTitleText->GetPreferredValues(10000, height).x, 10000.0f);
  // Adds a quarter of the height on each side of the text, but never goes narrower than the
  // height. At height 20, a text 6 wide gives 20, and a text 30 wide gives 40.
  UI::Extensions::SetWidth(*selectedTitleBackgroundRt, std::max(height, textWidth + height / 2));
}

void DayCircleView::SetLayout() {
  const float circleHeight = RectFrame().Size().y;
  UI::Extensions::SetHeight(*titleContainer, TitleSizeRatio * circleHeight);
  titleContainer->SetAnchoredPosition({0, circleHeight * config.TitleSpacingRatio});
  UpdateLayout();
}

void DayCircleView::SetConnectors(DayCircleConnectorView* left, DayCircleConnectorView* right) {
  leftCircleConnector = left;
  rightCircleConnector = right;
}

void DayCircleView::OnDayCircleClick() {
  if (isClickable && ActionDelegate) ActionDelegate->OnDayCircleClick(*this);
}

Engine::Sequence DayCircleView::AnimateCheck() {
  checkContainer->SetLocalScale({3, 3, 3});
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId(AnimateCheckSequenceId).SetTarget(this).SetLink(GetGameObject());
  // A neighbour still waiting for its own animation counts as checked, so days completed together
  // are joined by their line too.
  auto willShowChecked = [](const DayCircleView* circle) {
    return circle && (circle->IsChecked() || circle->WillBeCheckedByAnimation);
  };
  if (leftCircleConnector && willShowChecked(leftCircleConnector->LeftCircle()))
    sequence.Join(leftCircleConnector->AnimateConnexion(DayCircleConnectorView::AnimationDirection::LeftToRight));
  if (rightCircleConnector && willShowChecked(rightCircleConnector->RightCircle()))
    sequence.Join(rightCircleConnector->AnimateConnexion(DayCircleConnectorView::AnimationDirection::RightToLeft));
  // Starts after the connector lines, if there are any. With a checked neighbour the steps take
  // 0.4 s for the line, 0.4 s for the mark shrinking from triple size and 0.2 s for the outline, 1
  // s in all; without one, 0.6 s.
  sequence.Append(Engine::DOScale(*checkContainer, 1.0f, 0.4f).SetEase(Engine::Ease::OutBack));
  sequence.Join(Engine::DOFade(*checkCanvasGroup, 1.0f, 0.2f));
  sequence.Append(Engine::DOFade(*outline, 1.0f, 0.2f).SetEase(Engine::Ease::InSine));
  // The circle may be gone when a linked animation is killed: the callbacks check it first.
  Engine::Ref<DayCircleView> self = this;
  // Shared by both callbacks, so that the kill handler can tell an interrupted sequence from one
  // that has completed.
  auto completed = std::make_shared<bool>(false);
  sequence.OnComplete([self, completed] {
    *completed = true;
    if (!self) return;
    self->SetChecked(true);
    self->WillBeCheckedByAnimation = false;
    DailyProgress& record = UserLocalProgression::DailyProgression();
    // Recorded only here, so an interrupted animation leaves the day unrecorded.
    record.AddProgress(self->Date(), DailyProgress::DayProgress{true});
    record.SaveProgression();
  });
  sequence.OnKill([self, completed] {
    if (*completed || !self) return;
    // The mark was enlarged before the sequence started, so an interruption has to restore its
    // size.
    if (self->checkContainer) self->checkContainer->SetLocalScale({1, 1, 1});
    self->WillBeCheckedByAnimation = false;
  });
  return sequence;
}

}  // namespace Velmo::Sparvo
