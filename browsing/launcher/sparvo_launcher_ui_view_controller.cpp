/*
 * Turns each launch request into a Launch record and sends it down one chain: Run decides the ad,
 * Load tries the cache, asks the server and starts the ad, WaitForLoad polls both once per frame,
 * and EndWait leads to OpenGame. The answers of the server and the ad meet in shared flags that
 * StopLoading clears, so a step reads what it needs before that call and runs the caller's
 * callback after it. A failed download takes another way: the popup stores the player's choice,
 * and ViewDidAppear acts on it.
 */
#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"

#include "browsing/cells/sparvo_cell_transition.h"
#include "browsing/launcher/sparvo_model_loading.h"
#include "browsing/levels/multiple_sparvo_selection_view_controller.h"
#include "browsing/popups/result_message_popup_view_controller.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "game_screen/controller/game_view_controller.h"
#include "foundation/config/layout_facade.h"
#include "ui/controllers/ui_background_view.h"

namespace Velmo::Sparvo {
namespace {

using LaunchType = SparvoLauncherUtils::LaunchType;

std::shared_ptr<UI::UIViewController> MakeGameViewController(const std::string& paramControllerName,
                                                             const std::shared_ptr<Creation>& creation, GameMode gameMode,
                                                             GameViewControllerQuitCallback leaveAction) {
  return std::make_shared<GameViewController>(paramControllerName, creation, gameMode, std::move(leaveAction));
}

SparvoLauncherUIViewController::GameScreenFactory& Factory() {
  // One factory serves all launchers. OpenGame reads it when the screen is built, so a replacement
  // also applies to loads already under way.
  static SparvoLauncherUIViewController::GameScreenFactory factory = MakeGameViewController;
  return factory;
}

// The mode a level starts in outside the tutorial.
GameMode LevelMode(const std::shared_ptr<Drawing>& drawing) {
  return drawing->IsNumberColoringMode() ? GameMode::NumberColoring : GameMode::ByNumbers;
}

}  // namespace

void SparvoLauncherUIViewController::SetGameScreenFactory(GameScreenFactory factory) {
  Factory() = factory ? std::move(factory) : MakeGameViewController;
}

std::weak_ptr<SparvoLauncherUIViewController> SparvoLauncherUIViewController::WeakSelf() {
  // The controller must already be owned by a shared_ptr, so this cannot be used in a constructor.
  return std::static_pointer_cast<SparvoLauncherUIViewController>(shared_from_this());
}

// ---- Launch operations

void SparvoLauncherUIViewController::Start(const std::shared_ptr<Drawing>& drawing, Transition, Indicator loadingIndicator,
                                           bool, GameStartedDelegate onSuccess, Action onFail,
                                           GameViewControllerQuitCallback onGameViewControllerQuit, bool animated) {
  // The creation is made by a callback, not here, so a load that fails or is cancelled creates no
  // row. The drawing itself is the load's target.
  Run({LaunchType::Start, GameMode::Free, drawing, drawing, [drawing] { return Creation::Create(std::nullopt, drawing); },
       [animated](bool discreet) { return discreet && animated; }},
      std::move(loadingIndicator), std::move(onSuccess), std::move(onFail), std::move(onGameViewControllerQuit));
}

void SparvoLauncherUIViewController::Start(const std::shared_ptr<ByNumbers>& byNumbers, bool isTutorial, bool isInFlow,
                                           Transition, Indicator loadingIndicator, bool, GameStartedDelegate onSuccess,
                                           Action onFail, GameViewControllerQuitCallback onGameViewControllerQuit,
                                           bool animated) {
  const auto drawing = byNumbers->Drawing();
  // The target is the level, not its drawing: starting a second level of the same artwork replaces
  // the first load instead of being ignored as a repeat.
  Run({isInFlow ? LaunchType::Start_InFlow : LaunchType::Start, isTutorial ? GameMode::Tutorial : LevelMode(drawing),
       drawing, byNumbers, [byNumbers] { return Creation::Create(byNumbers); },
       [animated](bool discreet) { return discreet && animated; }},
      std::move(loadingIndicator), std::move(onSuccess), std::move(onFail), std::move(onGameViewControllerQuit));
}

void SparvoLauncherUIViewController::Continue(const std::shared_ptr<Creation>& creation, bool isTutorial,
                                              Transition transitionData, Indicator loadingIndicator, bool adIgnoreTimer,
                                              GameStartedDelegate onSuccess, Action onFail,
                                              GameViewControllerQuitCallback onGameViewControllerQuit, bool animated) {
  creation->Drawing();  // the level is then the artwork's own
  Continue(creation, SparvoLauncherUtils::GetImplicitGameMode(*creation, isTutorial), std::move(transitionData),
           std::move(loadingIndicator), adIgnoreTimer, std::move(onSuccess), std::move(onFail),
           std::move(onGameViewControllerQuit), animated);
}

void SparvoLauncherUIViewController::Continue(const std::shared_ptr<Creation>& creation, GameMode gameMode, Transition,
                                              Indicator loadingIndicator, bool, GameStartedDelegate onSuccess,
                                              Action onFail, GameViewControllerQuitCallback onGameViewControllerQuit,
                                              bool animated) {
  Run({LaunchType::Continue, gameMode, creation->Drawing(), creation, [creation] { return creation; },
       [animated](bool discreet) { return discreet && animated; }},
      std::move(loadingIndicator), std::move(onSuccess), std::move(onFail), std::move(onGameViewControllerQuit));
}

void SparvoLauncherUIViewController::Share(const std::shared_ptr<Creation>& creation, Transition,
                                           Indicator loadingIndicator, bool, GameStartedDelegate onSuccess, Action onFail,
                                           GameViewControllerQuitCallback onGameViewControllerQuit) {
  // Share opens the existing creation in Visualize mode but counts as Continue when the ad is
  // decided.
  Run({LaunchType::Continue, GameMode::Visualize, creation->Drawing(), creation, [creation] { return creation; },
       [](bool discreet) { return discreet; }},
      std::move(loadingIndicator), std::move(onSuccess), std::move(onFail), std::move(onGameViewControllerQuit));
}

void SparvoLauncherUIViewController::Restart(const std::shared_ptr<Creation>& creation, Transition transitionData,
                                             Indicator loadingIndicator, bool, GameStartedDelegate onSuccess,
                                             Action onFail, GameViewControllerQuitCallback onGameViewControllerQuit) {
  const auto drawing = creation->Drawing();
  // A creation without a level restarts in Free mode, since LevelMode only chooses between the two
  // level modes.
  Restart(creation, creation->ByNumbers() ? LevelMode(drawing) : GameMode::Free, std::move(transitionData),
          std::move(loadingIndicator), std::move(onSuccess), std::move(onFail), std::move(onGameViewControllerQuit));
}

void SparvoLauncherUIViewController::Restart(const std::shared_ptr<Creation>& creation, GameMode gameMode, Transition,
                                             Indicator loadingIndicator, GameStartedDelegate onSuccess, Action onFail,
                                             GameViewControllerQuitCallback onGameViewControllerQuit) {
  Run({LaunchType::Restart, gameMode, creation->Drawing(), creation,
       [creation] {
         // Runs from OpenGame, after the models and the ad are done. Resetting earlier would lose
         // the player's progress when the load fails or is cancelled.
         creation->Restart();
         creation->Save();
         return creation;
       },
       [](bool discreet) { return discreet; }},
      std::move(loadingIndicator), std::move(onSuccess), std::move(onFail), std::move(onGameViewControllerQuit));
}

void SparvoLauncherUIViewController::OpenSelectByNumbers(const std::shared_ptr<Drawing>& drawing, Transition transitionData,
                                                         bool animated, GameViewControllerQuitCallback onGameViewControllerQuit) {
  Present(std::make_shared<MultipleSparvoSelectionViewController>(drawing, std::move(transitionData),
                                                                  std::move(onGameViewControllerQuit)),
          animated);
}

void SparvoLauncherUIViewController::PreLoad(const std::shared_ptr<ByNumbers>& byNumbers, std::function<void(bool)> callback) {
  // With showAd false the format is never used. The success flag is dropped too, as no game screen
  // is presented that it could animate.
  Load(byNumbers->Drawing(), byNumbers, nullptr, false, AdFormat::Rewarded,
       [callback](bool) {
         if (callback) callback(true);
       },
       [callback] {
         if (callback) callback(false);
       });
}

void SparvoLauncherUIViewController::Run(Launch launch, Indicator loadingIndicator, GameStartedDelegate onSuccess,
                                         Action onFail, GameViewControllerQuitCallback onGameViewControllerQuit) {
  // Decided once per request: a retry from the error popup reuses this answer and format rather
  // than asking again.
  const bool showAd = SparvoLauncherUtils::HasToShowAd(launch.type, launch.mode, launch.drawing.get());
  const AdFormat format = SparvoLauncherUtils::GetAdFormat(launch.type, launch.mode);
  // Copied out first, because launch is moved into the callback within the same call to Load and
  // the order in which arguments are evaluated is not fixed.
  const auto drawing = launch.drawing;
  const auto target = launch.target;
  auto weak = WeakSelf();
  Load(drawing, target, std::move(loadingIndicator), showAd, format,
       [weak, launch = std::move(launch), onSuccess = std::move(onSuccess),
        onQuit = std::move(onGameViewControllerQuit)](bool fromDiscreetLoader) {
         // If the launcher is gone by now, nothing opens and no creation is made.
         if (auto self = weak.lock()) self->OpenGame(launch, fromDiscreetLoader, onSuccess, onQuit);
       },
       std::move(onFail));
}

void SparvoLauncherUIViewController::OpenGame(const Launch& launch, bool fromDiscreetLoader,
                                              const GameStartedDelegate& onSuccess,
                                              const GameViewControllerQuitCallback& onGameViewControllerQuit) {
  // The one place where the creation callback runs; for a restart this call also resets and saves
  // the row.
  const auto creation = launch.creation();
  auto weak = WeakSelf();
  // The game screen holds the launcher weakly. The caller's callback runs first, while the game
  // screen has not yet been dismissed, and it runs even if the launcher no longer exists.
  GameViewControllerQuitCallback quit = [onGameViewControllerQuit, weak](GameViewController& gvc,
                                                                         const std::shared_ptr<Creation>& played) {
    if (onGameViewControllerQuit) onGameViewControllerQuit(gvc, played);
    if (auto self = weak.lock()) self->QuitGameViewController(gvc, played);
  };
  auto game = Factory()(GameViewControllerParamsName, creation, launch.mode, std::move(quit));
  if (onSuccess) onSuccess(*game, creation);
  Present(game, launch.animated(fromDiscreetLoader));
}

// ---- The load

void SparvoLauncherUIViewController::Load(const std::shared_ptr<Drawing>& drawing, const std::shared_ptr<void>& target,
                                          Indicator loadingIndicator, bool showAd, AdFormat adFormat,
                                          LoadingCallback onSuccess, Action onFail) {
  // Compares object identity, so another instance of the same row counts as a new target. A null
  // target equals the idle state and would return here without calling anything.
  if (target == _loadingTarget) return;
  StopLoading();
  // The id grows with each load and StopLoading does not reset it, so an answer to load 3 that
  // arrives during load 4 fails IsCurrent.
  const int32_t loadingId = ++_currentLoadingId;
  auto weak = WeakSelf();
  // Captured weakly because the controller stores this function itself; a strong reference would
  // keep it alive forever. The indicator is captured as well, since StopLoading clears the member
  // before a retry can run.
  _retry = [weak, drawing, target, loadingIndicator, showAd, adFormat, onSuccess, onFail] {
    auto self = weak.lock();
    // If another load began before the retry ran, that load wins and the retry does nothing.
    if (self && !self->_loadingTarget) self->Load(drawing, target, loadingIndicator, showAd, adFormat, onSuccess, onFail);
  };
  _isLoading = true;
  _loadingTarget = target;
  _loadingIndicator = loadingIndicator;

  const bool ready = SparvoModelLoading::LoadModelsFromCache(drawing);
  // The flags are set before the server and the ad are asked: either may answer inside its call,
  // and setting them later would overwrite that answer.
  _isModelsLoadingFinished = _isDrawingReady = ready;
  // Without an ad both flags start true, as if it had been watched, so the rest of the load
  // depends on the models alone.
  _isAdWatched = _isAdFinished = !showAd;

  if (!ready) {
    SparvoModelLoading::LoadModelsFromServer(
        drawing,
        [weak, loadingId] {
          auto self = weak.lock();
          if (!self || !self->IsCurrent(loadingId)) return;
          self->_isDrawingReady = self->_isModelsLoadingFinished = true;
        },
        [weak, loadingId, onFail](ResultMessage error) {
          auto self = weak.lock();
          if (!self || !self->IsCurrent(loadingId)) return;
          self->_isModelsLoadingFinished = true;
          // onFail is not called here but handed to the popup, so that closing it reports the
          // failure once and a retry does not report it at all.
          self->ShowError(error, self->_retry, onFail);
        });
    // Without a network the answer came inside the call, and its popup stopped this load.
    if (!IsCurrent(loadingId)) return;
  }

  if (!_isAdWatched) {
    _adLoadingRoutine = LaunchAdRun::Start(
        adFormat,
        {[weak, loadingId] {
           auto self = weak.lock();
           return self && self->IsCurrent(loadingId);
         },
         [weak](bool watched) {
           if (auto self = weak.lock()) self->OnAdFinished(watched);
         },
         [weak] {
           if (auto self = weak.lock()) self->StopLoading();
         }},
        MainView());
  }

  // Covers what is already settled before any frame passes. With cached models and no ad all four
  // flags are true, so onSuccess(true) runs inside this call and the indicator never starts.
  if (_isAdWatched && _isDrawingReady) {
    StopLoading();
    if (onSuccess) onSuccess(true);
    return;
  }
  // With the ad settled, finished models can only mean a failure here, because ready ones returned
  // above. Otherwise the load fails when the ad ended unwatched or the models finished without
  // being ready.
  if (_isAdWatched ? _isModelsLoadingFinished : (_isAdFinished || (!_isDrawingReady && _isModelsLoadingFinished))) {
    StopLoading();
    if (onFail) onFail();
    return;
  }
  if (_loadingIndicator) _loadingIndicator->StartLoading();
  MainView().StartRoutine(WaitForLoad(weak, loadingId, std::move(onSuccess), std::move(onFail)));
}

// Needs no load id: LaunchAdRun::Finish asks isCurrent just before it calls this.
void SparvoLauncherUIViewController::OnAdFinished(bool watched) {
  _isAdFinished = true;
  _isAdWatched = watched;
  if (!watched) return;
  // Marks the catcher as this launcher's own. It blocks touches between the end of the ad and the
  // end of the load, when the launcher is visible again.
  _globalCatchFromLoader = true;
  AddGlobalCatch(nullptr);
}

// Static, with its arguments taken by value: the routine outlives the call to Load, so it must own
// the callbacks and must not rely on the controller still existing.
Engine::Routine SparvoLauncherUIViewController::WaitForLoad(std::weak_ptr<SparvoLauncherUIViewController> weak,
                                                            int32_t loadingId, LoadingCallback onSuccess, Action onFail) {
  bool fromDiscreetLoader = true;
  for (;;) {
    {
      // The strong reference lives only inside this block. Held across the co_await, it would keep
      // a closed launcher alive for as long as the wait lasts.
      auto self = weak.lock();
      if (!self) co_return;
      const WaitOutcome outcome = self->WaitStep(loadingId, fromDiscreetLoader);
      if (outcome == WaitOutcome::Quit) co_return;
      if (outcome == WaitOutcome::End) {
        self->EndWait(loadingId, fromDiscreetLoader, onSuccess, onFail);
        co_return;
      }
    }
    co_await Engine::NextFrame();
  }
}

SparvoLauncherUIViewController::WaitOutcome SparvoLauncherUIViewController::WaitStep(int32_t loadingId,
                                                                                    bool& fromDiscreetLoader) {
  // Tested before the id, so the wait of load 3 can see load 4's finished flags and get End;
  // EndWait then drops it because the ids differ.
  if (_isAdFinished && _isModelsLoadingFinished) return _isLoading ? WaitOutcome::End : WaitOutcome::Quit;
  if (!IsCurrent(loadingId)) return WaitOutcome::Quit;
  if (_isAdFinished && !_isAdWatched) return WaitOutcome::End;
  if (!_isDrawingReady && _isModelsLoadingFinished) return WaitOutcome::End;
  // Once false it stays false for this wait. If the models are ready at frame 2 and the ad ends at
  // frame 10, the game screen is presented without animation; if the ad ends first, the value
  // stays true.
  if (_isModelsLoadingFinished) fromDiscreetLoader = false;  // the ad still covers the screen
  return WaitOutcome::Wait;
}

void SparvoLauncherUIViewController::EndWait(int32_t loadingId, bool fromDiscreetLoader, const LoadingCallback& onSuccess,
                                             const Action& onFail) {
  if (_currentLoadingId != loadingId) return;
  if (_isAdWatched && _isDrawingReady) {
    // Stops before the callback, so that a load started from inside onSuccess is not cancelled by
    // this one's cleanup.
    StopLoading();
    if (onSuccess) onSuccess(fromDiscreetLoader);
    return;
  }
  // Read now, because StopLoading sets the flag to false.
  const bool ready = _isDrawingReady;
  StopLoading();
  if (!ready && onFail) onFail();
}

void SparvoLauncherUIViewController::StopLoading() {
  // Only a catcher this launcher added is removed, and only while it presents nothing.
  if (_globalCatchFromLoader && !presentedViewController()) RemoveOwnGlobalCatch();
  if (_loadingIndicator) _loadingIndicator->StopLoading(nullptr);
  _loadingTarget = nullptr;
  // Drops the launcher's reference without ending the ad. A run still on screen finishes by itself
  // and finds through isCurrent that its load is gone.
  _adLoadingRoutine = nullptr;
  _loadingIndicator = nullptr;
  // With _isLoading false, late answers fail IsCurrent even though the id is unchanged. Calling
  // this again when idle changes nothing more.
  _isLoading = _isDrawingReady = _isModelsLoadingFinished = _isAdWatched = _isAdFinished = false;
}

void SparvoLauncherUIViewController::RemoveOwnGlobalCatch() {
  CleanGlobalCatch();
  _globalCatchFromLoader = false;
}

// ---- The error popup

void SparvoLauncherUIViewController::ShowError(ResultMessage error, Action retry, Action onFail) {
  // Only stored here; ViewDidAppear runs one of the two. They have their own fields, so the
  // StopLoading that presenting the popup causes does not touch them.
  _retryFromPopup = std::move(retry);
  _onFailFromPopup = std::move(onFail);
  // Error is the default outcome, so any way of closing the popup that does not run its callback
  // ends in onFail.
  _errorStatusFromPopup = ErrorStatus::Error;
  auto weak = WeakSelf();
  auto popup = std::make_shared<ResultMessagePopupViewController>(error, Facade::mainConfig().mainTextColor, [weak](ResultMessage) {
    if (auto self = weak.lock()) self->_errorStatusFromPopup = ErrorStatus::Retry;
  });
  popup->SetSortingLayerName(ErrorPopupSortingLayer);
  // The popup's button, cross and backdrop must take the taps this launcher's catcher would.
  if (_globalCatchFromLoader) RemoveOwnGlobalCatch();
  Present(popup, true);
}

Engine::Sequence SparvoLauncherUIViewController::AnimatePresentation(float duration, const Transition& from,
                                                                    const Transition& to, Action callback) {
  return SparvoCellTransition::AnimatePresentation(this, MainView(), duration, from, to, std::move(callback));
}

// ---- Lifecycle

void SparvoLauncherUIViewController::QuitGameViewController(GameViewController&, const std::shared_ptr<Creation>&) {
  Dismiss(true);
}

void SparvoLauncherUIViewController::ViewDidAppear() {
  UIViewController::ViewDidAppear();
  const ErrorStatus status = _errorStatusFromPopup;
  if (status == ErrorStatus::NoError) return;
  // Cleared before the action runs: a retry without a network can call ShowError at once, and
  // clearing afterwards would erase the new popup's status.
  _errorStatusFromPopup = ErrorStatus::NoError;
  // Must be a copy. The retry can reach ShowError, which assigns _retryFromPopup, and a reference
  // would then destroy the function while it is running.
  const Action action = status == ErrorStatus::Retry ? _retryFromPopup : _onFailFromPopup;
  if (action) action();
}

void SparvoLauncherUIViewController::ViewWillDisappear() {
  UIViewController::ViewWillDisappear();
  // Also reached when this launcher presents its own game screen or error popup; after a finished
  // load it finds nothing left to stop.
  StopLoading();
}

}  // namespace Velmo::Sparvo
