#pragma once
// AudioEventIds: the sounds of the account screens, empty until the host sets them. An empty id
// plays nothing.
#include <string>

namespace Velmo::Connect {

struct AudioEventIds {
  static inline std::string Tick;           // as an account screen hides
  static inline std::string Scroll;         // as the sign-in carousel passes an item
  static inline std::string PopupShowAnim;  // not played by any screen

  // Plays the id through the audio manager, unless it is empty.
  static void PlayIfSet(const std::string& id);
};

}  // namespace Velmo::Connect
