#pragma once
// GameTimeManager: the player's total foreground time, stored under
// "com.velmo.sparvo.game_time" as the decimal text of whole seconds. Time out of focus does not
// count. A scene component; the event payload and the gem screens read it.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/date_time.h"

namespace Velmo::Analytics {

class GameTimeManager : public Engine::Component {
 public:
  static constexpr const char* kStoreKey = "com.velmo.sparvo.game_time";

  // The registered instance, or null.
  static GameTimeManager* Instance();
  // Adds the time since the last mark and gives the total in whole seconds (truncated).
  int64_t Get();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  double gameTime = 0;
  Engine::DateTime focusTime;

 private:
  void Store();
};

}  // namespace Velmo::Analytics
