/*
 * Moves a form's container up while a text box is being edited and back when the edit ends, in two
 * independent ways. KeyboardScroller runs routines that measure the keyboard and set the local y
 * frame by frame; KeyboardScrolling works out one distance and leaves the move to a tween. Both
 * are driven by the onSelect and onEndEdit events of the registered boxes. Both remember the box
 * that opened the keyboard last, so that the end of another box's edit doesn't send the container
 * back.
 */
#include "ui_components/forms/keyboard_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/platform/android.h"
#include "engine/platform/device.h"
#include "engine/platform/soft_keyboard.h"
#include "engine/ui/canvas.h"
#include "foundation/device/device_utility.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Components {
namespace {

using Utility::DeviceUtility;

// Runs from 0 to 1 with a slow start and end: for a duration of 0.2, t = 0.05 gives about 0.15, t
// = 0.1 gives 0.5 and t = 0.2 gives 1. The duration must not be 0; the callers ensure this by
// looping only while t < speed.
float EaseInOutSine(float t, float duration) {
  return std::clamp((1 - std::cos(3.14159265f * t / duration)) / 2, 0.0f, 1.0f);
}

}  // namespace

void KeyboardScroller::AddInputField(VelmoTextBox& input, Engine::GameObject* target, float topMargin) {
  Engine::Ref<VelmoTextBox> box(&input);
  Engine::Ref<Engine::GameObject> kept(target ? target : &input.GetGameObject());
  input.Input().onSelect.Subscribe([this, box, kept, topMargin](const std::string&) {
    // Stops a move still under way, as two routines would both write the local y. The new one
    // starts from wherever the container stands.
    StopAllRoutines();
    StartRoutine(ScrollKeyboardOn(box, kept, topMargin));
  });
  input.Input().onEndEdit.Subscribe([this, box](const std::string&) {
    StopAllRoutines();
    StartRoutine(ScrollKeyboardOff(box));
  });
}

// Divides pixels by the scale factor to match ScreenBottom: a 2400 px screen with 1500 px visible
// and a factor of 3 gives 300. Throws when there is no current activity.
int KeyboardScroller::GetKeyboardHeight() {
  using Engine::Android::JavaRef;
  JavaRef activity = Engine::Android::CurrentActivity();
  if (!activity) throw Engine::Android::JavaException("java.lang.NullPointerException: currentActivity");
  JavaRef view = activity->Call<JavaRef>("getWindow")->Call<JavaRef>("getDecorView")->Call<JavaRef>("getRootView");
  JavaRef rect = Engine::Android::NewObject("android.graphics.Rect");
  view->Call("getWindowVisibleDisplayFrame", rect);
  const int visible = rect->Call<int>("height");
  return static_cast<int>((Engine::Device::Current().ScreenHeight() - visible) / DeviceUtility::ScaleFactor());
}

float KeyboardScroller::LocalY() const { return GetTransform().LocalPosition().y; }

void KeyboardScroller::SetLocalY(float y) {
  Engine::Vector3 p = GetTransform().LocalPosition();
  p.y = y;
  GetTransform().SetLocalPosition(p);
}

// Uses the first world corner as the bottom for a RectTransform, and the object's position
// otherwise. A parent canvas converts the point to screen space; without one the world position is
// taken as it is.
float KeyboardScroller::ScreenBottom(Engine::GameObject& target) {
  Engine::Vector3 bottom = target.GetTransform().Position();
  if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&target.GetTransform())) {
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    bottom = corners[0];
  }
  if (auto* canvas = target.GetComponentInParent<Engine::UI::Canvas>())
    bottom = canvas->WorldToScreenMatrix().MultiplyPoint(bottom);
  return bottom.y / DeviceUtility::ScaleFactor();
}

Engine::Routine KeyboardScroller::ScrollKeyboardOn(Engine::Ref<VelmoTextBox> input, Engine::Ref<Engine::GameObject> target,
                                                   float topMargin) {
  isKeyboardOpenedOnce = true;
  lastOpener = input;
  int h = 0;
  // Waits for both a visible keyboard and a height above 0, since either can come first. Where no
  // soft keyboard is supported the loop is skipped, so no Android call is made.
  while (Engine::SoftKeyboard::IsSupported() && (!Engine::SoftKeyboard::Visible() || h <= 0)) {
    h = GetKeyboardHeight();
    co_await Engine::NextFrame();
  }
  // Checked again after the wait because the target may have been destroyed in the meantime. The
  // container then goes straight to rest.
  if (!Engine::SoftKeyboard::IsSupported() || !Engine::SoftKeyboard::Visible() || !target) {
    SetLocalY(0);
    co_return;
  }
  // The target's bottom with the container at rest, from the screen's bottom.
  const float restingBottom = ScreenBottom(*target) - LocalY();
  // The resting bottom above is measured once, so the loop can move the container without changing
  // its own goal.
  float start = LocalY();
  float displacement = 0;
  float t = 0;
  while (t < speed) {
    const int previous = h;
    h = GetKeyboardHeight();
    // Restarting the clock and the start point together avoids a jump: the ease begins again at 0
    // from the present y.
    if (h != previous) {
      t = 0;
      start = LocalY();
    }
    // With a margin of 20, a keyboard of 300 and a resting bottom of 100, the container goes up
    // 220. A resting bottom of 400 gives -80, which becomes 0, so the container isn't pulled down.
    displacement = std::max(0.0f, topMargin + static_cast<float>(h) - restingBottom);
    SetLocalY(start + (displacement - start) * EaseInOutSine(t, speed));
    co_await Engine::NextFrame();
    t += Engine::Time::DeltaTime();
  }
  // The last step in the loop falls short of the full time, so the end value is set exactly here.
  SetLocalY(displacement);
}

Engine::Routine KeyboardScroller::ScrollKeyboardOff(Engine::Ref<VelmoTextBox> input) {
  // Another box may have become the opener since; the container's place then belongs to that box.
  if (input.Get() != lastOpener.Get()) co_return;
  lastOpener = {};
  const float start = LocalY();
  float t = 0;
  while (t < speed) {
    SetLocalY(start * (1 - EaseInOutSine(t, speed)));
    co_await Engine::NextFrame();
    t += Engine::Time::DeltaTime();
  }
  SetLocalY(0);
}

void KeyboardScrolling::AddInputField(VelmoTextBox& input) {
  Engine::Ref<VelmoTextBox> box(&input);
  input.Input().onSelect.Subscribe([this, box](const std::string&) {
    if (box) ScrollKeyboardOn(*box);
  });
  input.Input().onEndEdit.Subscribe([this, box](const std::string&) {
    if (box) ScrollKeyboardOff(*box);
  });
}

void KeyboardScrolling::ScrollKeyboardOn(VelmoTextBox& input) {
  // Set before the early return below, so the end of this edit brings the container back even if
  // this call doesn't move it.
  lastOpener = Engine::Ref<VelmoTextBox>(&input);
  // Half the screen's height less half of it: the limit is the container's resting line.
  constexpr float limit = 0;
  const float inputBottom =
      input.GetTransform().Position().y - input.RectFrame().GetRect().height - GetTransform().Position().y;
  // Subtracting the container's own position makes the distance independent of how far it has
  // already moved. An input bottom of -120 leads to a local y of 120; at 0 or above nothing moves.
  if (inputBottom >= limit) return;
  // A return move still running would pull the same y towards 0.
  Engine::Tweening::Kill("ScrollKeyboardOff");
  MoveTo(input, limit - inputBottom, "ScrollKeyboardOn");
}

void KeyboardScrolling::ScrollKeyboardOff(VelmoTextBox& input) {
  if (&input != lastOpener.Get()) return;
  MoveTo(input, 0, "ScrollKeyboardOff");
}

// The id lets a later call kill this move by name, and the link ties the tween's life to the
// input's object.
void KeyboardScrolling::MoveTo(VelmoTextBox& input, float y, const char* id) {
  Engine::Tweening::NewSequence()
      .Append(Engine::DOLocalMoveY(GetTransform(), y, speed).SetEase(Engine::Ease::InOutSine))
      .SetId(id)
      .SetLink(input.GetGameObject());
}

}  // namespace Velmo::Components
