#include "engine/app/headless_runner.h"

#include <algorithm>

#include "engine/app/run_setup.h"
#include "engine/core/time.h"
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
  while (!app.QuitRequested() && !limits.Reached(frames, Time::RealtimeSinceStartup())) {
    player->BeforeFrame(Time::RealtimeSinceStartup() + frameSeconds);
    SyncScreenSize();
    app.Frame(frameSeconds);
    ++frames;
    player->AfterFrame(Time::RealtimeSinceStartup());
  }
  app.NotifyQuitting();
  return player->Finish() > 0 ? 1 : 0;
}

}  // namespace Engine
