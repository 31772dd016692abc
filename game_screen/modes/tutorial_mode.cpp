/*
 * Runs a by-numbers artwork as a guided game with a hand on the screen, built on ByNumbersMode.
 * Enable creates the hand and its watcher, registers the event handlers and shows a welcome
 * message, whose callback brings in the palette and later starts the watcher. Step changes are
 * logged and, after the first, show the gem's name. The end of the game removes the hand and plays
 * a chain of callbacks that finishes by leaving; the skip button leaves directly.
 */
#include "game_screen/modes/tutorial_mode.h"

#include "foundation/config/layout_facade.h"
#include "foundation/events/events_manager.h"
#include "ui/controllers/ui_background_view.h"
#include "gems/views/gem.h"
#include "game_screen/controller/game_view_controller.h"
#include "game_screen/messages/info_message_data.h"
#include "game_screen/modes/by_numbers_screen_support.h"
#include "game_screen/modes/by_numbers_tutorial_watcher.h"
#include "engine/tween/tweening.h"
#include "gameplay/board/board_view.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/session/game_manager.h"
#include "gameplay/shop/shop_item.h"
#include "services/analytics/velmo_analytics_events.h"

namespace Velmo::Sparvo {
namespace {

namespace GS = Gameplay::Sparvo;
using Audio::AudioManager;
using Utility::Events::EventsManager;
using Analytics::VelmoAnalyticsEvents;

}  // namespace

// The base is built before config_, so it reads config while the values are still there; moving
// config in the base initialiser instead would leave config_ with a moved-from value.
TutorialMode::TutorialMode(GameViewController& controller_, GS::ByNumbersSteps steps_, int complexity_, Config config)
    : ByNumbersMode(std::move(steps_), config), controller(controller_), complexity(complexity_), config_(std::move(config)) {
  canMove = false;
  stepChanged = [this](const GS::ByNumbersStep&) { OnStepChanged(); };
}

SparvoShopView* TutorialMode::Palette() const { return controller.ShopWrapper(); }

void TutorialMode::Enable(GS::GameManager& manager_) {
  ByNumbersMode::Enable(manager_);
  UI::UIView& mainView = controller.MainView();
  tutorialHand = &ByNumbersScreen::CreateHand(mainView);
  // The watcher is given a reference to the hand, so the hand has to be created first.
  auto& w = mainView.GetGameObject().AddComponent<ByNumbersTutorialWatcher>();
  w.Init(*tutorialHand.Get(), *this);
  watcher = &w;
  if (GS::BoardView* board = manager_.Board()) board->SetMaxScaleOverride(kMaxScale);

  if (SparvoShopView* palette = Palette()) {
    palette->SetBasicButtonsDelegate(this);
    palette->ToggleBack(false, false);
  }
  controller.ToggleHowToPlay(false);

  EventsManager::RegisterEvent<GS::GameFinishEvent>(HANDLERS, [this](const void*, const GS::GameFinishEvent&) { OnGameFinish(); });
  EventsManager::RegisterEvent<GS::InteractAtShopItemEvent>(HANDLERS, [this](const void*, const GS::InteractAtShopItemEvent& e) {
    if (manager) ByNumbersScreen::TrayFeedback(Palette(), *manager, e);
  });
  EventsManager::RegisterEvent<GS::BoardGemAddingEvent>(HANDLERS, [this](const void*, const GS::BoardGemAddingEvent& e) {
    if (const Gems::Gem* gem = e.gem.Get()) ByNumbersScreen::DisplayGemName(Palette(), gem->ID(), 0.5f, 0.5f, 0, false);
  });
  ByNumbersScreen::PlayCollisionOnLanding(HANDLERS);

  const MainConfig& main = Facade::mainConfig();
  InfoMessageData welcome(main.TutoWelcomeMessage, config_.WelcomeMessageTextColor, config_.WelcomeMessageBackgroundBlurColor,
                          config_.WelcomeMessageTextFontStyle, InfoMessageData::InfoLayoutPosition::Top,
                          AudioEventID::SparvoSymbolic);
  // Skip and shop are toggled on only in this callback, after the welcome. ready is set in the
  // same call, without waiting for the delayed start of the watcher.
  controller.ShowMessage(welcome, [this] {
    if (SparvoShopView* palette = Palette()) {
      palette->ToggleSkip(true, true);
      palette->ToggleShop(true, true);
    }
    // The hand starts when the name has faded in; the palette drops the callback of a name
    // already shown, so the start is timed here.
    constexpr float kNameFade = 0.5f, kNameDelay = 0.3f;
    ByNumbersScreen::DisplayGemName(Palette(), currentItem ? currentItem->GetGemId() : std::string(), kNameFade, kNameFade,
                                    kNameDelay, true);
    // With these values the wait is 2 * 0.5 + 0.3 = 1.3 seconds. The callback holds the watcher's
    // reference and resolves it only when the delay ends, so leaving during the wait does not
    // start a watcher that is gone.
    Engine::Tweening::DelayedCall(2 * kNameFade + kNameDelay, [ref = watcher] {
      if (auto* w = ref.Get()) w->StartWatching();
    }, false).SetLink(controller.MainView().GetGameObject());
    ready = true;
  });
}

void TutorialMode::Disable() {
  ByNumbersMode::Disable();
  StopHand();
  if (SparvoShopView* palette = Palette()) {
    palette->SetBasicButtonsDelegate(nullptr);
    palette->ToggleSkip(false, false);
    palette->ToggleShop(false, false);
  }
}

// Called both at the end of the game and from Disable. Clearing watcher makes a second call skip
// the stop and destroy.
void TutorialMode::StopHand() {
  if (ByNumbersTutorialWatcher* w = watcher.Get()) {
    w->StopWatching();
    Engine::Destroy(w);
  }
  watcher = nullptr;
  ByNumbersScreen::DestroyHand(tutorialHand, controller.MainView());
}

// A change with no selected item is neither counted nor logged. The first counted step shows no
// name here because the welcome callback in Enable does it.
void TutorialMode::OnStepChanged() {
  if (!currentItem) return;
  ++stepIndex;
  int itemIndex = 0;
  // Without a current step the logged index stays 0.
  if (const GS::ByNumbersStep* step = CurrentStep()) itemIndex = step->index();
  controller.LogTutorialStep(itemIndex, stepIndex, complexity);
  if (stepIndex > 1) ByNumbersScreen::DisplayGemName(Palette(), currentItem->GetGemId(), 0.5f, 0.5f, 0, true);
}

// Only the last step gets the base behaviour: with 5 steps that is index 4, as 4 + 1 == 5. Earlier
// steps, or no step at all, just shake the item, and an item that cannot shake is left alone.
void TutorialMode::ShakeItemAndFocusEmboss(const GS::ShopItemRef& item) {
  const GS::ByNumbersStep* step = CurrentStep();
  if (step && step->index() + 1 == static_cast<int>(Steps().size())) return ByNumbersMode::ShakeItemAndFocusEmboss(item);
  if (auto* shakable = dynamic_cast<GS::IShakableShopItem*>(item.Get())) shakable->Shake(true, true, 0.4f);
}

void TutorialMode::SkipButtonPressed() {
  VelmoAnalyticsEvents::LogTutorialSkip();
  if (manager) manager->Leave();
  controller.Leave();
}

void TutorialMode::OnGameFinish() {
  const MainConfig& main = Facade::mainConfig();
  auto message = [&](const std::string& term) {
    return InfoMessageData(term, config_.GameEndMessageTextColor, config_.GameEndMessageBackgroundBlurColor,
                           config_.GameEndMessageTextFontStyle, main.mainTextColor, InfoMessageData::InfoLayoutPosition::Top,
                           AudioEventID::SparvoSymbolic);
  };
  InfoMessageData great = message(main.TutoGreatMessage);
  InfoMessageData discover = message(main.TutoDiscoverMessage);
  // The hand goes before the closing sequence, so it does not stay over the fade and the messages.
  StopHand();
  SparvoShopView* palette = Palette();
  if (palette) palette->ToggleSkip(false, true);
  auto leave = [this] {
    VelmoAnalyticsEvents::LogTutorialComplete(0);
    if (manager) manager->Leave();
    controller.Leave();
  };
  // The closing lambdas are written in reverse order of running, each capturing the next by value
  // because they outlive this method. The order at run time is hide shop, reset board, fade to
  // black, great message, discover message, leave.
  auto messages = [this, great, discover, leave] {
    controller.ShowMessage(great, [this, discover, leave] { controller.ShowMessage(discover, leave); });
  };
  auto fadeToBlack = [this, messages] {
    controller.FadeTo(SparvoBackgroundView::BackgroundType::Black, false, false, messages);
  };
  auto resetBoard = [this, fadeToBlack](bool) {
    // A missing board, like a missing palette below, skips its own stage but still calls the next
    // one; otherwise the chain would stop and the game would never be left.
    if (GS::BoardView* board = manager ? manager->Board() : nullptr) board->ResetTransformation(fadeToBlack);
    else fadeToBlack();
  };
  if (palette) palette->ToggleShop(false, true, resetBoard);
  else resetBoard(true);
}

Engine::Vector3 TutorialMode::ShopGemPosition() const { return ByNumbersScreen::ShopGemPosition(currentItem); }
// Worked out from the board at each call, so slots filled since the last call are not kept in a
// stale list.
std::vector<Engine::Vector3> TutorialMode::AvaillableSlotPositions() const {
  return ByNumbersScreen::EmptySlotPositions(manager ? manager->Board() : nullptr);
}
Engine::Vector3 TutorialMode::MagicFillButtonPosition() const { return ByNumbersScreen::MagicFillButtonPosition(Palette()); }

}  // namespace Velmo::Sparvo
