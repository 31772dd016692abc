/*
 * Runs the screen of a finished picture by passing board gestures to the game manager and button
 * presses to the controller. Enable takes the manager, subscribes to board events and becomes the
 * delegate of both button views; the fade it starts then leads into a replay or the symbolism
 * message. Replay swaps in its own gesture delegate, and OnReplayEnded puts the usual one back, so
 * a path that starts a replay has to end there. Disable gives up the events and the delegates. The
 * pan flags are shared by the board handler and are cleared through ResetPanState.
 */
#include "game_screen/modes/visualize_mode.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/input/gesture_recognizers.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/events/events_manager.h"
#include "game_screen/complete/game_complete_view_config.h"
#include "game_screen/controller/game_view_controller.h"
#include "game_screen/messages/review_utils.h"
#include "game_screen/modes/auto_fill_gestures.h"
#include "gameplay/board/board_view.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/paint/animations_manager.h"
#include "gameplay/paint/gem_extensions.h"
#include "gameplay/paint/paint_engine.h"
#include "gameplay/session/game_manager.h"
#include "gems/views/gem.h"
#include "services/ads/ad_controller.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/social/screen_recorder.h"
#include "ui/controllers/ui_background_view.h"

namespace Velmo::Sparvo {
namespace {

namespace GS = Gameplay::Sparvo;
using Analytics::VelmoAnalyticsEvents;
using Audio::AudioManager;
using Utility::DeviceUtility;
using Utility::Events::EventsManager;

void Haptic() { DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down); }

}  // namespace

VisualizeMode::VisualizeMode(GameViewController& controller_, SpecificButton preset_, bool autoReplay_,
                             bool showAdAfterRecap_)
    : controller(controller_), preset(preset_), autoReplay(autoReplay_), showAdAfterRecap(showAdAfterRecap_) {}

void VisualizeMode::Enable(GS::GameManager& manager_) {
  manager = &manager_;
  // Registered under HANDLERS, the key by which Disable removes it again.
  EventsManager::RegisterEvent<GS::InteractAtBoardEvent>(
      HANDLERS, [this](const void*, const GS::InteractAtBoardEvent& e) { OnInteractAtBoard(e); });
  GameCompleteView* complete = controller.CompleteView();
  if (complete) {
    // The preset picks the look: BackToGame loads the free game's config, Replay the default one.
    // If loading yields nothing, the view keeps the config it has.
    const auto config = GameCompleteViewConfig::TryLoad(preset == SpecificButton::BackToGame ? GameCompleteViewConfig::kFree
                                                                                             : GameCompleteViewConfig::kDefault);
    if (config) complete->SetConfig(*config);
  }
  // Started now so that the request made in OnReplayEnded, after the message, has been prepared in
  // advance.
  controller.MainView().StartRoutine(ReviewUtils::GetPreWarmReviewRequestRoutine());
  controller.ToggleHowToPlay(false);
  if (complete) complete->SetBasicButtonsDelegate(this);
  if (SparvoShopView* palette = controller.ShopWrapper()) {
    palette->SetBasicButtonsDelegate(this);
    // The completion view's own buttons take the corners: the palette's back button would
    // peek out from under its top-left one.
    palette->ToggleBack(false, true);
  }
  Haptic();
  // Board taps are ignored until this callback clears starting. With autoReplay the message waits
  // for the replay's end; otherwise it comes straight away and then toggles the completion view.
  controller.FadeTo(_backgroundType, false, false, [this] {
    starting = false;
    if (autoReplay) {
      Replay(true);
      return;
    }
    // The message callback captures the controller instead of this, so it does not depend on the
    // mode still existing when the message closes.
    GameViewController* screen = &controller;
    controller.ShowSymbolismMessage([screen] { screen->ToggleCompleteView(nullptr); });
  });
}

void VisualizeMode::Disable() {
  if (GameCompleteView* complete = controller.CompleteView()) complete->SetBasicButtonsDelegate(nullptr);
  // The palette's delegate is cleared only if it is still this mode, so that a delegate installed
  // by someone else in the meantime survives.
  if (SparvoShopView* palette = controller.ShopWrapper()) {
    if (palette->BasicButtonsDelegate() == this) palette->SetBasicButtonsDelegate(nullptr);
    palette->ToggleBack(true, true);
  }
  EventsManager::UnregisterEvents(HANDLERS);
  ResetPanState();
}

// Ends both kinds of pan at once. It accepts a null manager and may run when no pan is active, as
// after a tap.
void VisualizeMode::ResetPanState() {
  if (manager) manager->StopPaintEffect();
  moving = false;
  painting = false;
}

void VisualizeMode::Feedback() {
  AudioManager::Play("TickOn", 0, 1);
  Haptic();
}

// ---- Replay.

void VisualizeMode::Replay(bool showMessage) {
  if (!manager) return;
  controller.HideCompleteView(nullptr);
  // Stays in force for the length of the replay; OnReplayEnded resets it.
  manager->SetGestureDelegate(std::make_shared<AutoFillGestures>(controller.ShopWrapper()));
  GS::BoardView* board = manager->Board();
  // Runs later, once the board is back in place, so the manager and its engine are looked up at
  // that point. Without an engine it still goes through OnReplayEnded, which stops the sound just
  // started and restores the gestures.
  auto replay = [this, showMessage] {
    AudioManager::Play("Timelaps", 0.5f, 1);
    GS::PaintEngine* engine = manager ? manager->PaintEngine() : nullptr;
    if (!engine) return OnReplayEnded(showMessage);
    engine->AnimateReplay([this, showMessage] {
      // The flag is cleared before the ad is requested, so one mode shows at most one ad: the
      // first replay to finish gets it, and later ones go directly to OnReplayEnded.
      if (!showAdAfterRecap) return OnReplayEnded(showMessage);
      showAdAfterRecap = false;
      AdController::Instance().DisplayInterstitial(
          "SparvoEnd", [this, showMessage](AdDisplayResult) { OnReplayEnded(showMessage); }, true);
    });
  };
  if (board)
    board->ResetTransformation(replay);
  auto presenting = controller.presentingViewController();
  VelmoAnalyticsEvents::LogReplayTimelapse(presenting ? std::optional<std::string>(presenting->ControllerName())
                                                      : std::nullopt);
  if (!board) replay();
}

void VisualizeMode::OnReplayEnded(bool showMessage) {
  Engine::Debug::Log("[VisualizeMode] replay ended");
  AudioManager::Stop("Timelaps", 0.5f);
  if (SparvoShopView* palette = controller.ShopWrapper()) palette->ToggleSkip(false, true);
  if (manager) manager->ResetGestureDelegate();
  // A replay started from the button passes false and stops here, leaving the completion view
  // hidden until a tap on an empty part of the board.
  if (!showMessage) return;
  GameViewController* screen = &controller;
  controller.ShowSymbolismMessage([screen] { screen->MainView().StartRoutine(ReviewUtils::GetReviewRequestRoutine()); });
}

// ---- Buttons.

void VisualizeMode::ConfigSpecificButtonPressed() {
  Feedback();
  if (preset == SpecificButton::BackToGame)
    controller.ResetVisualizeMode();
  else
    Replay(false);
}

void VisualizeMode::ValidateButtonPressed() {
  // While a recording runs, the press just stops it; leaving takes a second press.
  if (ScreenRecorder::Instance().IsRecording()) {
    ScreenRecorder::Instance().Stop();
    return;
  }
  Feedback();
  if (manager) manager->Leave();
  controller.Leave();
}

void VisualizeMode::SwitchColorButtonPressed() {
  Feedback();
  // Black is the initial value, so the first press gives Default with light true, and the second
  // returns to Black with light false.
  _backgroundType = _backgroundType == BackgroundType::Black ? BackgroundType::Default : BackgroundType::Black;
  const bool light = _backgroundType == BackgroundType::Default;
  controller.FadeTo(_backgroundType, light, false, nullptr);
  VelmoAnalyticsEvents::LogChangeBackground(light ? VelmoAnalyticsEvents::BackgroundMode::Light
                                                  : VelmoAnalyticsEvents::BackgroundMode::Dark);
}

void VisualizeMode::RecordButtonPressed() {
  // The recorder's start is handed over as the toggle's callback, not called here, so that
  // recording follows the change of the view.
  controller.ToggleCompleteView([] { ScreenRecorder::Instance().Start(); });
}

void VisualizeMode::ShareButtonPressed(const std::vector<OverlaysData>& overlays) {
  Feedback();
  controller.ShareScreenshot(overlays);
}

void VisualizeMode::SkipButtonPressed() { GS::AnimationsManager::CompleteAllPaintingSequences(); }

// ---- Board.

void VisualizeMode::OnInteractAtBoard(const GS::InteractAtBoardEvent& e) {
  if (!manager) return;
  // Null for a gesture of another kind, which is why the viewport calls below test it.
  const auto* pan = dynamic_cast<const Engine::PanGestureRecognizer*>(e.gesture);
  switch (e.interactionType) {
    case GS::InteractionType::PanBegan:
      // The finger count is read only when a pan begins: one finger paints, two move the viewport,
      // three or more do neither. Later events go by the moving flag.
      if (e.touchCount == 1) {
        painting = true;
        manager->StartPaintEffectAuto();
      } else if (e.touchCount == 2) {
        moving = true;
        if (pan) manager->MoveViewport(pan->FocusPosition(), pan->DeltaSinceLastUpdate());
      }
      break;
    case GS::InteractionType::PanExecuting:
      if (moving && pan) manager->MoveViewport(pan->FocusPosition(), pan->DeltaSinceLastUpdate());
      break;
    case GS::InteractionType::PanEnded:
      // The velocity has to be handed over before ResetPanState clears moving.
      if (moving && pan) manager->StopMoveViewport(pan->Velocity());
      ResetPanState();
      break;
    case GS::InteractionType::Tap: {
      if (starting) break;
      const auto& pairs = e.pairs();
      if (pairs.empty()) {
        controller.ToggleCompleteView(nullptr);
      } else {
        // The first pair alone decides which gem shakes. The haptic plays even if that gem no
        // longer exists.
        if (Gems::Gem* gem = pairs.front().gem.Get()) GS::GemExtensions::Shake(*gem, false, true);
        Haptic();
      }
      ResetPanState();
      break;
    }
    default: break;
  }
}

}  // namespace Velmo::Sparvo
