#pragma once
// GamePauseWatcher: turns the application's pause and quit notifications into events for the
// game screen, which saves on a pause, and on a quit that did not follow a pause.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Velmo::Sparvo {

class GamePauseWatcher final : public Engine::Component {
 public:
  Engine::Event<> OnPause;
  Engine::Event<> OnResume;
  // Whether the application was paused when it quit.
  Engine::Event<bool> OnQuit;

  bool IsPaused() const { return _isPaused; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override { OnQuit(_isPaused); }

 private:
  bool _isPaused = false;
};

}  // namespace Velmo::Sparvo
