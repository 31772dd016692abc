#pragma once
// StartupScreens: what the start-up component drives of the screens around it: the loading
// screen with its progress model, and the root controller's steps. Main holds one (the scene's
// loading screen and the main tab bar); tests hand it one that records the calls, so the
// sequence's order and failures are seen without building the interface.
#include <functional>
#include <string>

namespace Velmo::Sparvo {

class StartupScreens {
 public:
  virtual ~StartupScreens() = default;

  // The loading screen.
  virtual void SetProgression(float value) = 0;
  virtual void FontIsReady() = 0;
  virtual void ShowMessage(const std::string& title, const std::string& message, const std::string& buttonText,
                           std::function<void()> onButtonClick) = 0;

  // The progress model of one run of the sequence: a new, empty model is handed to the loading
  // screen, filled, and dropped by the sequence at its end (the screen keeps following it).
  virtual void NewProgressModel() = 0;
  virtual void AddPart(const std::string& part, float weight) = 0;
  virtual void AddSubPart(const std::string& part, const std::string& subPart, float weight) = 0;
  virtual void SetCompletion(const std::string& part, const std::string& subPart, float completion) = 0;
  virtual void DropProgressModel() = 0;

  // The root controller's steps: theme, parameters, menu music, the main tab bar as root and
  // the loading popup; the orientation handler; the device identity sent to analytics and the
  // contact form; the gyroscope once the agreements are accepted.
  virtual void InitRootController() = 0;
  virtual void InitScreenOrientationObserver() = 0;
  virtual void SendDeviceIdentity() = 0;
  virtual void EnableSensors() = 0;
  // Everything dismissed back to the library (a sign-out once start-up has finished).
  virtual void DismissToLibrary() = 0;
};

}  // namespace Velmo::Sparvo
