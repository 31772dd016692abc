/*
 * Switches the application's focus and pause state in a fixed order, and keeps the last
 * notification response in step with how the player came back.
 */
#include "engine/platform/app_lifecycle.h"

#include "engine/core/application.h"
#include "engine/platform/local_notifications.h"

namespace Engine::Lifecycle {
namespace {

void Resume(Application& app) {
  app.SetPaused(false);
  app.SetFocused(true);
}

}  // namespace

void EnterBackground() {
  auto& app = Application::Current();
  app.SetFocused(false);
  app.SetPaused(true);
}

void ReturnToForeground() {
  auto& app = Application::Current();
  // When the application was not paused, nothing was left, so the response stays.
  if (app.IsPaused()) LocalNotifications::ForgetResponse();
  Resume(app);
}

bool ReturnByNotification(std::string_view channel) {
  if (!LocalNotifications::TapLatestDelivered(channel)) return false;
  auto& app = Application::Current();
  if (!app.IsPaused()) EnterBackground();
  Resume(app);
  return true;
}

}  // namespace Engine::Lifecycle
