#pragma once
// Application focus and pause as Android reports them, on top of Application::SetFocused and
// SetPaused: leaving the application loses focus and then pauses it; coming back resumes it and
// then gives focus back. The window runner and the tests call these.
#include <string_view>

namespace Engine::Lifecycle {

void EnterBackground();
// Coming back by other means than a notification: no notification opened the application.
void ReturnToForeground();
// The player taps the latest delivered notification of the channel (LocalNotifications): the
// application comes back with it as the last responded notification, leaving the foreground
// first when it was there (the shade was pulled over it). False, and nothing happens, when no
// notification of the channel was delivered.
bool ReturnByNotification(std::string_view channel);

}  // namespace Engine::Lifecycle
