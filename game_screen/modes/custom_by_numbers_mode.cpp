/*
 * Runs the paint-by-numbers game on the game screen, adding palette, adverts, sound and automatic
 * filling to the base mode's steps. The constructor installs OnStepChanged as the step handler; it
 * may show an advert before HandleStepChange sets the screen up for the step. On a magic step the
 * button leads through MagicGemButtonPressed to AutoFill, FillCurrentStep and EndAutoFill, which
 * moves on with NextStep. These stages are joined by callbacks that capture the mode itself, so it
 * has to outlive them, and they share IsAutoFilling and autoFillTween.
 */
#include "game_screen/modes/custom_by_numbers_mode.h"

#include "data/databases/sparvo_db.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/events_manager.h"
#include "ui/controllers/ui_background_view.h"
#include "gems/views/gem.h"
#include "foundation/prefs/player_props.h"
#include "game_screen/controller/game_view_controller.h"
#include "game_screen/messages/info_message_data.h"
#include "game_screen/modes/auto_fill_gestures.h"
#include "game_screen/modes/by_numbers_screen_support.h"
#include "game_screen/modes/by_numbers_watcher.h"
#include "gameplay/board/board_view.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/paint/animations_manager.h"
#include "gameplay/paint/paint_engine.h"
#include "gameplay/session/game_manager.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ad_utils.h"
#include "services/analytics/velmo_analytics_events.h"

namespace Velmo::Sparvo {
namespace {

namespace GS = Gameplay::Sparvo;
using Audio::AudioManager;
using Utility::Events::EventsManager;

// Gives the base constructor a list to work with in every case: a null by-numbers row or one
// without steps yields an empty list.
GS::ByNumbersSteps StepsOf(const std::shared_ptr<ByNumbers>& byNumbers) {
  auto steps = byNumbers ? byNumbers->ExpectSteps() : nullptr;
  return steps ? *steps : GS::ByNumbersSteps();
}

// Counterpart of the GameLoop pauses made before an interstitial. A path that pauses the loop has
// to come back through here, or the loop stays paused.
void ResumeGameLoop() { AudioManager::UnPause("GameLoop", 1, 1); }

}  // namespace

// The base class is initialised before the members, so StepsOf reads byNumbers_ and the base takes
// config while both are still whole; only then are they moved into the members.
CustomByNumbersMode::CustomByNumbersMode(GameViewController& controller_, std::shared_ptr<ByNumbers> byNumbers_,
                                         Config config)
    : ByNumbersMode(StepsOf(byNumbers_), config), controller(controller_), byNumbers(std::move(byNumbers_)),
      config_(std::move(config)) {
  stepChanged = [this](const GS::ByNumbersStep& step) { OnStepChanged(step); };
}

// Asked of the controller at each use instead of being cached, so a callback that runs later gets
// the palette of that moment. It can be null, and the code here tests it before calling it.
SparvoShopView* CustomByNumbersMode::Palette() const { return controller.ShopWrapper(); }

// The base mode comes first, then the hand and its watcher, then events and palette. The ready
// flag is raised last, so a NextStep that arrives during the set-up returns without effect.
void CustomByNumbersMode::Enable(GS::GameManager& manager_) {
  ByNumbersMode::Enable(manager_);
  UI::UIView& mainView = controller.MainView();
  tutorialHand = &ByNumbersScreen::CreateHand(mainView);
  auto& w = mainView.GetGameObject().AddComponent<ByNumbersWatcher>();
  // The watcher keeps a plain pointer to this mode and a reference to the hand, so it needs both
  // before it starts watching and must be gone before either of them is.
  w.Init(*tutorialHand.Get(), *this);
  w.StartWatching();
  watcher = &w;

  EventsManager::RegisterEvent<GS::GameFinishEvent>(HANDLERS, [this](const void*, const GS::GameFinishEvent&) { OnGameFinish(); });
  EventsManager::RegisterEvent<GS::BoardGemAddingEvent>(HANDLERS, [this](const void*, const GS::BoardGemAddingEvent& e) {
    // The event's gem reference can be empty, and then no name is shown.
    if (const Gems::Gem* gem = e.gem.Get()) ByNumbersScreen::DisplayGemName(Palette(), gem->ID(), 0.5f, 0.5f, 0, true);
  });
  ByNumbersScreen::PlayCollisionOnLanding(HANDLERS);
  EventsManager::RegisterEvent<GS::InteractAtShopItemEvent>(HANDLERS, [this](const void*, const GS::InteractAtShopItemEvent& e) {
    if (manager) ByNumbersScreen::TrayFeedback(Palette(), *manager, e);
  });

  if (SparvoShopView* palette = Palette()) palette->SetBasicButtonsDelegate(this);
  controller.ToggleHowToPlay(false);
  controller.TryShowBanner(true);
  if (SparvoShopView* palette = Palette()) palette->ToggleShop(true, true);
  ready = true;
}

void CustomByNumbersMode::Disable() {
  // The palette lets go of this mode before anything is taken down, so a button press cannot reach
  // a half-disabled mode. Below, the watcher is stopped and destroyed before the hand it drives.
  if (SparvoShopView* palette = Palette()) palette->SetBasicButtonsDelegate(nullptr);
  ByNumbersMode::Disable();
  if (tutorialHand) {
    if (ByNumbersWatcher* w = watcher.Get()) {
      w->StopWatching();
      Engine::Destroy(w);
    }
    watcher = nullptr;
    ByNumbersScreen::DestroyHand(tutorialHand, controller.MainView());
  }
  if (SparvoShopView* palette = Palette()) palette->ToggleShop(false, true);
}

void CustomByNumbersMode::NextStep() {
  if (!ready) return;
  SparvoShopView* palette = Palette();
  if (!palette) return ByNumbersMode::NextStep();
  // The base step change runs from the tray's completion callback, so the tray has finished
  // opening before the step moves on. Without a palette the change is made at once.
  palette->ToggleShop(true, true, [this](bool) { ByNumbersMode::NextStep(); });
}

bool CustomByNumbersMode::ShouldPlaySoundOnNextGem() {
  const GS::ByNumbersStep* step = CurrentStep();
  // A magic step is filled by AutoFill, which plays its own sound, so the next-gem sound is
  // refused there, as it is without a current step.
  return step && !step->magicFill();
}

// ---- Steps.

void CustomByNumbersMode::OnStepChanged(const GS::ByNumbersStep& step) {
  // The flag starts true and HandleStepChange clears it, so it excuses only the first change from
  // the advert.
  if (firstStep || PlayerProps::UserIsPaintingItsFirstSparvo()) return HandleStepChange(step);
  // The manager is copied to a local so that the advert's callback enables gestures on the same
  // object they were disabled on.
  GS::GameManager* game = manager;
  if (!game) return HandleStepChange(step);
  game->gestureManager.Disable();
  if (GS::PaintEngine* engine = game->PaintEngine()) engine->StopPaintEffectFollow(false);
  AudioManager::Pause("GameLoop", 1);
  // The step is a member of the steps this mode owns, so it outlives the ad.
  const GS::ByNumbersStep* current = &step;
  // The result is ignored: whether the advert was shown, refused or failed, the loop resumes,
  // gestures return and the step is set up. Until then the screen still shows the previous step.
  AdController::Instance().DisplayInterstitial(
      StepChangedPlacement,
      [this, game, current](AdDisplayResult) {
        ResumeGameLoop();
        game->gestureManager.Enable();
        HandleStepChange(*current);
      },
      false);
}

void CustomByNumbersMode::HandleStepChange(const GS::ByNumbersStep& step) {
  firstStep = false;
  SparvoShopView* palette = Palette();
  // A magic step closes the tray, shows its message, and reopens the tray with the magic button
  // once the message is over. An ordinary step only has to hide that button.
  if (step.magicFill()) {
    InfoMessageData data(MagicFillMessage, config_.MagicGemMessageTextColor, config_.MagicGemMessageBackgroundBlurColor,
                         config_.MagicGemMessageTextFontStyle, InfoMessageData::InfoLayoutPosition::Top,
                         AudioEventID::MagicalGemUp);
    if (palette) palette->ToggleShop(false, false);
    controller.ShowMessage(data, [this] {
      if (SparvoShopView* p = Palette()) {
        p->ToggleShop(true, true);
        p->ToggleMagicGem(true, true);
      }
    });
  } else if (palette) {
    palette->ToggleMagicGem(false, true);
  }
  // The selected tray item decides the name; when nothing is selected, the step's own key is used.
  ByNumbersScreen::DisplayGemName(palette, currentItem ? currentItem->GetGemId() : step.key(), 0.3f, 0.3f, 0.1f, true);
}

// ---- The magic gem.

void CustomByNumbersMode::MagicGemButtonPressed() {
  // The step is checked on each entry because this method is also the retry after a failed advert,
  // by which time the step may have changed.
  const GS::ByNumbersStep* step = CurrentStep();
  if (!step || !step->magicFill()) return;
  Analytics::VelmoAnalyticsEvents::LogStartMagicGem(controller.Complexity(), GetCurrentStepGemId(), GetRemainingStepCount(),
                                                    controller.GetCreation() ? controller.GetCreation()->sparvo : "",
                                                    GetCurrentStepRemainingSlots());
  // Nobody pays with an advert for a first magic gem: with 0 finished artworks the fill starts
  // directly, with 1 or more it goes through the interstitial unless the player is still on the
  // first artwork.
  if (SparvoDB::GetNumberOfByNumbersCompletedExcludingTutorial(false) <= 0 || PlayerProps::UserIsPaintingItsFirstSparvo()) {
    AudioManager::Play("MagicalStart", 0, 1);
    AutoFill(nullptr);
    return;
  }
  AudioManager::Pause("GameLoop", 1);
  AdController::Instance().DisplayInterstitial(
      MagicGemPlacement,
      [this](AdDisplayResult result) {
        // An advert refused because its timer has not run out counts as a completed one, so the
        // player gets the fill without waiting. Other failures go to the handler below.
        if (result.IsCompleted || result.FailureReason == AdFailureReason::TimerNotRespected) {
          ResumeGameLoop();
          AudioManager::Play("MagicalStart", 0, 1);
          if (SparvoShopView* palette = Palette()) palette->ToggleShop(false, false);
          AutoFill(nullptr);
          return;
        }
        // Gestures stay off while the failure is being handled; both callbacks passed below turn
        // them on again.
        if (manager) manager->gestureManager.Disable();
        AdUtils::HandleInterstitialFailure(
            result.FailureReason,
            [this] {
              if (manager) manager->gestureManager.Enable();
              MagicGemButtonPressed();
            },
            [this] {
              if (manager) manager->gestureManager.Enable();
              ResumeGameLoop();
              AudioManager::Play("MagicalStart", 0, 1);
            });
      },
      false);
}

// The callback runs in either case: at once when a fill is already running or there is no step or
// manager, otherwise at the end of the chain in EndAutoFill. IsAutoFilling stays true for the
// whole chain and keeps a second fill from starting.
void CustomByNumbersMode::AutoFill(std::function<void()> callback) {
  const GS::ByNumbersStep* step = CurrentStep();
  if (IsAutoFilling || !step || !manager) {
    if (callback) callback();
    return;
  }
  IsAutoFilling = true;
  SparvoShopView* palette = Palette();
  if (palette) palette->SetShopInteractable(false);
  controller.TryHideBanner(true);
  AudioManager::Play("MagicFill", 0.5f, 1);
  EventsManager::Invoke(this, GS::AutoFillWillStartEvent());
  // The count goes back to zero together with the step's gems, which DestroyPairs removes below,
  // because the fill places the whole step again.
  placed = 0;
  ResetPanState();
  manager->SetGestureDelegate(std::make_shared<AutoFillGestures>(palette));
  // Gems still queued or in flight are settled before the step's pairs are destroyed, so that none
  // lands on a slot that has just been cleared.
  if (GS::PaintEngine* engine = manager->PaintEngine()) engine->ForceEmptyAnimationQueue();
  GS::AnimationsManager::CompleteAllPaintingSequences();
  if (GS::BoardView* board = manager->Board()) {
    board->StopFocus();
    board->DestroyPairs(step->placements());
    board->ResetTransformation();
  }
  if (palette)
    palette->ToggleShop(false, true, [this](bool) {
      if (SparvoShopView* p = Palette()) p->ToggleMagicGem(false, false);
    });
  // Filling waits for the fade to black to end; the callback is handed along from stage to stage
  // by move.
  controller.FadeTo(SparvoBackgroundView::BackgroundType::Black, false, false,
                    [this, callback = std::move(callback)]() mutable { FillCurrentStep(std::move(callback)); });
}

void CustomByNumbersMode::FillCurrentStep(std::function<void()> callback) {
  const GS::ByNumbersStep* step = CurrentStep();
  GS::BoardView* board = manager ? manager->Board() : nullptr;
  GS::PaintEngine* engine = manager ? manager->PaintEngine() : nullptr;
  // Step, board and engine are looked up again because the fade took time. If one is gone,
  // EndAutoFill still runs, so the palette is unlocked and the flag cleared.
  if (!step || !board || !engine) return EndAutoFill(std::move(callback));
  // The tween is kept so that SkipButtonPressed can complete it. Its end stops the fill sound,
  // fades the theme background back in and only then calls EndAutoFill.
  autoFillTween = engine->AnimateSlotFilling(board->GetSlotsById(step->placements()), step->key(),
                                             [this, callback = std::move(callback)]() mutable {
                                               AudioManager::Stop("MagicFill", 0.5f);
                                               controller.FadeTo(SparvoBackgroundView::BackgroundType::Theme, true, true,
                                                                 [this, callback = std::move(callback)]() mutable {
                                                                   EndAutoFill(std::move(callback));
                                                                 });
                                             });
}

void CustomByNumbersMode::EndAutoFill(std::function<void()> callback) {
  // The flag and the tween are cleared before NextStep, so the following step finds no fill in
  // progress. The completion event goes out last, after the normal gesture delegate is back.
  IsAutoFilling = false;
  if (SparvoShopView* palette = Palette()) palette->SetShopInteractable(true);
  controller.TryShowBanner(true);
  autoFillTween = Engine::Tween();
  NextStep();
  if (callback) callback();
  if (manager) {
    manager->ResetGestureDelegate();
    if (GS::BoardView* board = manager->Board()) board->FadeInSlots(board->Slots());
  }
  EventsManager::Invoke(this, GS::AutoFillDidCompleteEvent());
}

void CustomByNumbersMode::SkipButtonPressed() {
  // The tween is completed and not merely dropped, because the fade back and EndAutoFill hang on
  // its end callback. A press with no active fill changes nothing on screen.
  if (autoFillTween.IsActive()) {
    if (SparvoShopView* palette = Palette()) palette->ToggleSkip(false, true);
    autoFillTween.Complete(true);
  }
  autoFillTween = Engine::Tween();
}

// ---- The end of the game.

void CustomByNumbersMode::OnGameFinish() {
  controller.UnlockGems(Steps());
  // One closure serves both cases below: it runs after the tray has closed, or directly when there
  // is no palette. It ignores its argument.
  auto resetBoard = [this](bool) {
    GS::BoardView* board = manager ? manager->Board() : nullptr;
    if (!board) return;
    // The finished artwork's view opens once the board has eased back whole; a by-numbers
    // replay shows no interstitial after it.
    board->ResetTransformation([this] { controller.SwitchToVisualizeMode(false); });
  };
  if (SparvoShopView* palette = Palette()) palette->ToggleShop(false, true, resetBoard);
  else resetBoard(true);
}

// ---- Reporting.

std::string CustomByNumbersMode::GetCurrentStepGemId() const {
  const GS::ByNumbersStep* step = CurrentStep();
  return step ? step->key() : std::string();
}

int CustomByNumbersMode::GetCurrentStepRemainingSlots() const {
  const GS::ByNumbersStep* step = CurrentStep();
  // A step with 12 placements and 5 gems placed gives 7.
  return step ? static_cast<int>(step->placements().size()) - placed : -1;
}

int CustomByNumbersMode::GetRemainingStepCount() const {
  const GS::ByNumbersStep* step = CurrentStep();
  // With 10 steps and a current index() of 3 the result is 7.
  return step ? static_cast<int>(Steps().size()) - step->index() : -1;
}

Engine::Vector3 CustomByNumbersMode::ShopGemPosition() const { return ByNumbersScreen::ShopGemPosition(currentItem); }
std::vector<Engine::Vector3> CustomByNumbersMode::AvaillableSlotPositions() const {
  return ByNumbersScreen::EmptySlotPositions(manager ? manager->Board() : nullptr);
}
Engine::Vector3 CustomByNumbersMode::MagicFillButtonPosition() const {
  return ByNumbersScreen::MagicFillButtonPosition(Palette());
}

}  // namespace Velmo::Sparvo
