#pragma once
// LaunchLink: the link that opened the application (the runner's --deep-link), as the system
// hands it over: its absolute URL, empty when the application was opened without one, and an
// event raised when a link arrives. Main thread.
#include <string>

#include "engine/core/event.h"

namespace Engine {

class LaunchLink {
 public:
  static const std::string& AbsoluteURL();
  // Sets the link and raises DeepLinkActivated with it.
  static void Open(const std::string& url);
  static Event<const std::string&>& DeepLinkActivated();
};

}  // namespace Engine
