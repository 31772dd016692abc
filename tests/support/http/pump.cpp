/*
 * Each round tests the condition, sleeps 5 ms of real time, then runs a frame; the last frame gets
 * its own test.
 */
#include "tests/support/http/pump.h"

#include <chrono>
#include <thread>

namespace Testing {

bool PumpUntil(Engine::Application& app, const std::function<bool()>& condition, int maxFrames, double frameSeconds) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    app.Frame(frameSeconds);
  }
  return condition();
}

}  // namespace Testing
