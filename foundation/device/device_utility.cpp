/*
 * Answers questions about the device and runs the loop that tests internet access. The static
 * methods keep nothing themselves: device facts, pause flag, last haptic frame and last probe
 * result sit in a DeviceState service, and the runner's focus and initialization flags in a
 * RunnerState service, both fetched from the current application. A waking DeviceUtilityRunner
 * calls StartMonitoring, whose routine waits for stable focus, probes, stores the result through
 * SetInternetAccess and sleeps. InternetAccess only reads that stored result.
 */
#include "foundation/device/device_utility.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/net/reachability.h"
#include "engine/net/web_request.h"
#include "engine/platform/device.h"
#include "foundation/config/build_config.h"
#include "foundation/device/android_engine_bridge.h"
#include "foundation/device/device_state.h"

namespace Velmo::Utility {
namespace detail {

// Asks the bridge here and keeps the answers, so ScaleFactor, IsTablet and DeviceType read plain
// fields later. isTablet must be filled before deviceType is derived from it.
DeviceState::DeviceState() {
  scaleFactor = AndroidEngineBridge::Call<float>("scaleFactor");
  isTablet = AndroidEngineBridge::Call<bool>("isTablet");
  deviceType = isTablet ? DeviceUtility::Device::PAD : DeviceUtility::Device::PHONE;
}

DeviceState& Device() { return Engine::Application::Current().GetService<DeviceState>(); }
RunnerState& Runner() { return Engine::Application::Current().GetService<RunnerState>(); }

}  // namespace detail

namespace {

constexpr double kWaitInternet = 10;    // real seconds between probes while the internet answers
constexpr double kWaitNoInternet = 5;   // ... while it does not
constexpr int kProbeTimeoutSeconds = 3;

// Rounds up so that a partial unit still counts: 1080 pixels at scale factor 2.75 give 392.7 and
// so 393.
int ScaledUp(int pixels) {
  return static_cast<int>(std::ceil(static_cast<float>(pixels) / DeviceUtility::ScaleFactor()));
}

int AndroidHapticConstant(DeviceUtility::HapticBehavior behavior) {
  // Switches on the number because 4 and 5 have no named HapticBehavior. Success, which is 6,
  // gives 16, while Down, which is 0, falls to the default.
  switch (static_cast<int>(behavior)) {
    case 1: return 8;    // virtual key release
    case 2: return 6;    // context click
    case 3: return 4;    // clock tick
    case 4:
    case 5: return 1;    // virtual key
    case 6: return 16;   // confirm
    case 7: return 17;   // reject
    default: return 1;   // Down and anything else: virtual key
  }
}

// Aborts a probe whose routine is stopped before the probe ended.
struct AbortOnExit {
  std::shared_ptr<Engine::Net::WebRequest> request;
  ~AbortOnExit() {
    if (request && !request->IsDone()) request->Abort();
  }
};

}  // namespace

bool DeviceUtility::IsHapticEnabled() { return detail::Device().isHapticEnabled; }
void DeviceUtility::SetIsHapticEnabled(bool enabled) { detail::Device().isHapticEnabled = enabled; }
long long DeviceUtility::LastAndroidHapticFrame() { return detail::Device().lastAndroidHapticFrame; }

float DeviceUtility::ScaleFactor() { return detail::Device().scaleFactor; }
bool DeviceUtility::IsTablet() { return detail::Device().isTablet; }
DeviceUtility::Device DeviceUtility::DeviceType() { return detail::Device().deviceType; }

DeviceUtility::DeviceOrientation DeviceUtility::Orientation() {
  return Engine::IsPortrait(Engine::Screen::Orientation()) ? DeviceOrientation::PORTRAIT : DeviceOrientation::LANDSCAPE;
}

DeviceUtility::Inset DeviceUtility::SafeAreaInset() {
  const float scale = ScaleFactor();
  const Engine::Rect safe = Engine::Screen::SafeArea();
  const auto width = static_cast<float>(Engine::Screen::Width());
  const auto height = static_cast<float>(Engine::Screen::Height());
  // The safe area is measured from the bottom left, so y is the bottom margin and the top is what
  // remains: height 2400, y 60 and safe height 2240 at scale 2 give top 50 and bottom 30.
  return {(height - safe.y - safe.height) / scale, safe.y / scale, safe.x / scale,
          (width - safe.x - safe.width) / scale};
}

Engine::Rect DeviceUtility::SafeAreaRect() {
  const float scale = ScaleFactor();
  const Engine::Rect safe = Engine::Screen::SafeArea();
  return {safe.x / scale, safe.y / scale, safe.width / scale, safe.height / scale};
}

int DeviceUtility::Width() { return ScaledUp(Engine::Screen::Width()); }
int DeviceUtility::Height() { return ScaledUp(Engine::Screen::Height()); }

std::string DeviceUtility::BuildNumber() { return AndroidEngineBridge::Call<std::string>("versionCode"); }

std::string DeviceUtility::AppVersion() {
  return Engine::Device::Current().App().version + " (" + BuildNumber() + ")";
}

std::string DeviceUtility::GetCurrentLanguageCode(const std::string& supportedSingleString) {
  return AndroidEngineBridge::Call<std::string>("getCurrentLanguageCode", {supportedSingleString});
}

void DeviceUtility::PlayHapticFeedback(HapticBehavior behavior) {
  auto& state = detail::Device();
  if (!state.isHapticEnabled) return;
  const long long frame = Engine::Time::FrameCount();
  // The first call in a frame wins: a Failure asked for after a Tick in the same frame is dropped.
  // Calls made while disabled do not use up the frame.
  if (frame == state.lastAndroidHapticFrame) return;
  state.lastAndroidHapticFrame = frame;
  AndroidEngineBridge::HapticFeedback(AndroidHapticConstant(behavior));
}

bool DeviceUtility::InternetAccess() {
  if (!detail::Runner().isInitialized)
    throw std::logic_error(
        "DeviceUtility.InternetAccess error: DeviceUtilityRunner has not been initialized. Please ensure a "
        "SceneObject in your scene has the DeviceUtilityRunner component attached.");
  return detail::Device().internetAccess;
}

Engine::Event<bool>& DeviceUtility::InternetAccessSet() { return detail::Device().internetAccessSet; }

void DeviceUtility::SetInternetAccess(bool value) {
  auto& state = detail::Device();
  // Only a change is logged, while the event goes out for each result. The value is stored before
  // the event so that a listener reading InternetAccess gets the new one.
  if (value != state.internetAccess) Engine::Debug::Log(std::string("[DeviceUtility] internet access ") + (value ? "on" : "off"));
  state.internetAccess = value;
  state.internetAccessSet.Invoke(value);
}

bool DeviceUtility::IsGamePaused() { return detail::Device().isPaused; }

void DeviceUtility::PauseGame() {
  auto& state = detail::Device();
  if (state.isPaused) return;
  Engine::Time::SetTimeScale(0);
  // Set before the event, so a listener that calls PauseGame again returns at the check above and
  // one that calls ResumeGame takes effect.
  state.isPaused = true;
  state.onGamePaused.Invoke(true);
}

void DeviceUtility::ResumeGame() {
  auto& state = detail::Device();
  if (!state.isPaused) return;
  // Goes to 1 whatever the scale was before the pause.
  Engine::Time::SetTimeScale(1);
  state.isPaused = false;
  state.onGamePaused.Invoke(false);
}

Engine::Event<bool>& DeviceUtility::OnGamePaused() { return detail::Device().onGamePaused; }

std::string DeviceUtility::ConnectivityProbeURL() {
  auto& state = detail::Device();
  if (!state.probeURL) state.probeURL = Velmo::Sparvo::BuildConfig::ProbeBaseURL() + "/ping.txt";
  return *state.probeURL;
}

void DeviceUtility::SetConnectivityProbeURL(std::string url) { detail::Device().probeURL = std::move(url); }

void DeviceUtility::StartMonitoring() {
  auto* runner = Engine::Application::Current().GetScene().FindObjectOfType<DeviceUtilityRunner>();
  if (runner) runner->StartRoutine(InternetMonitorRoutine());
}

Engine::Routine DeviceUtility::InternetMonitorRoutine() {
  for (;;) {
    co_await DeviceUtilityRunner::WaitForStableFocus(0);
    // The first round probes whatever the reachability says; later rounds skip the request and
    // store false when no network is reachable.
    if (detail::Device().firstProbeDone &&
        Engine::Net::InternetReachability() == Engine::Net::NetworkReachability::NotReachable) {
      SetInternetAccess(false);
    } else {
      co_await CheckInternetRoutineChina();
      detail::Device().firstProbeDone = true;
    }
    // Counts real time, so the loop goes on while PauseGame holds the time scale at 0.
    co_await Engine::WaitForSecondsRealtime(detail::Device().internetAccess ? kWaitInternet : kWaitNoInternet);
  }
}

Engine::Routine DeviceUtility::CheckInternetRoutineChina() {
  auto request = Engine::Net::WebRequest::Create(ConnectivityProbeURL(), "HEAD");
  // Lives in the coroutine frame, so destroying the routine while it waits for the next frame
  // aborts the request.
  AbortOnExit release{request};
  request->SetTimeout(kProbeTimeoutSeconds);
  request->Send();
  for (;;) {
    // Tested before focus, so a request that has ended still counts when focus was lost in the
    // same frame. Anything but Success stores false.
    if (request->IsDone()) {
      SetInternetAccess(request->Result() == Engine::Net::RequestResult::Success);
      co_return;
    }
    if (!DeviceUtilityRunner::HasFocus()) {
      request->Abort();  // the previous result stands
      co_return;
    }
    co_await Engine::NextFrame();
  }
}

}  // namespace Velmo::Utility
