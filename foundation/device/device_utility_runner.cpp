/*
 * Tracks application focus for the network probes and starts the internet monitor. Awake registers
 * one instance, and the focus and pause callbacks write the focus state and the time it was gained
 * into the shared RunnerState. The static methods read from there, so WaitForStableFocus needs no
 * runner passed in.
 */
#include "foundation/device/device_utility_runner.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "foundation/device/device_state.h"

namespace Velmo::Utility {

bool DeviceUtilityRunner::IsInitialized() { return detail::Runner().isInitialized; }
bool DeviceUtilityRunner::HasFocus() { return detail::Runner().hasFocus; }
float DeviceUtilityRunner::FocusGainedAt() { return detail::Runner().focusGainedAt; }

void DeviceUtilityRunner::Awake() {
  auto& state = detail::Runner();
  // A duplicate leaves before StartMonitoring, so it starts no second monitor.
  if (state.instance && state.instance.Get() != this) {
    Engine::Destroy(GetGameObject());
    return;
  }
  state.instance = this;
  Engine::DontDestroyOnLoad(GetGameObject());
  state.hasFocus = Engine::Application::Current().IsFocused();
  if (state.hasFocus) state.focusGainedAt = static_cast<float>(Engine::Time::RealtimeSinceStartup());
  state.isInitialized = true;
  DeviceUtility::StartMonitoring();
}

void DeviceUtilityRunner::OnDestroy() {
  auto& state = detail::Runner();
  // A duplicate being destroyed must not clear the registration of the first.
  if (state.instance.Get() == this) state.instance.Reset();
}

void DeviceUtilityRunner::OnApplicationFocus(bool focused) {
  auto& state = detail::Runner();
  state.hasFocus = focused;
  if (focused) state.focusGainedAt = static_cast<float>(Engine::Time::RealtimeSinceStartup());
}

void DeviceUtilityRunner::OnApplicationPause(bool paused) {
  auto& state = detail::Runner();
  state.hasFocus = !paused;
  if (!paused) state.focusGainedAt = static_cast<float>(Engine::Time::RealtimeSinceStartup());
}

Engine::Routine DeviceUtilityRunner::WaitForStableFocus(float extraStableSeconds) {
  while (!HasFocus()) co_await Engine::NextFrame();
  const DeviceUtilityRunner* runner = detail::Runner().instance.Get();
  const float need = std::max((runner ? runner->stableFocusSeconds : 1.0f) + extraStableSeconds, 0.0f);
  // The gain time is read again each frame, so regaining focus restarts the wait: with 1 second
  // needed, focus gained at 20.0 and again at 20.6 ends it at 21.6 instead of 21.0.
  while (static_cast<float>(Engine::Time::RealtimeSinceStartup()) - FocusGainedAt() < need)
    co_await Engine::NextFrame();
}

}  // namespace Velmo::Utility
