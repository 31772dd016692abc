/*
 * Stores the new pause state before raising the event, so a handler reading IsPaused sees it.
 */
#include "browsing/launcher/game_pause_watcher.h"

namespace Velmo::Sparvo {

void GamePauseWatcher::OnApplicationPause(bool paused) {
  _isPaused = paused;
  if (paused)
    OnPause();
  else
    OnResume();
}

}  // namespace Velmo::Sparvo
