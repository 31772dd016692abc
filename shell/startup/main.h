#pragma once
// Main: the start-up component on the scene object "Main", alive for the whole run. When it is
// created it sets the frame rate, the layout configuration and the allowed rotations; on its
// first frame it runs the start-up sequence InitAll while it fills the loading screen's progress
// model; each frame it turns the back key into a message; and it reacts to a sign-out.
//
// The sequence, in order: the progress model; the migration from the native application; the
// language's fonts; the own event backend; the ad mediation with the analytics SDK and the first
// remote configuration (at most 10 s); the gem, audio and character bundles and audio, then the
// databases (awaited); the progression records, the account listeners and the content base URL,
// while tweens, storage, the GPU sprite manager and the form fonts are set synchronously; the
// eight started tasks joined; theme events, gem index levels, the remaining migrations; the root
// controller, orientation observer, device identity and contact form; then IsInitialized.
//
// A failure of the sequence is logged as "Init failed: {0}" and shows the loading screen's
// message with a button that runs the sequence again (the no-internet one with its own texts);
// a run again registers no handler or listener twice. The ad network's initialisation is
// awaited for at most 10 s: without its answer start-up goes on with the ads local only, and the
// back-end is attached when the answer comes.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "gem_collection/levels/glyptar_level_manager.h"

namespace Velmo::Connect {
struct AuthDidChangeEvent;
}

namespace Velmo::Sparvo {

class StartupScreens;

class Main final : public Engine::Component {
 public:
  // How long the start-up waits for the analytics SDK with the first remote configuration, and
  // for the ad network's initialisation.
  static constexpr int kAnalyticsWaitMilliseconds = 10000;
  static constexpr int kAdNetworkWaitMilliseconds = 10000;
  static constexpr int kRemoteConfigPollMilliseconds = 100;

  // The live component (null before it is created and once it is destroyed).
  ~Main() override;

  static Main* Instance() { return instance_.Get(); }

  // False until the start-up sequence has run to its end.
  bool IsInitialized() const { return isInitialized_; }
  void SetInitialized() { isInitialized_ = true; }

  // Sets the four auto-rotation permissions to `allow`; the screen then rotates automatically
  // when allowed, is turned to and held in portrait when `forcePortrait`, and otherwise stays in
  // its current orientation.
  static void AllowRotationIf(bool allow, bool forcePortrait);

  // The screens the sequence drives (the scene's loading screen and the root controller's
  // steps); set before the first frame.
  void SetScreens(std::shared_ptr<StartupScreens> screens) { screens_ = std::move(screens); }
  StartupScreens* Screens() const { return screens_.get(); }

  // The target frame rate of a screen refresh rate: rounded to the nearest integer, ties to even.
  static int TargetFrameRateFor(double refreshRateHz);

  // The start-up sequence.
  Engine::Task<void> InitAll(bool forceCrash);
  // The first-frame routine's body: the bar to 0, one frame, then InitAll(false), its failure
  // handled (a retry runs this again).
  Engine::Task<void> RunStartup(bool forceCrash = false);
  // Listener of the account facade's sign-in changes.
  void OnAuthStateChanged(const void* sender, const Connect::AuthDidChangeEvent& message);
  // The consent popup's acceptance: the attribution SDK, then the ad network's SDK.
  Engine::Task<void> InitCSJTaskAfterUserValidatedUserAgreements();
  void EnableSensors();

  // The service and SDK steps.
  Engine::Task<void> InitAws();
  Engine::Task<void> InitAdMediation();
  Engine::Task<void> InitCSJTask();
  Engine::Task<void> PostMediationInit();
  Engine::Task<void> InitAnalyticsSdk();
  static void ConfigureAnalyticsSdkKeys();
  static void InitAttributionSdk();

  // Editor-set values; nothing reads the first two.
  bool _forceLanguage = false;
  std::string _languageCode;
  bool _debugNoInternetFirstLaunch = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Task<void> InitFonts();
  Engine::Task<bool> InitGemsAssetBundle();
  Engine::Task<bool> InitAudioAssetBundle();
  Engine::Task<bool> InitPuppetsAssetBundle();
  Engine::Task<void> InitAudio();
  Engine::Task<void> InitSparvoDb();
  Engine::Task<void> InitProgression();
  Engine::Task<void> InitVelmoConnect();
  Engine::Task<void> InitCloudProgression();
  Engine::Task<void> FetchStartEndpoint();
  static void InitTween();
  static void InitStorage();
  void InitGpuSprite();
  static void InitVelmoComponents();
  void InitGlyptarLevelManager();
  Engine::Task<bool> RunBundleLoader(Engine::Routine loader);
  Engine::Task<void> WaitForAnalyticsSdkInitialization();
  Engine::Task<void> WaitForRemoteConfigReady();
  // The SDK's start with its completion attaching the ad network as the ad controller's
  // back-end; the task completes with the answer.
  Engine::Task<void> StartAdNetworkSdk();
  void HandleStartupFailure(const std::exception_ptr& error);
  void SubscribeProgressionHandlers();

  std::shared_ptr<StartupScreens> screens_;
  bool isInitialized_ = false;
  bool hasProgressModel_ = false;

  // The tasks started by the sequence; the database task is awaited alone, the others joined.
  Engine::Task<bool> _gemsAssetBundleInitTask, _audioAssetBundleInitTask, _puppetsAssetBundleInitTask;
  Engine::Task<void> _sparvoDbInitTask, _audioInitTask, _progressionInitTask, _velmoConnectInitTask,
      _cloudProgressionInitTask, _fetchStartEndpointTask;

  // What a run again must not register twice.
  bool progressionHandlersSubscribed_ = false;
  bool accountListenersRegistered_ = false;
  std::unique_ptr<GlyptarLevelManager> glyptarLevels_;

  static inline Engine::Ref<Main> instance_;
};

}  // namespace Velmo::Sparvo
