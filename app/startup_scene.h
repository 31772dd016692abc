#pragma once
// The scene the game starts in: the main camera, the object "Main" with the start-up component,
// the notifications manager and the service
// components it drives (disk cache, image provider, SparvoDB, theme events, UI theme manager,
// customisation ids, remote configuration, the own event backend's client, play time, asset
// bundles, audio, the device-utility runner, the orientation observer, VelmoNetwork), each
// registering its instance as it is created; and the loading screen, which start-up drives
// through the screens given to Main.
#include <memory>

#include "shell/startup/main.h"
#include "shell/startup/startup_screens.h"

namespace Velmo::Sparvo {

// Makes the scene in the running application; the sequence starts at the next frame. Without
// screens, the game's: the loading screen (from its template) and the root controller's steps.
Main& MakeStartupScene(std::shared_ptr<StartupScreens> screens = nullptr);

// Makes the scene on the first frame, once the runner has applied the device profile (the
// start-up component reads the device as it wakes).
void MakeStartupSceneOnFirstFrame();

}  // namespace Velmo::Sparvo
