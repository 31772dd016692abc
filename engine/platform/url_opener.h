#pragma once
// Opening an address in the system browser or store: the request is logged and kept (there is
// no browser here), so tests and tools see what the game opened. Main thread.
#include <string>
#include <vector>

namespace Engine {

class UrlOpener {
 public:
  static void Open(const std::string& url);
  // Every address opened in this run, in order.
  static const std::vector<std::string>& Opened();
};

}  // namespace Engine
