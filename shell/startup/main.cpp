#include "shell/startup/main.h"

#include "engine/platform/screen_rotation.h"

namespace Velmo::Sparvo {

void Main::AllowRotationIf(bool allow, bool forcePortrait) {
  Engine::ScreenRotation::SetPermissions({allow, allow, allow, allow});
  if (allow)
    Engine::ScreenRotation::SetMode(Engine::OrientationMode::AutoRotation);
  else if (forcePortrait)
    Engine::ScreenRotation::SetMode(Engine::OrientationMode::Portrait);
  // Otherwise the mode stays: with every permission off, an automatic screen stays where it is.
}

void Main::Awake() { instance_ = this; }

void Main::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

}  // namespace Velmo::Sparvo
