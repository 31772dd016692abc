/*
 * Keeps the orientation mode and the four permissions in a service of the current application;
 * setting permissions only stores them, while setting a fixed mode also rotates the device.
 */
#include "engine/platform/screen_rotation.h"

#include "engine/core/application.h"
#include "engine/platform/device.h"

namespace Engine {

namespace {

struct RotationState final : Service {
  AutoRotationPermissions permissions;
  OrientationMode mode = OrientationMode::AutoRotation;
};

RotationState& State() { return Application::Current().GetService<RotationState>(); }

}  // namespace

AutoRotationPermissions ScreenRotation::Permissions() { return State().permissions; }
void ScreenRotation::SetPermissions(AutoRotationPermissions permissions) { State().permissions = permissions; }
OrientationMode ScreenRotation::Mode() { return State().mode; }

void ScreenRotation::SetMode(OrientationMode mode) {
  // Stored before rotating, so MayTurnTo already answers for the new mode during the turn.
  State().mode = mode;
  // Going back to automatic leaves the screen as it is, even in an orientation the permissions
  // exclude.
  if (mode == OrientationMode::AutoRotation) return;
  const auto fixed = static_cast<ScreenOrientation>(static_cast<int>(mode));
  if (Device::Current().Orientation() != fixed) Device::Current().Rotate(fixed);
}

bool ScreenRotation::MayTurnTo(ScreenOrientation orientation) {
  const RotationState& state = State();
  // A fixed mode overrides the permissions: with LandscapeLeft set, Portrait is refused even when
  // its flag is true.
  if (state.mode != OrientationMode::AutoRotation) return static_cast<int>(state.mode) == static_cast<int>(orientation);
  switch (orientation) {
    case ScreenOrientation::Portrait: return state.permissions.portrait;
    case ScreenOrientation::PortraitUpsideDown: return state.permissions.portraitUpsideDown;
    case ScreenOrientation::LandscapeLeft: return state.permissions.landscapeLeft;
    case ScreenOrientation::LandscapeRight: return state.permissions.landscapeRight;
  }
  return false;
}

}  // namespace Engine
