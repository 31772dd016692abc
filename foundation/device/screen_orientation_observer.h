#pragma once
// ScreenOrientationObserver: watches the orientation every frame and reports a change once the
// screen size agrees with it (the engine reports a new orientation before the new size).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "foundation/device/device_utility.h"

namespace Velmo::Utility {

class ScreenOrientationObserver : public Engine::Component {
 public:
  static constexpr int kExecutionOrder = -99;

  // The last observer that woke.
  static ScreenOrientationObserver* Instance();

  // Raised once per settled change, after the cameras' orthographic size was updated.
  Engine::Event<DeviceUtility::DeviceOrientation> OnOrientationDidChanged;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  DeviceUtility::DeviceOrientation orientation_ = DeviceUtility::DeviceOrientation::PORTRAIT;
  bool orientationAndSizeAreIncoherent_ = false;
};

}  // namespace Velmo::Utility
