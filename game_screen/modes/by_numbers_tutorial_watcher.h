#pragma once
// ByNumbersTutorialWatcher: moves the tutorial hand through the guided first game. Each of the
// first four steps has two hand states: three times dragging the tray gem onto a slot and then
// painting over the step's slots, and in the fourth step tapping the tray gem and then a slot.
// A state's animation repeats until the player's move advances it (a dropped gem, a focus on an
// empty slot); each step change starts the next tutorial step, and the watcher stops after the
// fourth. A component of the game screen's main view; listens under "sparvo-watcher".
#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui_components/tutorial/animated_tutorial_hand.h"

namespace Velmo::Sparvo {

class IByNumbersWatchable;

class ByNumbersTutorialWatcher final : public Engine::Component {
 public:
  static constexpr const char* HANDLERS = "sparvo-watcher";
  enum class State { None = 0, DragGem = 1, Paint = 2, ShopGemTap = 3, GemTap = 4 };
  static constexpr std::array<std::array<State, 2>, 4> kTutorialSteps{{{State::DragGem, State::Paint},
                                                                       {State::DragGem, State::Paint},
                                                                       {State::DragGem, State::Paint},
                                                                       {State::ShopGemTap, State::GemTap}}};

  void Init(Components::Tutorial::AnimatedTutorialHand& hand, IByNumbersWatchable& watchable);
  void StartWatching();
  void StopWatching();

  void Update() override;
  void OnDestroy() override;

  State CurrentState() const { return _currentState; }
  int CurrentStep() const { return _currentStep; }
  bool Watching() const { return _watching; }

 private:
  void NextState();
  void NextTutorialStep();
  void StopCurrentAnimation();
  void Animate();

  Engine::Ref<Components::Tutorial::AnimatedTutorialHand> _hand;
  IByNumbersWatchable* _watchable = nullptr;
  bool _watching = false;
  int _currentStep = 0;
  int _currentStateIndex = 0;
  State _currentState = State::DragGem;
  float _currentTimeSinceLastStepEnd = 0;
  float _timeBeforeStepStart = 1;
};

}  // namespace Velmo::Sparvo
