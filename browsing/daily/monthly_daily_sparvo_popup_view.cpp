/*
 * Builds the month panel's object tree and then fills, animates and lays out the view on it. The
 * builder stores references to the parts in the view's fields; Init then adds the week bars and
 * connects the buttons to the action delegate. SetData turns a month into weeksData, which the
 * calendar's layout and the progress check both read, so it must run before them. SetData moves
 * nothing itself: a month with another number of weeks needs a calendar layout afterwards.
 * AnimateSetData puts the same SetData between a fade out and a fade in.
 */
#include "browsing/daily/monthly_daily_sparvo_popup_view.h"

#include <algorithm>
#include <string>

#include "browsing/daily/daily_sprites.h"
#include "browsing/popups/popup_card.h"
#include "data/progression/daily_progress.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/rect_mask_2d.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "foundation/util/date_time_extensions.h"
#include "foundation/util/date_time_utility.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui/typed_views/text_size_calculator.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using namespace Components::TemplateBuilding;
using Loc::LocalisationPackageExtensions;
using UI::Extensions;
using Utility::DeviceUtility;

constexpr int kWeekBars = 6;  // the most weeks a month spans
constexpr float kHeaderHeight = 36;
constexpr float kArrowSide = 30;
constexpr float kCrossSide = 26;
constexpr float kTitleFontSize = 28;
constexpr float kWeekBarHeight = 70;
constexpr float kDayNameHeight = 18;
constexpr float kLeftArrowMargin = 22, kTitleSpacing = 14, kCrossMargin = 24;
constexpr float kPhoneMinTopMargin = 30, kPhoneTopSpacing = 10;

// Anchored at the middle of the parent's left (or right) edge, by its own left (right) edge.
Engine::UI::RectTransform& AtSide(Engine::Transform& parent, const std::string& name, float side, Engine::Vector2 size) {
  return At(parent, name, {side, 0.5f}, size);
}

UI::BetterButton& ButtonOn(Engine::GameObject& object, Engine::UI::Graphic& target) {
  auto& button = object.AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&target);
  return button;
}

// An icon inside a touch area a little larger than the picture.
struct IconButton {
  Engine::UI::RectTransform* rect;
  Engine::UI::Image* image;
  UI::BetterButton* button;
};
// anchorX is 0 for the parent's left edge and 1 for its right. The outer object carries a
// transparent image that receives the touches, and the picture is a child stretched inside it. The
// returned pointers own nothing; the builder copies them into the view's fields.
IconButton AddIconButton(Engine::Transform& parent, const std::string& name, float side, float anchorX,
                         std::shared_ptr<Engine::Sprite> sprite) {
  auto& rect = AtSide(parent, name, anchorX, {side, side});
  auto& area = AddImage(rect.GetGameObject(), nullptr, Engine::Color::Clear());
  area.SetRaycastTarget(true);
  auto& image = AddImage(Stretched(rect, "Image").GetGameObject(), std::move(sprite), Engine::Color::White(), true);
  return {&rect, &image, &ButtonOn(rect.GetGameObject(), area)};
}

void BuildMonthlyDailySparvoPopupView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  DailySprites::Register();
  // The root stays inactive while components are added and gets its former state back at the end,
  // so the tree is never active with only some of the view's references set.
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<MonthlyDailySparvoPopupView>();
  view.defaultColor = Utility::ColorExtensions::ToColor("#6F6880");
  view.selectedColor = Utility::ColorExtensions::ToColor("#FA246E");

  auto& panel = PopupCard::HangFromTop(Child(rect, "PopupContainer"), 0.5f);
  view.popupContainer = &panel;
  view.popupBackground = &PopupCard::AddBackground(panel);

  auto& content = PopupCard::HangFromTop(Child(panel, "ContentContainer"), 0.5f);
  view.contentContainer = &content;
  // The grid and the calendar, clipped under the header (the mask's top padding).
  auto& collection = Stretched(content, "CollectionContainer");
  collection.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  view.collectionContainer = &collection;

  auto& calendar = PopupCard::HangFromTop(Child(collection, "Calendar"), 0.5f);
  view.calendarRt = &calendar;
  // One group over the whole calendar lets AnimateSetData fade the weekday names and week bars
  // together and block their touches with one switch.
  view.calendarCanvasGroup = &calendar.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  view.calendarScrollingFollower = &calendar.GetGameObject().AddComponent<LibraryCollectionScrollingFollower>();
  auto& names = PopupCard::HangFromTop(Child(calendar, "DayNames"), 0.5f);
  names.SetSizeDelta({300, kDayNameHeight});
  view.dayNameContainer = &names;
  // The labels stretch to the row's height and are 40 wide. Their x positions are not set here:
  // SetLayout_Calendar takes them from the day circles of the first week bar.
  for (int i = 0; i < 7; ++i) {
    auto& name = Child(names, "DayName" + std::to_string(i));
    name.SetAnchorMin({0.5f, 0});
    name.SetAnchorMax({0.5f, 1});
    name.SetSizeDelta({40, 0});
    view.dayNames[static_cast<size_t>(i)] = &AddLabel(name.GetGameObject(), 14, view.defaultColor);
  }

  // Over the scrolled grid: a touch area behind the header.
  auto& headerBackground = AlongTop(content, "HeaderBackground", 74);
  AddImage(headerBackground.GetGameObject(), nullptr, Engine::Color::Clear()).SetRaycastTarget(true);
  view.headerBackgroundRt = &headerBackground;
  auto& header = AlongTop(content, "Header", kHeaderHeight);
  view.headerRt = &header;
  const IconButton left = AddIconButton(header, "LeftArrow", kArrowSide, 0, UI::PackagedSprites::Load("DailyChevronLeft"));
  view.leftArrowRt = left.rect;
  view.leftArrowImage = left.image;
  view.leftArrowButton = left.button;
  auto& title = AtSide(header, "Title", 0, {200, kHeaderHeight});
  auto& titleText = AddLabel(Stretched(title, "Text").GetGameObject(), kTitleFontSize, view.selectedColor);
  // SetLayout_Header limits the title's width, so a long month name shrinks from 28 down to 10 at
  // the least instead of pushing the right arrow away.
  titleText.SetEnableAutoSizing(true);
  titleText.SetFontSizeMin(10);
  titleText.SetFontSizeMax(kTitleFontSize);
  auto& titleArea = AddImage(title.GetGameObject(), nullptr, Engine::Color::Clear());
  titleArea.SetRaycastTarget(true);
  view.headerTitleRt = &title;
  view.headerTitleText = &titleText;
  view.headerTitleButton = &ButtonOn(title.GetGameObject(), titleArea);
  // This arrow hangs from the header's left edge like the other one, because its place follows the
  // end of the title. Only the cross is tied to the right edge.
  const IconButton right = AddIconButton(header, "RightArrow", kArrowSide, 0, UI::PackagedSprites::Load("DailyChevronRight"));
  view.rightArrowRt = right.rect;
  view.rightArrowImage = right.image;
  view.rightArrowButton = right.button;
  const IconButton cross = AddIconButton(header, "Cross", kCrossSide, 1, UI::PackagedSprites::Load("IconClose"));
  view.crossRt = cross.rect;
  view.crossImage = cross.image;
  view.crossButton = cross.button;
  root.SetActive(active);
}

// A namespace-scope object: its constructor ties the builder to the template name during static
// initialisation.
const Engine::TemplateRegistration kTemplate("MonthlyDailySparvoPopupView", BuildMonthlyDailySparvoPopupView);

// Counts months on one scale, so the turn of a year needs no special case: December 2024 gives
// 24300 and January 2025 gives 24301. The same month on both sides gives false.
bool IsBefore(const MonthlyDailySparvoPopupViewData& a, const MonthlyDailySparvoPopupViewData& b) {
  return a.SelectedYear * 12 + a.SelectedMonth < b.SelectedYear * 12 + b.SelectedMonth;
}

}  // namespace

// Needs the references set by the builder, as it parents the bars to calendarRt and reads the
// labels and buttons at once.
void MonthlyDailySparvoPopupView::Init() {
  UIView::Init();
  // The bars are views of their own, made once the panel is.
  for (int i = 0; i < kWeekBars; ++i) {
    // The bars are children of the calendar, so they fade and scroll with it. They are made once
    // and reused for every month; SetData switches off the ones a month doesn't need.
    auto& bar = UI::UIFactory::Create<WeekBarCell>(calendarRt.Get());
    PopupCard::HangFromTop(bar.RectFrame(), 0.5f);
    Extensions::SetSize(bar.RectFrame(), 300, kWeekBarHeight);
    weekBars.push_back(&bar);
  }
  LocalisationPackageExtensions::SetFontStyle(*headerTitleText, FontStyleName(FontStyle::ScriptThinOutline_Colored));
  for (Engine::UI::Image* image : {leftArrowImage.Get(), rightArrowImage.Get(), crossImage.Get()}) image->SetColor(defaultColor);
  for (size_t i = 0; i < dayNames.size(); ++i) {
    LocalisationPackageExtensions::SetFontStyle(*dayNames[i], FontStyleName(FontStyle::LinealLight));
    dayNames[i]->SetColor(defaultColor);
    // 1 January 2024 was a Monday, so adding 0 to 6 days gives the names from Monday to Sunday in
    // the current language.
    dayNames[i]->SetText(DateTimeExtensions::Localized(Engine::DateTime(2024, 1, 1).AddDays(static_cast<double>(i)),
                                                       DateTimeExtensions::Format::W_Short));
  }
  for (auto& bar : weekBars) bar->ActionDelegate = this;
  Engine::Ref<MonthlyDailySparvoPopupView> self(this);
  // The delegate is looked up at the click and not here, so it can be set after Init. A click
  // without a delegate, or after the view has gone, does nothing.
  const auto bind = [self](UI::BetterButton& button, void (IActionDelegate::*operation)()) {
    button.OnClick += [self, operation] {
      if (self && self->ActionDelegate) (self->ActionDelegate->*operation)();
    };
  };
  bind(*crossButton, &IActionDelegate::OnHeaderCrossClick);
  bind(*leftArrowButton, &IActionDelegate::OnHeaderLeftArrowClick);
  bind(*rightArrowButton, &IActionDelegate::OnHeaderRightArrowClick);
  bind(*headerTitleButton, &IActionDelegate::OnHeaderTitleClick);
}

void MonthlyDailySparvoPopupView::SetData(const MonthlyDailySparvoPopupViewData& value) {
  data = value;
  weeksData = MonthlyCalendar::WeeksOf(data);
  // The time is read once, so the title, the arrows and the bars all judge the month against the
  // same day.
  const Engine::DateTime today = Utility::DateTimeUtility::GameNow();
  headerTitleText->SetText(
      DateTimeExtensions::Localized(Engine::DateTime(data.SelectedYear, data.SelectedMonth, 1), DateTimeExtensions::Format::MY));
  // A past month gets the default colour and a right arrow. The current month gets the selected
  // colour and no right arrow, as there is no later month to go to.
  const bool beforeCurrent = IsBefore(data, MonthlyCalendar::MonthOf(today));
  headerTitleText->SetColor(beforeCurrent ? defaultColor : selectedColor);
  rightArrowRt->GetGameObject().SetActive(beforeCurrent);
  // The comparison is strict, so the left arrow disappears on the starting month itself.
  leftArrowRt->GetGameObject().SetActive(IsBefore(MonthlyCalendar::MonthOf(DailyProgress::StartingDate()), data));
  for (size_t i = 0; i < weekBars.size(); ++i) {
    // With five weeks, bars 0 to 4 are shown and filled while bar 5 is switched off and keeps its
    // old data.
    const bool shown = i < weeksData.size();
    weekBars[i]->GetGameObject().SetActive(shown);
    if (shown) weekBars[i]->SetData(weeksData[i], today);
  }
}

// Until the fade-out ends, Data and WeeksData still give the old month. The action runs straight
// after SetData, while the calendar is invisible, which makes it the place to lay out the new
// weeks unseen.
Engine::Sequence MonthlyDailySparvoPopupView::AnimateSetData(const MonthlyDailySparvoPopupViewData& value,
                                                             std::function<void()> action) {
  // The running swap must be killed before touches are blocked below, since its kill handler turns
  // them on again. In the other order the new fade would run with touches let through. A swap
  // killed during its fade-out never shows its month or runs its action.
  Engine::Tweening::KillTarget(this, CalendarSwapTweenId);
  Engine::UI::CanvasGroup& group = *calendarCanvasGroup;
  Engine::Ref<Engine::UI::CanvasGroup> groupRef = &group;
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId(CalendarSwapTweenId).SetTarget(this).SetLink(calendarRt->GetGameObject());
  group.SetBlocksRaycasts(false);
  sequence.Append(Engine::DOFade(group, 0, CalendarFadeDuration));
  Engine::Ref<MonthlyDailySparvoPopupView> self(this);
  // The month is copied into the callback because it runs 0.15 seconds later, when the caller's
  // temporary may be gone.
  sequence.AppendCallback([self, value, action = std::move(action)] {
    if (!self) return;
    self->SetData(value);
    if (action) action();
  });
  // The full swap takes 0.4 seconds: 0.15 out, a pause of 0.1 with the new month in place, and
  // 0.15 in.
  sequence.AppendInterval(CalendarSwapIntervalDuration);
  sequence.Append(Engine::DOFade(group, 1, CalendarFadeDuration));
  const auto takeTouches = [groupRef] {
    if (groupRef) groupRef->SetBlocksRaycasts(true);
  };
  // Set for both endings, so an interrupted swap also gives the touches back. Running it twice
  // changes nothing.
  sequence.OnComplete(takeTouches).OnKill(takeTouches);
  return sequence;
}

bool MonthlyDailySparvoPopupView::TryUpdateProgress() {
  Engine::Ref<MonthlyDailySparvoPopupView> self(this);
  bool any = false;
  // The |= operator evaluates its right side even when any is already true, so every shown bar
  // starts its own check; || would stop at the first success. Before SetData there are no weeks
  // and the result is false.
  for (size_t i = 0; i < weeksData.size() && i < weekBars.size(); ++i)
    any |= weekBars[i]->TryUpdateProgress(
        [self] {
          if (self && self->ActionDelegate) self->ActionDelegate->OnProgressUpdateStart();
        },
        [self](bool completed) {
          if (self && self->ActionDelegate) self->ActionDelegate->OnProgressUpdateEnd(completed);
        });
  return any;
}

void MonthlyDailySparvoPopupView::KillProgressUpdates() {
  // Hidden bars are included, since weeksData may have become shorter after a bar began its
  // animation.
  for (auto& bar : weekBars) bar->KillUpdateProgress();
}

void MonthlyDailySparvoPopupView::OnDaySelected(DayCircleView& circle) {
  // The day of the month is enough, because the delegate keeps track of the month and year.
  if (ActionDelegate) ActionDelegate->OnDaySelected(circle.Date().Day());
}

// The header's background, the clipping mask, the calendar's position and the controller's grid
// padding all use this sum, so they move together when a margin changes.
float MonthlyDailySparvoPopupView::HeaderBlockHeight() const {
  return Extensions::Height(*headerRt) + HeaderTopMargin + HeaderBottomMargin;
}

// The panel and its content are sized first, because the header and calendar layouts read widths
// that depend on them.
void MonthlyDailySparvoPopupView::SetLayout() {
  UIView::SetLayout();
  const Engine::Vector2 screen = Extensions::Size(RectFrame());
  const DeviceUtility::Inset inset = DeviceUtility::SafeAreaInset();
  const Engine::Vector2 safe{screen.x - inset.left - inset.right, screen.y - inset.top - inset.bottom};
  if (DeviceUtility::IsTablet()) {
    // With a usable area of 820 by 1100, the shares are 738 and 880, so the limits win and the
    // panel is 393 by 850. At 1000 high the share of 800 wins.
    const Engine::Vector2 size{std::min(0.9f * safe.x, TabletMaxWidth), std::min(0.8f * safe.y, TabletMaxHeight)};
    Extensions::SetSize(*popupContainer, size);
    // Positions count down from the top edge, hence the minus. A height of 850 in 1100 leaves 250,
    // so the panel starts 125 below the top inset.
    popupContainer->SetAnchoredPosition({0, -(inset.top + (safe.y - size.y) / 2)});
    Extensions::SetSize(*contentContainer, size);
  } else {
    // The panel runs past the screen's bottom by its corner, so only its top corners show.
    const float top = std::max(inset.top + kPhoneTopSpacing, kPhoneMinTopMargin);
    // A top inset of 47 puts the panel 57 down; with no inset the minimum of 30 applies.
    Extensions::SetSize(*popupContainer, screen.x, screen.y - top + PopupCard::kCornerRadius);
    popupContainer->SetAnchoredPosition({0, -top});
    // The content leaves out the corner overrun and ends above the bottom inset, so it stays on
    // the visible part of the panel.
    Extensions::SetSize(*contentContainer, screen.x, screen.y - top - inset.bottom);
  }
  contentContainer->SetAnchoredPosition({0, 0});
  PopupCard::RoundCorners(*popupBackground, Extensions::Size(*popupContainer));
  SetLayout_Header();
  SetLayout_Calendar();
}

// Measures all twelve month names in the title's own style and gives the title the widest, so the
// right arrow keeps its place as the months change.
void MonthlyDailySparvoPopupView::SetLayout_Header() {
  const float width = Extensions::Width(*headerRt);
  float widest = 0;
  const std::string_view style = FontStyleName(FontStyle::ScriptThinOutline_Colored);
  for (int month = 1; month <= 12; ++month) {
    const std::string title = DateTimeExtensions::Localized(Engine::DateTime(2000, month, 1), DateTimeExtensions::Format::MY);
    widest = std::max(widest, Components::TextSizeCalculator::Instance().GetPreferredWidth(
                                  title, kHeaderHeight, kTitleFontSize, style, 10000));
  }
  Extensions::SetWidth(*headerTitleRt, std::min(widest, 0.7f * width));
  headerRt->SetAnchoredPosition({0, -HeaderTopMargin});
  leftArrowRt->SetAnchoredPosition({kLeftArrowMargin, 0});
  headerTitleRt->SetAnchoredPosition({kLeftArrowMargin + kArrowSide + kTitleSpacing, 0});
  // The title starts at 22 + 30 + 14 = 66. If it is 150 wide, this arrow starts at 66 + 150 + 14 =
  // 230.
  rightArrowRt->SetAnchoredPosition({headerTitleRt->AnchoredPosition().x + Extensions::Width(*headerTitleRt) + kTitleSpacing, 0});
  crossRt->SetAnchoredPosition({-kCrossMargin, 0});
  Extensions::SetHeight(*headerBackgroundRt, HeaderBlockHeight());
  // The grid and calendar show below the header only.
  if (auto* mask = collectionContainer->GetGameObject().GetComponent<Engine::UI::RectMask2D>())
    mask->SetPadding({0, 0, 0, HeaderBlockHeight()});
}

void MonthlyDailySparvoPopupView::SetLayout_Calendar() {
  const float width = Extensions::Width(*contentContainer);
  const float inner = CalendarContentWidthRatio * width;
  Extensions::SetWidth(*dayNameContainer, inner);
  dayNameContainer->SetAnchoredPosition({0, 0});
  // Overwritten by each shown bar, so it ends as the lower edge of the last one. With no weeks it
  // stays at the top margin of 19.
  float bottom = FirstWeekBarTopMargin;
  for (size_t i = 0; i < weekBars.size(); ++i) {
    WeekBarCell& bar = *weekBars[i];
    if (i >= weeksData.size()) continue;
    Extensions::SetWidth(bar.RectFrame(), inner);
    bar.SetLayout();
    // The tops are 19, 75, 131 and so on. If the bars keep their height of 70, they overlap by 14,
    // and five weeks end at 243 + 70 = 313.
    const float top = FirstWeekBarTopMargin + WeekBarsSpacing * static_cast<float>(i);
    bar.RectFrame().SetAnchoredPosition({0, -top});
    bottom = top + Extensions::Height(bar.RectFrame());
    if (i == 0) {
      // Read after the bar's own layout, which follows the new width. The name row has the same
      // width and centre as the bar, so the circles' x values fit the labels unchanged.
      const auto xs = bar.GetDayCirclesLocalPosX();
      for (size_t d = 0; d < dayNames.size(); ++d) {
        Engine::UI::RequireRectTransform(dayNames[d]->GetGameObject()).SetAnchoredPosition({xs[d], 0});
      }
    }
  }
  Extensions::SetSize(*calendarRt, width, bottom);
  // This is the unscrolled place just under the header. Any scroll offset is lost here, and the
  // controller's SetLayout adds it back.
  calendarRt->SetAnchoredPosition({0, -HeaderBlockHeight()});
  calendarScrollingFollower->IsStopFollowAtPositionEnabled = true;
  // The stop position is the calendar's full height, so it has to be renewed whenever the number
  // of weeks changes.
  calendarScrollingFollower->StopFollowAtPosition = bottom;
}

}  // namespace Velmo::Sparvo
