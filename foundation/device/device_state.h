#pragma once
// The per-run state behind DeviceUtility and DeviceUtilityRunner (one per application).
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/device/device_utility.h"
#include "foundation/device/device_utility_runner.h"

namespace Velmo::Utility::detail {

struct DeviceState final : Engine::Service {
  // The facts of the device class, read when the state is made (the first use).
  DeviceState();

  bool isHapticEnabled = true;
  long long lastAndroidHapticFrame = 0;
  bool internetAccess = false;
  float scaleFactor = 1;
  bool isTablet = false;
  DeviceUtility::Device deviceType = DeviceUtility::Device::PHONE;
  bool firstProbeDone = false;
  bool isPaused = false;
  Engine::Event<bool> internetAccessSet;
  Engine::Event<bool> onGamePaused;
  std::optional<std::string> probeURL;
};

// Runner state: kept apart so that reading it never asks the device class.
struct RunnerState final : Engine::Service {
  bool isInitialized = false;
  bool hasFocus = false;
  float focusGainedAt = 0;
  Engine::Ref<DeviceUtilityRunner> instance;
};

DeviceState& Device();
RunnerState& Runner();

}  // namespace Velmo::Utility::detail
