#pragma once
// Shared set-up of the button tests: the UI test screen (200 x 400 canvas units at scale 2)
// with a root canvas, a record of a button's six events, and the press animation's ease.
#include <string>
#include <vector>

#include "tests/engine/ui/ui_test.h"
#include "ui/buttons/better_button.h"

namespace ButtonTesting {

// The standard out-back curve, written out so that the tests do not lean on the tween library.
inline float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  return 1 + c3 * (t - 1) * (t - 1) * (t - 1) + c1 * (t - 1) * (t - 1);
}

class ButtonTest : public Testing::UITest {
 protected:
  // Records the button's events by name, in order.
  void Record(Velmo::UI::BetterButton& button) {
    button.OnDown += [this] { events.push_back("Down"); };
    button.OnUp += [this] { events.push_back("Up"); };
    button.OnClick += [this] { events.push_back("Click"); };
    button.OnClickCancel += [this] { events.push_back("Cancel"); };
    button.OnEnter += [this] { events.push_back("Enter"); };
    button.OnExit += [this] { events.push_back("Exit"); };
  }

  Engine::UI::Canvas& canvas = RootCanvas();
  // The canvas centre, in screen pixels.
  const Engine::Vector2 centre = Px(100, 200);
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace ButtonTesting
