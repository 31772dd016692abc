/*
 * Passes each start-up call on to the object that does the work: the loading screen, the root
 * controller's static steps or the tab bar.
 */
#include "shell/startup/shell_startup_screens.h"

#include "shell/root/root_controller.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"

namespace Velmo::Sparvo {

void ShellStartupScreens::SetProgression(float value) {
  if (loading_) loading_->SetProgression(value);
}

void ShellStartupScreens::FontIsReady() {
  if (loading_) loading_->FontIsReady();
}

void ShellStartupScreens::ShowMessage(const std::string& title, const std::string& message, const std::string& buttonText,
                                      std::function<void()> onButtonClick) {
  if (loading_) loading_->ShowMessage(title, message, buttonText, std::move(onButtonClick));
}

// The model is made even when the loading screen is gone, because AddPart, AddSubPart and
// SetCompletion use progress_ without a check. They may be called only between this and
// DropProgressModel.
void ShellStartupScreens::NewProgressModel() {
  progress_ = std::make_shared<LoadingProgressHandler>();
  if (loading_) loading_->SetProgressHandler(progress_);
}

void ShellStartupScreens::InitRootController() { RootController::InitRootController(); }
void ShellStartupScreens::InitScreenOrientationObserver() { RootController::InitScreenOrientationObserver(); }
void ShellStartupScreens::SendDeviceIdentity() { RootController::SendDeviceIdentity(); }
void ShellStartupScreens::EnableSensors() { RootController::EnableSensors(); }

void ShellStartupScreens::DismissToLibrary() {
  // Without a tab bar, as before the root controller has built it, there is nothing to dismiss.
  if (auto* tabs = SparvoTabBarViewController::Instance()) tabs->ChainedDismissToLibrary(true, nullptr);
}

}  // namespace Velmo::Sparvo
