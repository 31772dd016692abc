#pragma once
// The progression task of the start-up sequence, once the databases are set up: the local
// record (which then keeps the UI theme manager's saved theme), then the synced record's store
// with the game's factory and upgrader, then the one-time import of the old settings keys; after
// a save database was started anew, the unlocks that the record's match level gives are written
// again. The start-up component subscribes its OnSaved and OnReset handlers in
// `subscribeHandlers`, which runs between the two records.
#include <functional>
#include <string>

namespace Velmo::Sparvo {

class ProgressionStartup {
 public:
  static constexpr const char* SyncedPrefsKey = "com.velmo.sparvo.user_progression";
  static constexpr const char* ProgressPath = "/account/progress/sparvo";

  // Returns whether the synced record was found in the settings store.
  static bool Run(const std::string& apiBaseUrl, const std::function<void()>& subscribeHandlers = {});
};

}  // namespace Velmo::Sparvo
