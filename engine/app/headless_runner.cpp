#include "engine/app/headless_runner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/run_setup.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"

namespace Engine {

int RunHeadless(Application& app, const RunnerOptions& options) {
  auto player = PrepareRun(options);
  if (!player) return 2;
  const Device& device = Device::Current();
  Render::Renderer::Get().CreateHeadless(device.ScreenWidth(), device.ScreenHeight());
  const double frameSeconds = 1.0 / std::max(1.0, Time::RefreshRate());
  const RunLimits limits = LimitsFor(options, *player, frameSeconds);
  long long frames = 0;
  bool scriptDone = false;
  while (!app.QuitRequested() && !limits.Reached(frames, Time::RealtimeSinceStartup()) && !scriptDone) {
    player->BeforeFrame(Time::RealtimeSinceStartup() + frameSeconds);
    SyncScreenSize();
    app.Frame(frameSeconds);
    ++frames;
    player->AfterFrame(Time::RealtimeSinceStartup());
    scriptDone = limits.untilScriptDone && player->Done();
    // While the game waits on the network, its time runs no faster than the server answers, as
    // on a device: a run's timed input and screenshots never overtake a download.
    if (Net::WebRequest::InFlightCount() > 0) std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds));
  }
  app.NotifyQuitting();
  return player->Finish() > 0 ? 1 : 0;
}

}  // namespace Engine
