/*
 * Passes pictures and package names to a Java share object over the Android bridge, and builds a
 * store link. A capture runs straight into sharing: the path the screenshot controller returns is
 * the one ShareLocalSavedFile hands on. The install checks all go through one shared state object,
 * while each share creates its own Java object and asks for the activity again.
 */
#include "services/social/velmo_social.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/android.h"
#include "engine/platform/share.h"
#include "engine/platform/url_opener.h"
#include "foundation/config/build_config.h"

namespace Velmo::Sparvo {
namespace {

// What the class sets up when first used in a run: the share object of the install checks and
// the activity they pass.
struct SocialState final : Engine::Service {
  // Both members are filled once, when the state is created, so every install check of the run
  // passes the activity that was current at that moment.
  Engine::Android::JavaRef shareClass = Engine::Android::NewObject(Engine::Share::BridgeClassName());
  Engine::Android::JavaRef ActivityContext = Engine::Android::CurrentActivity();
};

SocialState& State() { return Engine::Application::Current().GetService<SocialState>(); }

}  // namespace

void VelmoSocial::ScreenCaptureAndShare(const std::string& filename, Engine::Camera& camera, Engine::Rect area,
                                        const std::vector<OverlaysData>& overlays) {
  ShareLocalSavedFile(ScreenshotController::CaptureJPGAndSaveToDisk(filename, camera, area, encodingQuality, overlays));
}

void VelmoSocial::ShareLocalSavedFile(const std::string& path) {
  const Engine::Android::JavaRef activity = Engine::Android::CurrentActivity();
  const Engine::Android::JavaRef shareMedia = Engine::Android::NewObject(Engine::Share::BridgeClassName());
  Engine::Debug::Log("[ShareMedia]URL:" + path + " - shareMedia obj:" + shareMedia->ClassName());
  shareMedia->Call("shareLocalSavedFile", activity, path);
}

bool VelmoSocial::IsAndroidAppInstalled(const std::string& packageName) {
  auto& state = State();
  return state.shareClass->Call<bool>("checkIfAppInstalled", state.ActivityContext, packageName);
}

bool VelmoSocial::IsAppInstalled(const std::string&, const std::string& androidPackageName) {
  return IsAndroidAppInstalled(androidPackageName);
}

// The package asked for is the one whose store page OpenSkelvaneApp opens.
bool VelmoSocial::IsBrindlInstalled() { return IsAndroidAppInstalled("com.velmo.skelvane"); }
bool VelmoSocial::IsOrvandelInstalled() { return IsAndroidAppInstalled("com.velmo.orvandel"); }
bool VelmoSocial::IsTovaquinInstalled() { return IsAndroidAppInstalled("com.velmo.tovaquin"); }

void VelmoSocial::OpenSkelvaneApp() {
  const std::string store = BuildConfig::StoreURL();
  // Without this test the opener would be given a bare "?id=com.velmo.skelvane", which has no
  // address to open.
  if (store.empty()) {
    Engine::Debug::LogWarning("[VelmoSocial] The build configuration names no store: the store page is not opened.");
    return;
  }
  // The id is appended as the first query parameter, so the configured store address must not
  // carry a query of its own.
  Engine::UrlOpener::Open(store + "?id=com.velmo.skelvane");
}

}  // namespace Velmo::Sparvo
