#pragma once
// The birth-date picker's two looping wheels (days 1 to 31, the twelve months) and their parts.
//
// Each wheel item keeps the number it stands for (ItemDay::Day, ItemMonth::Month, 1 to 12), and
// the wheels read the selection from it, never from the item's text: a month's displayed name
// is capitalised and in the player's language. The items nearest the centre fade with their
// distance from it (1 at the centre, 0.4 half a wheel away). After the initial selection the
// wheels tick ("TickOn") each time their items are re-arranged, the first re-arrangement only
// arming the tick; a drag raises OnUserInteract before the wheel moves.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/wheel/looping_snap_wheel.h"

namespace Velmo::Glyptar {

// The label of a wheel item takes the script style when the item is made.
class BirthdateWheelItem : public Engine::Component {
 public:
  static constexpr const char* kFontStyle = "ScriptLargeOutline_Colored";
  Engine::Ref<Engine::UI::Label> label;
  void Awake() override;
};

class ItemDay : public BirthdateWheelItem {
 public:
  int Day = 0;
};

class ItemMonth : public BirthdateWheelItem {
 public:
  int Month = 0;
};

class BirthdateSnapWheel : public UI::LoopingSnapWheel {
 public:
  static constexpr int kFadedItems = 8;
  static constexpr float kEdgeAlpha = 0.4f;

  bool initialize = false;
  bool playVFX = false;
  Engine::Event<> OnUserInteract;

  void OnDrag(Engine::UI::PointerEventData& eventData) override;
  void LateUpdate() override;
  // Places the items around the centre now.
  void ForceLayoutUpdate() { LoopItems(); }
  // The text of each of the 8 items nearest the centre takes the alpha of its distance.
  void SetItemTransparencies();
  float ComputeHorizontalDistanceFromCenter(const UI::RectFrame& item) const { return DistanceFromCenter(item); }

 protected:
  void OnItemsArranged() override;
  // After the initial selection: the next arrangement arms the tick.
  void MarkInitialized() { initialize = true; }

 private:
  std::vector<UI::RectFrame*> nearest;
};

class DayDirectionnalSnapWheel : public BirthdateSnapWheel {
 public:
  // The day of the item at the centre; 0 without items.
  int GetDaySelected() const;
  void InitDayItems() { MarkInitialized(); }
};

class MonthDirectionnalSnapWheel : public BirthdateSnapWheel {
 public:
  // The month (1 to 12) of the item at the centre; 0 without items.
  int GetMonthSelected() const;
  void InitMonthItems() { MarkInitialized(); }
};

// Makes items from a template into a wheel.
class WheelItemAdder : public Engine::Component {
 public:
  std::string itemTemplate;
  Engine::Ref<UI::LoopingSnapWheel> wheel;

 protected:
  // An item named `name` at the end of the wheel's row, `margin` apart from the next.
  Engine::GameObject* Add(const std::string& name, int margin);
};

class AddDays : public WheelItemAdder {
 public:
  ItemDay* SetDay(int dayNumber, int margin);
};

class AddMonths : public WheelItemAdder {
 public:
  ItemMonth* SetMonth(const std::string& monthName, int month, int margin);
};

class DayContainer : public Engine::Component {
 public:
  static constexpr int NBDAYS = 31;
  Engine::Ref<AddDays> addDays;
  Engine::Ref<DayDirectionnalSnapWheel> dayDirectionnalSnapWheel;
  int itemMargin = 0;

  void SetAllDays();
  // Brings the day to the centre; the wheel counts as positioned from then on.
  void SetSelectedDay(int day);
  int GetDay() const;
  Engine::Event<>::Token AddDragListener(std::function<void()> action);
  void RemoveDragListener(Engine::Event<>::Token token);
};

class MonthContainer : public Engine::Component {
 public:
  Engine::Ref<AddMonths> _addMonths;
  Engine::Ref<MonthDirectionnalSnapWheel> _monthDirectionnalSnapWheel;
  int _itemMargin = 0;

  // The twelve month names of the current culture (the invariant one when that culture's
  // calendar is not the Gregorian one), capitalised.
  void SetAllMonths();
  void SetSelectedMonth(int month);
  int GetMonth() const;
  Engine::Event<>::Token AddDragListener(std::function<void()> action);
  void RemoveDragListener(Engine::Event<>::Token token);
};

}  // namespace Velmo::Glyptar
