/*
 * Drives the UI controls with simulated taps, drags, typing and wheel steps as well as direct
 * calls, then checks their state and the callbacks they raise. The fixtures build a small scene on
 * a root canvas whose centre is at (100, 200), and Px turns such canvas points into pointer
 * positions. Subscribers append to local logs, so one comparison covers the order, the content and
 * the absence of events. Within a test the steps build on each other: a later expectation depends
 * on the value, focus or selection left by the earlier ones, so steps cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/text/font_asset.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::UI::InputField;
using Engine::UI::Selectable;
using Engine::UI::Slider;
using Strings = std::vector<std::string>;

// The background covers 200 x 400 units around the canvas centre, so a tap beside a control still
// lands on a graphic, one that belongs to no control. Tests use this to take the selection away.
class ControlsTest : public Testing::UITest {
 protected:
  ControlsTest() : canvas(RootCanvas()) { ImageAt(canvas.GetTransform(), "background", {200, 400}); }
  Engine::UI::Canvas& canvas;
};

class InputFieldTest : public ControlsTest {
 protected:
  InputFieldTest() {
    // A 160 x 40 field at the canvas centre with its label and placeholder.
    auto& image = ImageAt(canvas.GetTransform(), "field", {160, 40});
    // The field sits on the same object as its image, spanning x 20 to 180 and y 180 to 220. Tests
    // therefore tap (100, 200) to hit it and (20, 20) to miss it.
    field = &image.GetGameObject().AddComponent<InputField>();
    field->SetTargetGraphic(&image);
    label = &MakeRect(image.GetTransform(), "text", {150, 30}).GetGameObject().AddComponent<Engine::UI::Label>();
    label->SetFont(Engine::FontAsset::Fixed());
    placeholder = &ImageAt(image.GetTransform(), "placeholder", {150, 30});
    // The placeholder lies over the middle of the field; as it is no raycast target, taps there go
    // to the field's image.
    placeholder->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    // Each entry joins the event's kind with the text it carried, so a callback that fires at the
    // right time with stale text also fails the comparison.
    field->onValueChanged.Subscribe([this](const std::string& t) { events.push_back("changed " + t); });
    field->onSelect.Subscribe([this](const std::string& t) { events.push_back("select " + t); });
    field->onEndEdit.Subscribe([this](const std::string& t) { events.push_back("end " + t); });
    field->onDeselect.Subscribe([this](const std::string& t) { events.push_back("deselect " + t); });
  }
  // The scene goes after this fixture's members: the field must not report into them then.
  ~InputFieldTest() override {
    field->onValueChanged.Clear();
    field->onSelect.Clear();
    field->onEndEdit.Clear();
    field->onDeselect.Clear();
  }
  InputField* field = nullptr;
  Engine::UI::Label* label = nullptr;
  Engine::UI::Image* placeholder = nullptr;
  Strings events;
};

TEST_F(InputFieldTest, ATapFocusesTheFieldTypingEditsItAndTappingElsewhereEndsTheEdit) {
  // Leaves no "changed ignored" entry in the log compared below, which shows that typing without
  // focus is dropped rather than kept for later.
  field->ProcessTyped("ignored");  // not focused
  EXPECT_TRUE(placeholder->Enabled());
  Tap(Px(100, 200));
  EXPECT_TRUE(field->IsFocused());
  field->ProcessTyped("Hi <b>");
  field->ProcessTyped("你");
  // Removes the whole Chinese character, three bytes in UTF-8, not just its last byte.
  field->ProcessBackspace();
  EXPECT_EQ(label->Text(), "Hi <b>");
  EXPECT_EQ(label->GetLayout().PlainText(), "Hi <b>");  // shown as typed, not as markup
  EXPECT_FALSE(placeholder->Enabled());
  field->ProcessSubmit();  // single line: the edit ends, the selection stays
  EXPECT_FALSE(field->IsFocused());
  // The field is still selected after the submit, so focusing it again adds no second "select"
  // entry. The later tap on the background ends this second edit and only then deselects, hence
  // "end" twice but "deselect" once.
  field->ActivateInputField();
  EXPECT_TRUE(field->IsFocused());
  Tap(Px(20, 20));  // on the background
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(events, (Strings{"select ", "changed Hi <b>", "changed Hi <b>你", "changed Hi <b>", "end Hi <b>",
                             "end Hi <b>", "deselect Hi <b>"}));

  // A multi-line field takes line feeds on submit.
  field->SetMultiLine(true);
  field->ActivateInputField();
  field->ProcessSubmit();
  EXPECT_EQ(field->Text(), "Hi <b>\n");
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTypedAndPasswordsAreMasked) {
  // Typing is ignored without focus, so the field must be active before the cases run.
  field->ActivateInputField();
  // Name drops the leading space, the doubled space and the digit, and capitalises word starts,
  // but not the letter after an apostrophe. EmailAddress drops the second @, the second of two
  // dots in a row and the space, yet keeps the exclamation mark. Password lets everything here
  // through, as only the label is masked.
  const struct {
    InputField::ContentType type;
    const char* typed;
    const char* expected;
  } cases[] = {
      {InputField::ContentType::Standard, "any thing 1!", "any thing 1!"},
      {InputField::ContentType::Name, " jean  o'neil9 zoé", "Jean O'neil Zoé"},
      {InputField::ContentType::EmailAddress, "a@b@c..d!x y", "a@bc.d!xy"},
      {InputField::ContentType::Password, "s3cr et", "s3cr et"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied before the type changes, so that no text from the previous case is left in front of
    // what is typed.
    field->SetText("");
    field->SetContentType(c.type);
    field->ProcessTyped(c.typed);
    EXPECT_EQ(field->Text(), c.expected);
  }
  // Relies on Password being the last case: "s3cr et" has seven characters, the space included.
  // The next check shows that the mask counts characters, not bytes: two Chinese characters take
  // six bytes but give two asterisks.
  EXPECT_EQ(label->Text(), "*******");
  field->SetText("你好");
  EXPECT_EQ(label->Text(), "**");
  field->SetContentType(InputField::ContentType::Standard);  // the label follows at once
  EXPECT_EQ(label->Text(), "你好");
  // The later switches to Password and Standard have left the keyboard type alone.
  EXPECT_EQ(field->GetKeyboardType(), InputField::KeyboardType::EmailAddress);  // from the e-mail type
}

TEST_F(InputFieldTest, TheCharacterLimitCountsUtf16UnitsAndAppliesToCodeToo) {
  field->SetCharacterLimit(5);
  events.clear();
  // Four units plus two exceed the limit of 5, so the emoji is dropped whole instead of being
  // split into half a surrogate pair. One unit stays free, which is why only the "x" of "xyz" gets
  // in afterwards.
  field->SetText("abcd\xF0\x9F\x98\x80");  // an emoji is two units: it would make six
  EXPECT_EQ(field->Text(), "abcd");
  field->ActivateInputField();
  field->ProcessTyped("xyz");
  EXPECT_EQ(field->Text(), "abcdx");
  field->ProcessTyped("q");  // full
  field->SetTextWithoutNotify("quiet");
  // Neither the rejected "q" nor the silent "quiet" appears here.
  EXPECT_EQ(events, (Strings{"changed abcd", "select abcd", "changed abcdx"}));
  // Lowering the limit cuts the text already in the field.
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->Text(), "qu");
}

TEST_F(ControlsTest, SlidersClampRoundAndFollowThePointer) {
  // A track 100 units wide at the canvas centre (x from 50 to 150), with a fill and a handle.
  auto& track = MakeRect(canvas.GetTransform(), "track", {100, 20});
  track.GetGameObject().AddComponent<Engine::UI::Image>();
  auto& slider = track.GetGameObject().AddComponent<Slider>();
  auto& fill = MakeRect(track, "fill", {0, 0});
  auto& handle = MakeRect(track, "handle", {10, 20});
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  std::vector<float> values;
  slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });

  slider.SetMaxValue(10);
  slider.SetValue(4);
  slider.SetValue(4);    // unchanged: no event
  slider.SetValue(25);   // clamped
  // Setting the maximum adds no entry either, as the value stays at its start.
  EXPECT_EQ(values, (std::vector<float>{4, 10}));
  slider.SetValueWithoutNotify(5);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.5f);
  slider.SetWholeNumbers(true);
  slider.SetValue(6.4f);
  EXPECT_FLOAT_EQ(slider.Value(), 6);

  // Pressing on the track jumps there; dragging follows.
  values.clear();
  // 20 units into a track of 100 is 0.2 of the range 0 to 10, so the value is 2. The drag to x =
  // 125 gives 0.75, or 7.5 before rounding.
  Press(Px(70, 200));
  EXPECT_FLOAT_EQ(slider.Value(), 2);
  Move(Px(125, 200));
  Release(Px(125, 200));
  EXPECT_FLOAT_EQ(slider.Value(), 8);  // 7.5, rounded
  // From the right end, x = 70 is 80 units along the track, so the value is 8 and the fill runs
  // from anchor 0.2 to 1.
  slider.SetDirection(Slider::Direction::RightToLeft);
  Tap(Px(70, 200));
  EXPECT_FLOAT_EQ(slider.Value(), 8);
  EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.2f);  // filled from the right

  // Not interactable (here through a canvas group): presses change nothing.
  track.GetGameObject().AddComponent<Engine::UI::CanvasGroup>().SetInteractable(false);
  // If this tap counted, it would set 1: x = 140 is 10 units from the right end.
  Tap(Px(140, 200));
  EXPECT_FLOAT_EQ(slider.Value(), 8);
}

TEST_F(ControlsTest, TogglesInAGroupStayConsistentWhetherClickedOrSetFromCode) {
  auto& group = MakeRect(canvas.GetTransform(), "group", {200, 40}).GetGameObject().AddComponent<Engine::UI::ToggleGroup>();
  std::vector<Engine::UI::Toggle*> toggles;
  Strings changes;
  for (int i = 0; i < 3; ++i) {
    // The toggles are centred at x = 40, 100 and 160 and are 40 wide, so the taps below each hit
    // one of them.
    auto& image = ImageAt(group.GetTransform(), "toggle" + std::to_string(i), {40, 40}, {-60.0f + 60 * i, 0});
    auto& toggle = image.GetGameObject().AddComponent<Engine::UI::Toggle>();
    toggle.SetGraphic(&ImageAt(image.GetTransform(), "check", {20, 20}));
    toggle.GetGraphic()->SetRaycastTarget(false);
    toggle.SetGroup(&group);
    toggle.onValueChanged.Subscribe(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(&toggle);
  }
  Tap(Px(40, 200));  // the first
  toggles[2]->SetIsOn(true);  // from code: the first goes off
  Tap(Px(100, 200));  // the second
  // The toggle that loses its place reports "off" before the new one reports "on", whether the
  // change came from a tap or from code.
  EXPECT_EQ(changes, (Strings{"0 on", "0 off", "2 on", "2 off", "1 on"}));
  EXPECT_FALSE(toggles[0]->GetGraphic()->Enabled());
  EXPECT_TRUE(toggles[1]->GetGraphic()->Enabled());
  // The group's last toggle cannot be clicked off, unless the group allows it.
  Tap(Px(100, 200));
  EXPECT_TRUE(toggles[1]->IsOn());
  group.SetAllowSwitchOff(true);
  Tap(Px(100, 200));
  EXPECT_FALSE(group.AnyTogglesOn());
  // Set without notifying still keeps the group consistent.
  toggles[0]->SetIsOnWithoutNotify(true);
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Engine::UI::Toggle*>{toggles[2]}));
}

TEST_F(ControlsTest, ScrollbarsPageAndDragTheirHandle) {
  auto& track = ImageAt(canvas.GetTransform(), "track", {100, 20});
  auto& scrollbar = track.GetGameObject().AddComponent<Engine::UI::Scrollbar>();
  // Stretched over the whole track by its anchors, so handle anchors are fractions of 100 units.
  auto& area = MakeRect(track.GetTransform(), "area", {0, 0});
  area.SetAnchorMin({0, 0});
  area.SetAnchorMax({1, 1});
  auto& handle = MakeRect(area, "handle", {0, 0});
  scrollbar.SetHandleRect(&handle);
  scrollbar.SetSize(0.25f);
  std::vector<float> values;
  scrollbar.onValueChanged.Subscribe([&](float v) { values.push_back(v); });
  EXPECT_FLOAT_EQ(handle.AnchorMax().x, 0.25f);
  // The handle spans x 50..75 in canvas units: a press beside it pages by its size.
  Tap(Px(140, 200));
  EXPECT_FLOAT_EQ(scrollbar.Value(), 0.25f);
  // The handle can travel only the part of the track it does not fill, so its left edge is value
  // times (1 - size): 0.1875, or x = 68.75.
  EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.25f * 0.75f);
  // Dragging the handle (now 68.75..93.75) moves the value with the pointer.
  Press(Px(80, 200));
  Move(Px(95, 200));  // 15 units of the 75 the handle can travel
  Release(Px(95, 200));
  EXPECT_NEAR(scrollbar.Value(), 0.25f + 15.0f / 75, 1e-4f);
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.45 snaps to 0.5 and raises an event.
  scrollbar.SetNumberOfSteps(5);
  EXPECT_FLOAT_EQ(scrollbar.Value(), 0.5f);
  scrollbar.SetValue(7);
  EXPECT_FLOAT_EQ(scrollbar.Value(), 1);
  // One event each for the page, the drag, the snap to a step and the clamped set: 0.25, 0.45, 0.5
  // and 1.
  EXPECT_EQ(values.size(), 4u);
}

TEST_F(ControlsTest, SelectablesTintTheirTargetByStateWithoutTouchingItsColour) {
  auto& image = ImageAt(canvas.GetTransform(), "button", {50, 50});
  image.SetColor({1, 0, 0, 1});
  auto& selectable = image.GetGameObject().AddComponent<Engine::UI::Slider>();  // any selectable
  selectable.SetTargetGraphic(&image);
  // The selectable is given no colours of its own, so a default block holds the expected ones.
  const Selectable::ColorBlock colors;
  EXPECT_EQ(image.TintColor(), colors.normalColor);
  Press(Px(100, 200));
  EXPECT_EQ(selectable.CurrentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(image.TintColor(), colors.pressedColor);
  Release(Px(100, 200));
  EXPECT_EQ(selectable.CurrentSelectionState(), Selectable::SelectionState::Selected);
  EXPECT_EQ(image.TintColor(), colors.selectedColor);
  // Lands on the background, which takes the selection away and brings back the normal tint.
  Tap(Px(10, 10));
  EXPECT_EQ(image.TintColor(), colors.normalColor);
  auto& group = image.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  // The tint follows the group at once, with no frame in between.
  group.SetInteractable(false);
  EXPECT_EQ(image.TintColor(), colors.disabledColor);
  EXPECT_EQ(image.Color(), (Color{1, 0, 0, 1}));
}

}  // namespace

namespace {

// Input is queued until Frame() hands it to the selected field. Order matters: typing "ab", a
// backspace and "c" gives "ac", whereas a backspace handled after all the typing would leave "ab".
TEST_F(InputFieldTest, KeyboardInputReachesTheSelectedFieldThroughTheFrame) {
  Tap(Px(100, 200));
  ASSERT_TRUE(field->IsFocused());
  auto& input = Engine::Input::Current();
  input.Type("ab");
  input.PressBackspace();
  input.Type("c");
  EXPECT_EQ(field->Text(), "");  // nothing before the frame
  Frame();
  EXPECT_EQ(field->Text(), "ac");  // in arrival order
  input.PressSubmit();
  Frame();
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(ControlsTest, WheelStepsScrollWhatIsUnderThePointer) {
  struct Wheel : Engine::Component, Engine::UI::IScrollHandler {
    Vector2 total;
    // Adds up the deltas, so a wheel step delivered twice, or the later one outside the list,
    // would change the total.
    void OnScroll(Engine::UI::PointerEventData& data) override { total += data.scrollDelta; }
  };
  auto& image = ImageAt(canvas.GetTransform(), "list", {100, 100});
  auto& wheel = image.GetGameObject().AddComponent<Wheel>();
  Engine::Input::Current().Wheel(Px(100, 200), {0, 2});
  Frame();
  EXPECT_EQ(wheel.total, Vector2(0, 2));
  Engine::Input::Current().Wheel(Px(5, 5), {0, 1});  // outside the list
  Frame();
  EXPECT_EQ(wheel.total, Vector2(0, 2));
}

}  // namespace
