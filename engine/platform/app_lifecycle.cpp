#include "engine/platform/app_lifecycle.h"

#include "engine/core/application.h"

namespace Engine::Lifecycle {

void EnterBackground() {
  auto& app = Application::Current();
  app.SetFocused(false);
  app.SetPaused(true);
}

void ReturnToForeground() {
  auto& app = Application::Current();
  app.SetPaused(false);
  app.SetFocused(true);
}

}  // namespace Engine::Lifecycle
