#pragma once
// Engine::ScreenRotation: which orientations the screen may turn to by itself, and the
// orientation mode: automatic rotation (the screen follows the device within the allowed
// orientations) or one fixed orientation, to which the screen turns at once when it is not
// already there. Both belong to the running application; a desktop window keeps its shape
// until something turns the device (Device::Rotate). Main thread.
#include "engine/platform/device_profile.h"

namespace Engine {

struct AutoRotationPermissions {
  bool portrait = true;
  bool portraitUpsideDown = true;
  bool landscapeLeft = true;
  bool landscapeRight = true;
  bool operator==(const AutoRotationPermissions&) const = default;
};

enum class OrientationMode { AutoRotation = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class ScreenRotation {
 public:
  static AutoRotationPermissions Permissions();
  static void SetPermissions(AutoRotationPermissions permissions);
  static OrientationMode Mode();
  // A fixed mode turns the screen to that orientation when it is another one.
  static void SetMode(OrientationMode mode);
  // Whether the device may turn the screen to this orientation now.
  static bool MayTurnTo(ScreenOrientation orientation);
};

}  // namespace Engine
