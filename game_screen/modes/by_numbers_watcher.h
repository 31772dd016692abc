#pragma once
// ByNumbersWatcher: moves the tutorial hand during an ordinary by-numbers game. At the first
// step of a game it points at the tray gem (sliding onto it once, then clicking on it again and
// again) until a gem is painted; later steps, magic steps and automatic fills show nothing.
// A component of the game screen's main view; listens under "sparvo-watcher" while watching.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui_components/tutorial/animated_tutorial_hand.h"

namespace Velmo::Sparvo {

class IByNumbersWatchable;

class ByNumbersWatcher final : public Engine::Component {
 public:
  static constexpr const char* HANDLERS = "sparvo-watcher";
  enum class State { None = 0, DisplayFocusHelp = 1, WaitForUserActivity = 2, DisplayMagicFillHelp = 3, ShopGemTap = 4 };

  void Init(Components::Tutorial::AnimatedTutorialHand& hand, IByNumbersWatchable& watchable);
  void StartWatching();
  void StopWatching();
  // The hand clicking on the magic-gem button in a loop.
  void ShowHandOnMagicButton();

  void Update() override;
  void OnDestroy() override;

  State CurrentState() const { return _currentState; }
  bool Watching() const { return _watching; }

 private:
  void SetState(State state);
  void StopCurrentAnimation();
  bool HandIsAnimating() const;

  Engine::Ref<Components::Tutorial::AnimatedTutorialHand> _hand;
  IByNumbersWatchable* _watchable = nullptr;
  State _currentState = State::WaitForUserActivity;
  float _currentTimeSinceLastStateEnd = 0;
  float _timeBeforeStepStart = 1;
  float _timeForAutoFadeOut = 0.2f;
  bool _watching = false;
  bool _canAnimateShopGemTapMoveHand = false;
};

}  // namespace Velmo::Sparvo
