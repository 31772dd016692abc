/*
 * Shows a hint on the tray gem at the start of a by-numbers game and withdraws it once the player
 * acts. Event handlers set the state, and Update animates the hand only in ShopGemTap, after a
 * delay. The hint on the magic button is separate: ShowHandOnMagicButton starts it on demand,
 * without looking at the state. Init must supply the hand and the watchable first, and the
 * handlers must be removed before the component goes away.
 */
#include "game_screen/modes/by_numbers_watcher.h"

#include "engine/core/time.h"
#include "foundation/events/events_manager.h"
#include "game_screen/modes/by_numbers_screen_support.h"
#include "game_screen/modes/by_numbers_watchable.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/model/by_numbers_steps.h"

namespace Velmo::Sparvo {
namespace {

namespace GS = Gameplay::Sparvo;
using Utility::Events::EventsManager;
using Components::Tutorial::AnimatedTutorialHand;

}  // namespace

// The watchable is held as a raw pointer and must outlive its use here.
void ByNumbersWatcher::Init(AnimatedTutorialHand& hand, IByNumbersWatchable& watchable) {
  _hand = &hand;
  _watchable = &watchable;
}

void ByNumbersWatcher::StartWatching() {
  EventsManager::RegisterEvent<GS::BoardGemAddingEvent>(HANDLERS, [this](const void*, const GS::BoardGemAddingEvent&) {
    StopCurrentAnimation();
    SetState(State::WaitForUserActivity);
  });
  EventsManager::RegisterEvent<GS::EmbossFocusEvent>(HANDLERS, [this](const void*, const GS::EmbossFocusEvent&) {
    // A focus while the hand is idle changes neither state nor timer, so a hint still waiting for
    // its delay is not cancelled.
    if (!HandIsAnimating()) return;
    StopCurrentAnimation();
    SetState(State::WaitForUserActivity);
  });
  EventsManager::RegisterEvent<GS::ByNumbersModeEvents::NextStepEvent>(
      HANDLERS, [this](const void*, const GS::ByNumbersModeEvents::NextStepEvent& e) {
        // The magic-fill test comes first, so such a step gets its help state even when there is a
        // previous step. An event with no previous step is the opening one and arms the tray hint.
        if (e.next && e.next->magicFill()) {
          StopCurrentAnimation();
          SetState(State::DisplayMagicFillHelp);
        } else if (e.previous) {
          // A hand still moving is left to go on, and the state stays as it was.
          if (HandIsAnimating()) return;
          StopCurrentAnimation();
          SetState(State::WaitForUserActivity);
        } else {
          StopCurrentAnimation();
          // Arms the move-in for one pass; later passes only click.
          _canAnimateShopGemTapMoveHand = true;
          SetState(State::ShopGemTap);
        }
      });
  EventsManager::RegisterEvent<GS::AutoFillWillStartEvent>(HANDLERS, [this](const void*, const GS::AutoFillWillStartEvent&) {
    StopCurrentAnimation();
    SetState(State::None);
  });
  _watching = true;
}

void ByNumbersWatcher::StopWatching() {
  _watching = false;
  StopCurrentAnimation();
  EventsManager::UnregisterEvents(HANDLERS);
}

void ByNumbersWatcher::OnDestroy() {
  if (_watching) EventsManager::UnregisterEvents(HANDLERS);
  _watching = false;
}

// Restarts the delay even when the state stays the same.
void ByNumbersWatcher::SetState(State state) {
  _currentState = state;
  _currentTimeSinceLastStateEnd = 0;
}

bool ByNumbersWatcher::HandIsAnimating() const { return _hand && _hand->HasAnimationInProgress(); }

void ByNumbersWatcher::StopCurrentAnimation() {
  ByNumbersScreen::StopHandAnimation(_hand.Get(), _timeForAutoFadeOut);
}

void ByNumbersWatcher::Update() {
  _currentTimeSinceLastStateEnd += Engine::Time::DeltaTime();
  AnimatedTutorialHand* hand = _hand.Get();
  if (!_watching || !hand || !_watchable || _currentTimeSinceLastStateEnd <= _timeBeforeStepStart ||
      hand->HasAnimationInProgress() || _currentState != State::ShopGemTap)
    return;
  const Engine::Vector3 gem = _watchable->ShopGemPosition();
  if (_canAnimateShopGemTapMoveHand) {
    // Cleared before the animation starts, so the next idle Update goes on to the click.
    _canAnimateShopGemTapMoveHand = false;
    // For a gem at (500, 300) the hand appears at (700, 150), passes (600, 200) and ends on the
    // gem.
    hand->SetPosition(gem + Engine::Vector3(200, -150, 0));
    hand->Show(0.4f);
    AnimatedTutorialHand::PathArgs path;
    path.path = {gem + Engine::Vector3(100, -100, 0), gem};
    path.duration = 0.6f;
    path.ease = Engine::Ease::OutQuad;
    path.type = Engine::PathType::CatmullRom;
    path.mode = Engine::PathMode::Full3D;
    hand->AnimatePath(path);
    return;
  }
  hand->SetPosition(gem);
  // The Ref lets the callback do nothing if the hand has gone by the time it runs.
  hand->Show(0.8f, [ref = _hand] {
    if (auto* h = ref.Get()) h->AnimateClick(0.2f);
  });
}

void ByNumbersWatcher::ShowHandOnMagicButton() {
  AnimatedTutorialHand* hand = _hand.Get();
  if (!hand || !_watchable) return;
  // The small offset places the hand slightly to the side of the button's position, and the click
  // then loops until something stops the hand.
  hand->SetPosition(_watchable->MagicFillButtonPosition() + Engine::Vector3(12, -12, 0));
  hand->Show(0.3f, [ref = _hand] {
    if (auto* h = ref.Get()) h->AnimateClickLoop(0.2f, 0.8f);
  });
}

}  // namespace Velmo::Sparvo
