/*
 * Remembers the requested sleep timeout in a service of the current application and logs each
 * request, even one that repeats the current value.
 */
#include "engine/platform/screen_sleep.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

struct ScreenSleepState final : Service {
  int timeout = ScreenSleep::SystemSetting;
};

}  // namespace

int ScreenSleep::Timeout() { return Application::Current().GetService<ScreenSleepState>().timeout; }

void ScreenSleep::SetTimeout(int timeout) {
  Application::Current().GetService<ScreenSleepState>().timeout = timeout;
  // The two negative constants are logged by name, other values as plain numbers.
  Debug::Log(std::string("[Screen] sleep timeout: ") +
             (timeout == NeverSleep ? "never" : timeout == SystemSetting ? "system setting" : std::to_string(timeout)));
}

}  // namespace Engine
