#pragma once
// DeviceUtilityRunner: the scene component that tracks application focus and runs the
// internet monitor. One per run: a second one destroys its own scene object when it wakes.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Velmo::Utility {

class DeviceUtilityRunner : public Engine::Component {
 public:
  // Extra buffer after regaining focus before running network probes.
  float stableFocusSeconds = 1;

  static bool IsInitialized();
  static bool HasFocus();
  // Real time since start-up, in seconds, at which focus was last gained.
  static float FocusGainedAt();

  // Ends once focus has been held for the registered runner's stableFocusSeconds (1 without
  // a runner) plus the extra seconds, in real time.
  static Engine::Routine WaitForStableFocus(float extraStableSeconds);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace Velmo::Utility
