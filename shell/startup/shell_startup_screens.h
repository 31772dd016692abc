#pragma once
// ShellStartupScreens: the screens the start-up drives in the game: the scene's loading screen
// (LoadingForeground) with a new progress model per run of the sequence, and the root
// controller's steps (RootController); a sign-out after start-up dismisses back to the library
// through the main tab bar. A loading screen that is gone (the library removed it) is skipped.
#include <memory>

#include "engine/core/object.h"
#include "shell/loading/loading_foreground.h"
#include "shell/loading/loading_progress_handler.h"
#include "shell/startup/startup_screens.h"

namespace Velmo::Sparvo {

class ShellStartupScreens final : public StartupScreens {
 public:
  explicit ShellStartupScreens(LoadingForeground& loading) : loading_(&loading) {}

  void SetProgression(float value) override;
  void FontIsReady() override;
  void ShowMessage(const std::string& title, const std::string& message, const std::string& buttonText,
                   std::function<void()> onButtonClick) override;

  void NewProgressModel() override;
  void AddPart(const std::string& part, float weight) override { progress_->AddPart(part, weight); }
  void AddSubPart(const std::string& part, const std::string& subPart, float weight) override {
    progress_->AddSubPart(part, subPart, weight);
  }
  void SetCompletion(const std::string& part, const std::string& subPart, float completion) override {
    progress_->SetCompletion(part, subPart, completion);
  }
  void DropProgressModel() override { progress_.reset(); }

  void InitRootController() override;
  void InitScreenOrientationObserver() override;
  void SendDeviceIdentity() override;
  void EnableSensors() override;
  void DismissToLibrary() override;

 private:
  Engine::Ref<LoadingForeground> loading_;
  std::shared_ptr<LoadingProgressHandler> progress_;
};

}  // namespace Velmo::Sparvo
