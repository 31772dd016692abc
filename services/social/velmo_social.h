#pragma once
// VelmoSocial: sharing a picture through the Android share sheet, whether the maker's sister
// applications are installed, and the store page of one of them. It talks to the maker's share
// class "com.velmo.social.Share" over the Android bridge; failures of the Java side
// (Engine::Android::JavaException) reach the caller. Main thread.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "services/social/screenshot_controller.h"

namespace Velmo::Sparvo {

class VelmoSocial {
 public:
  static constexpr int encodingQuality = 75;

  // Captures the camera's area with the overlays as <temporary cache>/filename (JPEG of
  // encodingQuality) and opens the share sheet for it.
  static void ScreenCaptureAndShare(const std::string& filename, Engine::Camera& camera, Engine::Rect area,
                                    const std::vector<OverlaysData>& overlays);
  // Opens the share sheet for a saved file (a path or a file URI).
  static void ShareLocalSavedFile(const std::string& path);

  static bool IsAndroidAppInstalled(const std::string& packageName);
  // Asks with the Android package name only.
  static bool IsAppInstalled(const std::string& iOSCustomUrlScheme, const std::string& androidPackageName);
  static bool IsBrindlInstalled();
  static bool IsOrvandelInstalled();
  static bool IsTovaquinInstalled();

  // The store's details page of "com.velmo.skelvane" (the store's address is the build
  // configuration's "StoreURL"); nothing opens, with a warning, when the build has none.
  static void OpenSkelvaneApp();
};

}  // namespace Velmo::Sparvo
