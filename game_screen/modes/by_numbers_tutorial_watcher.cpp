/*
 * Steps through a fixed table of hand states, driven by game events, and replays the matching hand
 * animation from Update. Init must come before StartWatching, since Update does nothing without a
 * hand and a watchable. Events move the state within a step or on to the next step, and each move
 * stops the hand and restarts the waiting time. Handlers capture the component, so they are
 * removed in StopWatching or at the latest in OnDestroy.
 */
#include "game_screen/modes/by_numbers_tutorial_watcher.h"

#include "engine/core/time.h"
#include "foundation/config/layout_facade.h"
#include "foundation/events/events_manager.h"
#include "game_screen/modes/by_numbers_screen_support.h"
#include "game_screen/modes/by_numbers_watchable.h"
#include "gameplay/events/gameplay_events.h"

namespace Velmo::Sparvo {
namespace {

namespace GS = Gameplay::Sparvo;
using Utility::Events::EventsManager;
using Components::Tutorial::AnimatedTutorialHand;

constexpr float kAutoFadeOut = 0.2f;

// A drag from the first point of a path along the rest, fading in and out around it.
AnimatedTutorialHand::DragTimings DragTimings() {
  AnimatedTutorialHand::DragTimings t;
  t.fadeInDuration = 0.6f;
  t.fadeOutDuration = 1;
  t.fingerDownDurationBeforeMove = 0.5f;
  t.fingerDownDurationAfterMove = 0;
  t.fingerUpDurationAfterFadeIn = 0;
  t.fingerUpDurationBeforeFadeOut = 0.1f;
  return t;
}

void ClickAfterFadeIn(AnimatedTutorialHand& hand, Engine::Vector3 at) {
  hand.SetPosition(at);
  hand.SetFingerUp();
  // The callback holds a Ref and not a raw pointer, because the hand may be destroyed before the
  // fade-in ends.
  hand.Show(0.8f, [ref = Engine::Ref<AnimatedTutorialHand>(&hand)] {
    if (auto* h = ref.Get()) h->AnimateClick(0.2f);
  });
}

}  // namespace

// Resets progress to the first entry of the step table, whose state is DragGem. The watchable is
// kept as a raw pointer, so it must outlive the watching.
void ByNumbersTutorialWatcher::Init(AnimatedTutorialHand& hand, IByNumbersWatchable& watchable) {
  _hand = &hand;
  _watchable = &watchable;
  hand.Hide(0);
  _currentStep = 0;
  _currentStateIndex = 0;
  _currentTimeSinceLastStepEnd = 0;
  _currentState = State::DragGem;
}

// Only DragGem and ShopGemTap are left through their own events. Paint and GemTap have none and
// end with NextStepEvent, which also moves on from any other state.
void ByNumbersTutorialWatcher::StartWatching() {
  EventsManager::RegisterEvent<GS::EmbossFocusEvent>(HANDLERS, [this](const void*, const GS::EmbossFocusEvent&) {
    // Without this test, a focus during a drag or paint state would skip ahead in the table.
    if (_currentState == State::ShopGemTap) NextState();
  });
  EventsManager::RegisterEvent<GS::ByNumbersModeEvents::NextStepEvent>(
      HANDLERS, [this](const void*, const GS::ByNumbersModeEvents::NextStepEvent&) { NextTutorialStep(); });
  EventsManager::RegisterEvent<GS::BoardAnimationEvent::Add::Drop>(HANDLERS,
                                                                    [this](const void*, const GS::BoardAnimationEvent::Add::Drop&) {
                                                                      if (_currentState == State::DragGem) NextState();
                                                                    });
  _watching = true;
}

void ByNumbersTutorialWatcher::StopWatching() {
  _watching = false;
  StopCurrentAnimation();
  EventsManager::UnregisterEvents(HANDLERS);
}

// Removes the handlers but leaves the hand alone, unlike StopWatching.
void ByNumbersTutorialWatcher::OnDestroy() {
  if (_watching) EventsManager::UnregisterEvents(HANDLERS);
  _watching = false;
}

void ByNumbersTutorialWatcher::StopCurrentAnimation() {
  ByNumbersScreen::StopHandAnimation(_hand.Get(), kAutoFadeOut);
}

void ByNumbersTutorialWatcher::NextState() {
  StopCurrentAnimation();
  ++_currentStateIndex;
  const auto& states = kTutorialSteps[static_cast<size_t>(_currentStep)];
  // In step 0 the index goes from 0 to 1 and gives Paint; an index of 2 would be past the row and
  // gives None, which animates nothing.
  _currentState = _currentStateIndex < static_cast<int>(states.size()) ? states[static_cast<size_t>(_currentStateIndex)]
                                                                       : State::None;
  _currentTimeSinceLastStepEnd = 0;
}

// Each event received counts as one finished step, whatever it contains. Four of them take the
// step from 0 to 4, the table's size, which ends the watching before the table is read out of
// range.
void ByNumbersTutorialWatcher::NextTutorialStep() {
  StopCurrentAnimation();
  ++_currentStep;
  if (_currentStep >= static_cast<int>(kTutorialSteps.size())) {
    _currentState = State::None;
    StopWatching();
    return;
  }
  _currentStateIndex = 0;
  _currentState = kTutorialSteps[static_cast<size_t>(_currentStep)][0];
  _currentTimeSinceLastStepEnd = 0;
}

void ByNumbersTutorialWatcher::Update() {
  if (!_watching) return;
  _currentTimeSinceLastStepEnd += Engine::Time::DeltaTime();
  AnimatedTutorialHand* hand = _hand.Get();
  // The time is reset on a state change but not when an animation ends. The first animation
  // therefore waits for more than 1 s, and repeats follow as soon as the hand is idle.
  if (!hand || !_watchable || _currentTimeSinceLastStepEnd <= _timeBeforeStepStart || hand->HasAnimationInProgress())
    return;
  Animate();
}

// Relies on Update having checked the hand and the watchable, as it uses both without a test.
void ByNumbersTutorialWatcher::Animate() {
  AnimatedTutorialHand& hand = *_hand.Get();
  switch (_currentState) {
    case State::DragGem: {
      const std::vector<Engine::Vector3> slots = _watchable->AvaillableSlotPositions();
      // With no free slot nothing starts, and the next Update tries again.
      if (slots.empty()) return;
      hand.SetPosition(_watchable->ShopGemPosition());
      AnimatedTutorialHand::PathArgs path;
      // The hand already stands on the tray gem, so the path needs just its target.
      path.path = {slots.front()};
      path.duration = 1;
      path.ease = Engine::Ease::InOutQuad;
      hand.AnimateDragWithFade(path, DragTimings());
      return;
    }
    case State::Paint: {
      std::vector<Engine::Vector3> slots = _watchable->AvaillableSlotPositions();
      if (slots.empty()) return;
      hand.SetPosition(slots.front());
      AnimatedTutorialHand::PathArgs path;
      path.path = std::move(slots);
      // The stroke lasts the configured fill duration however many slots it crosses, so more slots
      // mean a faster hand.
      path.duration = Facade::mainConfig().fillDuration;
      path.ease = Engine::Ease::InOutQuad;
      path.type = Engine::PathType::CatmullRom;
      hand.AnimateDragWithFade(path, DragTimings());
      return;
    }
    case State::ShopGemTap: ClickAfterFadeIn(hand, _watchable->ShopGemPosition()); return;
    case State::GemTap: {
      const std::vector<Engine::Vector3> slots = _watchable->AvaillableSlotPositions();
      if (!slots.empty()) ClickAfterFadeIn(hand, slots.front());
      return;
    }
    case State::None: return;
  }
}

}  // namespace Velmo::Sparvo
