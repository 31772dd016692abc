#include "engine/app/headless_runner.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Engine {

int RunHeadless(Application& app, const RunnerOptions& options) {
  const double frameSeconds = 1.0 / std::max(1.0, Time::RefreshRate());
  long long frames = 0;
  const long long maxFrames = options.frames.value_or(options.seconds ? -1 : 600);
  while (!app.QuitRequested()) {
    if (maxFrames >= 0 && frames >= maxFrames) break;
    if (options.seconds && Time::RealtimeSinceStartup() + 1e-9 >= *options.seconds) break;
    app.Frame(frameSeconds);
    ++frames;
  }
  app.NotifyQuitting();
  return 0;
}

}  // namespace Engine
