/*
 * Starts the application and handles its top-level events. Awake sets up logging, frame rate,
 * layout configuration and rotation; Start then launches RunStartup, which shows progress and runs
 * InitAll. InitAll awaits some steps one by one and a group of others together, and sets
 * isInitialized_ only at its very end. An exception on the way leads to a message whose button
 * runs the whole sequence again. Update passes the back key to listeners and quits when none
 * handles it.
 */
#include "shell/startup/main.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "browsing/launcher/launcher_messages.h"
#include "data/migrations/migrations.h"
#include "data/progression/user_progression_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/screen_rotation.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/device/internet_unavailable_exception.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/logging/log_tools.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gems/themes/theme_events.h"
#include "services/accounts/velmo_connect.h"
#include "shell/startup/startup_screens.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {

namespace {

using Loc::LocalizationManager;

// Turns a task with a bool result into one without, so that it fits the list given to WhenAll. The
// result is dropped, but an exception still passes through.
Engine::Task<void> Discard(Engine::Task<bool> task) { co_await task; }

// An exception_ptr can't be inspected directly, so the error is rethrown and caught by type. The
// pointer must not be null.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown error";
  }
}

bool IsNoInternet(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Utility::InternetUnavailableException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

Main::~Main() = default;

// Awake allows all four orientations on tablets and forces portrait on other devices.
void Main::AllowRotationIf(bool allow, bool forcePortrait) {
  Engine::ScreenRotation::SetPermissions({allow, allow, allow, allow});
  if (allow)
    Engine::ScreenRotation::SetMode(Engine::OrientationMode::AutoRotation);
  else if (forcePortrait)
    Engine::ScreenRotation::SetMode(Engine::OrientationMode::Portrait);
  // Otherwise the mode stays: with every permission off, an automatic screen stays where it is.
}

// A rate of 59.94 gives 60, where a plain cast would give 59.
int Main::TargetFrameRateFor(double refreshRateHz) {
  // nearbyint rounds in the default mode, to nearest with ties to even.
  return static_cast<int>(std::nearbyint(refreshRateHz));
}

void Main::Awake() {
  instance_ = this;
  Utility::Logging::LogTools::Init();
  Engine::Time::SetTargetFrameRate(TargetFrameRateFor(Engine::Device::Current().RefreshRate().Value()));
  Facade::configIndex().Init(Utility::DeviceUtility::DeviceType(), Utility::DeviceUtility::Orientation());
  const bool isTablet = Utility::DeviceUtility::IsTablet();
  AllowRotationIf(isTablet, !isTablet);
  // The engine's back key never leaves the application by itself: Update decides.
}

void Main::Start() { Engine::Forget(RunStartup()); }

void Main::OnDestroy() {
  // Clears the pointer only if it still refers to this object, so a newer Main that has replaced
  // it stays registered.
  if (instance_.Get() == this) instance_ = nullptr;
}

void Main::Update() {
  if (!Engine::Input::GetBackKeyDown()) return;
  const AndroidBackButtonPressedMessage message;
  UI::MessageBus::Send(message);
  // The answer is read as soon as Send returns, so a listener must mark the message handled during
  // the call.
  if (!message.Handled()) Engine::Application::Current().Quit();
}

Engine::Task<void> Main::RunStartup(bool forceCrash) {
  Engine::Ref<Main> self(this);
  if (screens_) screens_->SetProgression(0);
  co_await Engine::Yield();
  if (!self) co_return;
  std::exception_ptr failure;
  try {
    co_await InitAll(forceCrash);
  } catch (...) {
    // Kept so that it can be handled after the catch block; Main may be gone by then, hence the
    // test of self below.
    failure = std::current_exception();
  }
  if (failure && self) HandleStartupFailure(failure);
}

void Main::HandleStartupFailure(const std::exception_ptr& error) {
  const bool noInternet = IsNoInternet(error);
  if (noInternet)
    _debugNoInternetFirstLaunch = false;
  else
    Engine::Debug::LogError("Init failed: " + Describe(error));
  // Without a loading screen there is no message, and so no button to try again.
  if (!screens_) return;
  // Either message's button hides it, then runs the whole sequence again.
  Engine::Ref<Main> self(this);
  screens_->ShowMessage(LocalizationManager::Localize(noInternet ? "nointernet" : "startup.error.title"),
                        LocalizationManager::Localize(noInternet ? "internet.required.retry" : "startup.error.text"),
                        LocalizationManager::Localize("button.tryagain"), [self] {
                          if (self) Engine::Forget(self->RunStartup());
                        });
}

Engine::Task<void> Main::InitAll(bool forceCrash) {
  if (forceCrash) throw Utility::InternetUnavailableException();
  if (!screens_) throw std::logic_error("[Main] no loading screen to drive");
  StartupScreens& screens = *screens_;

  // A retry runs this again, so each attempt gets a new progress model.
  screens.NewProgressModel();
  screens.AddPart("Bundles", 5);
  screens.AddPart("AWS", 1);
  screens.AddPart("Mediation", 1);
  screens.AddPart("API_1", 1);
  screens.AddPart("API_2", 1);

  Migrations::RunIOSToEngine();
  co_await InitFonts();
  co_await InitAws();
  co_await InitAdMediation();

  screens.AddSubPart("API_1", "_", 1);
  _gemsAssetBundleInitTask = InitGemsAssetBundle();
  _audioAssetBundleInitTask = InitAudioAssetBundle();
  _audioInitTask = InitAudio();
  _puppetsAssetBundleInitTask = InitPuppetsAssetBundle();
  _sparvoDbInitTask = InitSparvoDb();
  // The database must be ready before the progression and account tasks below are created.
  co_await _sparvoDbInitTask;
  screens.SetCompletion("API_1", "_", 1);

  screens.AddSubPart("API_2", "_", 1);
  _progressionInitTask = InitProgression();
  _velmoConnectInitTask = InitVelmoConnect();
  _cloudProgressionInitTask = InitCloudProgression();
  _fetchStartEndpointTask = FetchStartEndpoint();

  InitTween();
  InitStorage();
  InitGpuSprite();
  InitVelmoComponents();

  // The database task is left out, having been awaited already. The bool results of the bundle
  // tasks are ignored, so a false does not stop startup here, while an exception does.
  std::vector<Engine::Task<void>> started{Discard(_gemsAssetBundleInitTask), Discard(_audioAssetBundleInitTask),
                                         Discard(_puppetsAssetBundleInitTask), _audioInitTask, _progressionInitTask,
                                         _velmoConnectInitTask, _cloudProgressionInitTask, _fetchStartEndpointTask};
  co_await Engine::WhenAll(std::move(started));
  screens.SetCompletion("API_2", "_", 1);

  ThemeEventManager::Init();
  InitGlyptarLevelManager();
  Migrations::ReportIOSToEngineMigrationStatus();
  // These migrations run after the database and progression tasks have finished and before the
  // root controller is created.
  Migrations::RunUpdateByNumbersLegacyName();
  Migrations::RunVersioned();

  screens.InitRootController();
  screens.InitScreenOrientationObserver();
  screens.SendDeviceIdentity();

  screens.DropProgressModel();
  // Set last, so a startup that throws leaves it false.
  isInitialized_ = true;
}

void Main::OnAuthStateChanged(const void*, const Connect::AuthDidChangeEvent& message) {
  if (message.SignedIn) return;
  Connect::Progression::UserProgressionManager::ResetIfHasAlreadyExchangedDataWithServer();
  // A sign-out during startup resets the progression only; there is no return to the library until
  // startup has finished.
  if (isInitialized_ && screens_) screens_->DismissToLibrary();
}

void Main::EnableSensors() {
  if (screens_) screens_->EnableSensors();
}

}  // namespace Velmo::Sparvo
