#pragma once
// Application focus and pause as Android reports them, on top of Application::SetFocused and
// SetPaused: leaving the application loses focus and then pauses it; coming back resumes it and
// then gives focus back. The window runner and the tests call these.
namespace Engine::Lifecycle {

void EnterBackground();
void ReturnToForeground();

}  // namespace Engine::Lifecycle
