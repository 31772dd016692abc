#pragma once
// SparvoLauncherUIViewController: the base of every screen that opens an artwork. It owns the
// one road from the player's request to the game screen on top: the game mode, the launch ad
// (LaunchAdRun) while the models load (SparvoModelLoading), the wait for both, the error popup
// with its retry, the creation row, and the game screen presented over the launcher.
//
// One load at a time: a newer load cancels the older one, a request for what is already loading
// is ignored. Every late answer of an older load (the server's, the ad's, the wait's) is filtered
// by the load id and changes nothing. Presenting anything over the launcher (the game screen,
// the error popup) and hiding it (a tab switch) stop its load, through ViewWillDisappear.
//
// A load ends in exactly one of: the game screen; onFail; the error popup, whose button runs
// the whole launch again (ad included) and whose other ways out run onFail; or a plain
// cancellation, which calls nothing. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "browsing/cells/cell_transition_data.h"
#include "browsing/launcher/launch_ad_run.h"
#include "browsing/launcher/loading_indicator.h"
#include "browsing/launcher/result_message.h"
#include "browsing/launcher/sparvo_launcher_utils.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game_screen/game_mode.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class ByNumbers;
class Creation;
class Drawing;

class SparvoLauncherUIViewController : public UI::UIViewController {
 public:
  enum class ErrorStatus { NoError = 0, Error = 1, Retry = 2 };

  using Action = std::function<void()>;
  using Indicator = std::shared_ptr<ILoadingIndicator>;
  using Transition = std::optional<CellTransitionData>;
  // Told when a game screen has been built, just before it is presented (a GameViewController
  // unless another factory was given).
  using GameStartedDelegate = std::function<void(UI::UIViewController& controller, const std::shared_ptr<Creation>& creation)>;
  // The success of a load; false when the models became ready while the ad was still up, which
  // opens the game screen without its animation.
  using LoadingCallback = std::function<void(bool fromDiscreetLoader)>;
  // Builds the game screen over a creation whose models are applied.
  using GameScreenFactory = std::function<std::shared_ptr<UI::UIViewController>(
      const std::string& paramControllerName, const std::shared_ptr<Creation>& creation, GameMode gameMode,
      GameViewControllerQuitCallback leaveAction)>;

  // Seconds a launch waits for a rewarded video to become ready.
  static constexpr int32_t AdLoadingTimeout = 15;
  static constexpr const char* GameViewControllerParamsName = "GameViewControllerParams";
  static constexpr const char* ErrorPopupSortingLayer = "HUD";

  // How every launcher builds the game screen: a GameViewController unless replaced (null goes
  // back to it).
  static void SetGameScreenFactory(GameScreenFactory factory);

  // ---- Launch operations. transitionData and adIgnoreTimer do not change the launch.
  void Start(const std::shared_ptr<Drawing>& drawing, Transition transitionData, Indicator loadingIndicator,
             bool adIgnoreTimer, GameStartedDelegate onSuccess, Action onFail,
             GameViewControllerQuitCallback onGameViewControllerQuit, bool animated);
  void Start(const std::shared_ptr<ByNumbers>& byNumbers, bool isTutorial, bool isInFlow, Transition transitionData,
             Indicator loadingIndicator, bool adIgnoreTimer, GameStartedDelegate onSuccess, Action onFail,
             GameViewControllerQuitCallback onGameViewControllerQuit, bool animated);
  void Continue(const std::shared_ptr<Creation>& creation, bool isTutorial, Transition transitionData,
                Indicator loadingIndicator, bool adIgnoreTimer, GameStartedDelegate onSuccess, Action onFail,
                GameViewControllerQuitCallback onGameViewControllerQuit, bool animated);
  void Continue(const std::shared_ptr<Creation>& creation, GameMode gameMode, Transition transitionData,
                Indicator loadingIndicator, bool adIgnoreTimer, GameStartedDelegate onSuccess, Action onFail,
                GameViewControllerQuitCallback onGameViewControllerQuit, bool animated);
  void Share(const std::shared_ptr<Creation>& creation, Transition transitionData, Indicator loadingIndicator,
             bool adIgnoreTimer, GameStartedDelegate onSuccess, Action onFail,
             GameViewControllerQuitCallback onGameViewControllerQuit);
  void Restart(const std::shared_ptr<Creation>& creation, Transition transitionData, Indicator loadingIndicator,
               bool adIgnoreTimer, GameStartedDelegate onSuccess, Action onFail,
               GameViewControllerQuitCallback onGameViewControllerQuit);
  void Restart(const std::shared_ptr<Creation>& creation, GameMode gameMode, Transition transitionData,
               Indicator loadingIndicator, GameStartedDelegate onSuccess, Action onFail,
               GameViewControllerQuitCallback onGameViewControllerQuit);

  // Presents the level cards of an artwork (its levels and a free creation on it).
  void OpenSelectByNumbers(const std::shared_ptr<Drawing>& drawing, Transition transitionData, bool animated,
                           GameViewControllerQuitCallback onGameViewControllerQuit);

  // Loads the level's models with no ad and no indicator; callback(true) on success,
  // callback(false) when the error popup is closed without its retry button.
  void PreLoad(const std::shared_ptr<ByNumbers>& byNumbers, std::function<void(bool)> callback);

  // The error popup on "HUD": its button runs `retry`, its other ways out run `onFail`, once the
  // launcher is shown again.
  void ShowError(ResultMessage error, Action retry, Action onFail);
  // Cancels the current load: its indicator stops, its touch catcher goes, nothing is called.
  void StopLoading();

  // The flight of an artwork's picture between two places (a cell and this screen's picture),
  // on this launcher's main view; without either end, only the callback at the end.
  Engine::Sequence AnimatePresentation(float duration, const Transition& from, const Transition& to, Action callback);

  // The launcher's part of every game screen's quit callback, after the caller's: dismisses
  // what this launcher presents, animated.
  virtual void QuitGameViewController(GameViewController& gvc, const std::shared_ptr<Creation>& creation);

  void ViewDidAppear() override;
  void ViewWillDisappear() override;

  // ---- State, for the screens built on it and for tests.
  bool IsLoading() const { return _isLoading; }
  int32_t CurrentLoadingId() const { return _currentLoadingId; }
  ErrorStatus ErrorStatusFromPopup() const { return _errorStatusFromPopup; }

 private:
  // One launch operation: how the ad is decided, which creation the game screen gets, and
  // whether it is presented animated for a given fromDiscreetLoader.
  struct Launch {
    SparvoLauncherUtils::LaunchType type;
    GameMode mode;
    std::shared_ptr<Drawing> drawing;
    std::shared_ptr<void> target;
    std::function<std::shared_ptr<Creation>()> creation;
    std::function<bool(bool fromDiscreetLoader)> animated;
  };
  void Run(Launch launch, Indicator loadingIndicator, GameStartedDelegate onSuccess, Action onFail,
           GameViewControllerQuitCallback onGameViewControllerQuit);
  void OpenGame(const Launch& launch, bool fromDiscreetLoader, const GameStartedDelegate& onSuccess,
                const GameViewControllerQuitCallback& onGameViewControllerQuit);

  void Load(const std::shared_ptr<Drawing>& drawing, const std::shared_ptr<void>& target, Indicator loadingIndicator,
            bool showAd, AdFormat adFormat, LoadingCallback onSuccess, Action onFail);
  bool IsCurrent(int32_t loadingId) const { return _isLoading && _currentLoadingId == loadingId; }
  void OnAdFinished(bool watched);
  // The wait for the models and the ad, stepped once per frame.
  enum class WaitOutcome { Wait, End, Quit };
  static Engine::Routine WaitForLoad(std::weak_ptr<SparvoLauncherUIViewController> weak, int32_t loadingId,
                                     LoadingCallback onSuccess, Action onFail);
  WaitOutcome WaitStep(int32_t loadingId, bool& fromDiscreetLoader);
  void EndWait(int32_t loadingId, bool fromDiscreetLoader, const LoadingCallback& onSuccess, const Action& onFail);
  void RemoveOwnGlobalCatch();
  std::weak_ptr<SparvoLauncherUIViewController> WeakSelf();

  Action _retryFromPopup;
  Action _onFailFromPopup;
  ErrorStatus _errorStatusFromPopup = ErrorStatus::NoError;
  std::shared_ptr<void> _loadingTarget;
  int32_t _currentLoadingId = 0;
  std::shared_ptr<LaunchAdRun> _adLoadingRoutine;
  Indicator _loadingIndicator;
  bool _isLoading = false;
  bool _isDrawingReady = false;
  bool _isModelsLoadingFinished = false;
  bool _isAdWatched = false;
  bool _isAdFinished = false;
  bool _globalCatchFromLoader = false;
  Action _retry;
};

}  // namespace Velmo::Sparvo
