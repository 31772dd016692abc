/*
 * Fills the day and month wheels, fades and ticks them as they turn, and reads the selection back.
 * A container asks its adder for one item per number, in rising order, then has the wheel lay them
 * out; selecting turns a number into an index, while reading takes the number stored on the item
 * nearest the centre. So items must be added once, in order, before a selection is made. The wheel
 * movement itself comes from the looping base class.
 */
#include "gem_collection/birthdate/birthdate_wheels.h"

#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/calendar_extensions.h"
#include "foundation/util/string_utility_extensions.h"

namespace Velmo::Glyptar {

void BirthdateWheelItem::Awake() {
  // A label assigned beforehand is kept. An item with no label at all is still usable, but is
  // neither styled nor faded.
  if (!label) label = GetGameObject().GetComponentInChildren<Engine::UI::Label>();
  if (label) Loc::LocalisationPackageExtensions::SetFontStyle(*label, kFontStyle);
}

// ---- Wheels

void BirthdateSnapWheel::OnDrag(Engine::UI::PointerEventData& eventData) {
  // Raised for each drag event, not once per gesture, so listeners must put up with repeated
  // calls.
  OnUserInteract.Invoke();
  LoopingSnapWheel::OnDrag(eventData);
}

void BirthdateSnapWheel::LateUpdate() {
  // The base class goes first, so the alphas come from the items' positions after its update for
  // this frame.
  LoopingSnapWheel::LateUpdate();
  SetItemTransparencies();
}

void BirthdateSnapWheel::OnItemsArranged() {
  // With both flags false an arrangement is silent. Once `initialize` is set, the next one only
  // sets playVFX, and those after it play the sound, so building and positioning the wheel stays
  // quiet.
  if (playVFX) Audio::AudioManager::Play("TickOn");
  else if (initialize) playVFX = true;
}

void BirthdateSnapWheel::SetItemTransparencies() {
  // The list is a member so that its storage can be reused, as this runs every frame.
  ItemsNearestFirst(nearest);
  // The month wheel is 340 wide, so this is 170, exactly one step of 150 + 20: with a month
  // centred, its neighbours are at the edge alpha of 0.4.
  const float halfWidth = static_cast<const UI::RectFrame&>(GetTransform()).Size().x / 2;
  // Items past the eighth keep the alpha they last had. With a day centred, eight items at a step
  // of 80 reach at least 240 to each side, beyond the 150 that the mask shows.
  const size_t count = std::min(nearest.size(), static_cast<size_t>(kFadedItems));
  for (size_t i = 0; i < count; ++i) {
    auto* item = nearest[i]->GetGameObject().GetComponent<BirthdateWheelItem>();
    if (!item || !item->label) continue;
    Engine::Color color = item->label->Color();
    color.a = DistanceAlpha(DistanceFromCenter(*nearest[i]), halfWidth, kEdgeAlpha);
    item->label->SetColor(color);
  }
}

namespace {
// Null when the wheel has no items, or when the nearest one lacks the Item component.
template <class Item>
const Item* Closest(const UI::LoopingSnapWheel& wheel) {
  const UI::RectFrame* rect = wheel.ClosestItem();
  return rect ? rect->GetGameObject().GetComponent<Item>() : nullptr;
}
}  // namespace

int DayDirectionnalSnapWheel::GetDaySelected() const {
  const ItemDay* item = Closest<ItemDay>(*this);
  // While the wheel is moving this is whichever day is nearest at that moment. The 0 given without
  // an item is no calendar day, so the gem lookup finds nothing for it.
  return item ? item->Day : 0;
}

int MonthDirectionnalSnapWheel::GetMonthSelected() const {
  const ItemMonth* item = Closest<ItemMonth>(*this);
  return item ? item->Month : 0;
}

// ---- Item adders

Engine::GameObject* WheelItemAdder::Add(const std::string& name, int margin) {
  if (!wheel) return nullptr;
  Engine::GameObject& item = Engine::Templates::Instantiate(itemTemplate, &wheel->GetTransform());
  item.SetName(name);
  // The name serves both as the object's name and as the displayed text.
  if (auto* label = item.GetComponentInChildren<Engine::UI::Label>()) label->SetText(name);
  // The margin belongs to the whole wheel, so the last value passed holds for every item; the
  // containers pass the same one each time.
  wheel->SetItemMargin(static_cast<float>(margin));
  wheel->AddItem(Engine::UI::RequireRectTransform(item));
  return &item;
}

ItemDay* AddDays::SetDay(int dayNumber, int margin) {
  Engine::GameObject* item = Add(std::to_string(dayNumber), margin);
  ItemDay* day = item ? item->GetComponent<ItemDay>() : nullptr;
  // The number is set only after the item has joined the wheel; until then it is 0. Null is
  // returned without a wheel, or when the template has no ItemDay, though in that case the object
  // has been added all the same.
  if (day) day->Day = dayNumber;
  return day;
}

ItemMonth* AddMonths::SetMonth(const std::string& monthName, int month, int margin) {
  Engine::GameObject* item = Add(monthName, margin);
  ItemMonth* itemMonth = item ? item->GetComponent<ItemMonth>() : nullptr;
  if (itemMonth) itemMonth->Month = month;
  return itemMonth;
}

// ---- Containers

void DayContainer::SetAllDays() {
  if (!addDays || !dayDirectionnalSnapWheel) return;
  // Day n lands at index n - 1, which SetSelectedDay relies on. Items are appended, so a second
  // call would add another 31. All 31 are offered whatever the month, so the wheels can form dates
  // that do not exist.
  for (int day = 1; day <= NBDAYS; ++day) addDays->SetDay(day, itemMargin);
  dayDirectionnalSnapWheel->ForceLayoutUpdate();
}

void DayContainer::SetSelectedDay(int day) {
  if (!dayDirectionnalSnapWheel) return;
  // Indexes start at 0: day 14 is at index 13.
  dayDirectionnalSnapWheel->GoToIndex(day - 1);
  // Comes after the positioning, so that the move to the first selection is not counted towards
  // arming the tick.
  dayDirectionnalSnapWheel->InitDayItems();
}

int DayContainer::GetDay() const { return dayDirectionnalSnapWheel ? dayDirectionnalSnapWheel->GetDaySelected() : 0; }

Engine::Event<>::Token DayContainer::AddDragListener(std::function<void()> action) {
  // Without a wheel the action is dropped and the token is 0.
  return dayDirectionnalSnapWheel ? (dayDirectionnalSnapWheel->OnUserInteract += std::move(action)) : 0;
}

void DayContainer::RemoveDragListener(Engine::Event<>::Token token) {
  // The token must come from this container's own AddDragListener, since it belongs to this
  // wheel's event.
  if (dayDirectionnalSnapWheel) dayDirectionnalSnapWheel->OnUserInteract.Unsubscribe(token);
}

void MonthContainer::SetAllMonths() {
  if (!_addMonths || !_monthDirectionnalSnapWheel) return;
  const auto& names = CalendarExtensions::GetActualOrGregorianCulture().DateTimeFormat().monthNames;
  for (int month = 1; month <= 12; ++month)
    _addMonths->SetMonth(Utility::StringUtilityExtensions::CapitalizeFirstLetter(names[static_cast<size_t>(month - 1)]),
                         month, _itemMargin);
  _monthDirectionnalSnapWheel->ForceLayoutUpdate();
}

void MonthContainer::SetSelectedMonth(int month) {
  if (!_monthDirectionnalSnapWheel) return;
  // Relies on SetAllMonths having added the months in calendar order: month 12 is at index 11.
  _monthDirectionnalSnapWheel->GoToIndex(month - 1);
  _monthDirectionnalSnapWheel->InitMonthItems();
}

int MonthContainer::GetMonth() const {
  return _monthDirectionnalSnapWheel ? _monthDirectionnalSnapWheel->GetMonthSelected() : 0;
}

Engine::Event<>::Token MonthContainer::AddDragListener(std::function<void()> action) {
  return _monthDirectionnalSnapWheel ? (_monthDirectionnalSnapWheel->OnUserInteract += std::move(action)) : 0;
}

void MonthContainer::RemoveDragListener(Engine::Event<>::Token token) {
  if (_monthDirectionnalSnapWheel) _monthDirectionnalSnapWheel->OnUserInteract.Unsubscribe(token);
}

}  // namespace Velmo::Glyptar
