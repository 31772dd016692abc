#pragma once
// The automation hooks' common ground: they act once the whole start-up sequence has run to its
// end (Main initialised, the tab bar root), on the next frame, so the library's first appearance
// has taken place; and they act from the library.
#include <functional>
#include <string>

namespace Velmo::Sparvo {

class NewLibraryViewController;
class SparvoTabBarViewController;

// Logs the hook's failure as an error and makes the run end with exit code 1 (the run goes on,
// so its screenshots still show what the hook left).
void FailHook(const std::string& hookName, const std::string& what);
bool AnyHookFailed();

// Prints what a hook did ("sparvo: showing library") and logs it, so that a runner script can
// wait for it.
void AnnounceHook(const std::string& line);

// Puts an object named after the hook into the scene that runs the action once, then goes.
void RunAfterStartup(const std::string& hookName, std::function<void()> action);

// Runs the action with the library tab in front and nothing over it: what the library's first
// appearance presented (the tutorial, on a first launch; the consent popup, passed without
// accepting the agreements, on a launch without them) is dismissed first, without animation,
// and the action waits until it is gone; a launch of the library still loading stops when the
// action presents over it. Logs an
// error naming the hook when there is no tab bar.
void WithTheLibraryInFront(const std::string& hookName,
                           std::function<void(SparvoTabBarViewController&, NewLibraryViewController&)> action);

}  // namespace Velmo::Sparvo
