#pragma once
// Shared fixture of the tween tests: the application with its fake clock and a call log.
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/tween/tweening.h"
#include "tests/support/engine_test.h"

namespace TweenTesting {

class TweenTest : public Testing::EngineTest {
 protected:
  // One frame of the player loop (the tweens step in its Update stage).
  void Step(double seconds = 0.25) { Frame(seconds); }
  // A callback that records its name.
  std::function<void()> Note(std::string name) {
    return [this, name = std::move(name)] { calls.push_back(name); };
  }
  std::vector<std::string> calls;
};

using Strings = std::vector<std::string>;

}  // namespace TweenTesting
