#pragma once
// DeviceUtility: what the game asks about the device (scale factor, scaled screen size and
// safe area, orientation, device type, version, language), haptic feedback, the internet
// monitor's last result and the pausing of game time. The device facts are read once per run
// from the Android device class; orientation, size and safe area are read live.
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace Velmo::Utility {

class DeviceUtility {
 public:
  enum class DeviceOrientation { PORTRAIT = 0, LANDSCAPE = 1 };
  enum class Device { PHONE = 0, PAD = 1 };
  enum class HapticBehavior { Down = 0, Up = 1, Click = 2, Tick = 3, Success = 6, Failure = 7 };

  // Margins between the screen edge and the safe area, in scaled units.
  struct Inset {
    float top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const Inset&) const = default;
  };

  // Haptic feedback plays only while enabled (true at start).
  static bool IsHapticEnabled();
  static void SetIsHapticEnabled(bool enabled);
  // The frame of the last haptic feedback played (0 before any).
  static long long LastAndroidHapticFrame();

  // Fixed for the run.
  static float ScaleFactor();
  static bool IsTablet();
  static Device DeviceType();

  // PORTRAIT for portrait and upside-down portrait, LANDSCAPE otherwise.
  static DeviceOrientation Orientation();
  static Inset SafeAreaInset();
  // The safe area (bottom-left origin) divided by the scale factor.
  static Engine::Rect SafeAreaRect();
  // The screen size in pixels divided by the scale factor, rounded up.
  static int Width();
  static int Height();

  static std::string BuildNumber();
  // "<version> (<build number>)".
  static std::string AppVersion();
  // The code the device chooses among the supported codes, joined by ",".
  static std::string GetCurrentLanguageCode(const std::string& supportedSingleString);

  // At most one per frame, only while enabled.
  static void PlayHapticFeedback(HapticBehavior behavior);

  // The internet monitor's last result; throws std::logic_error before a DeviceUtilityRunner
  // woke.
  static bool InternetAccess();
  // Raised with each result the monitor stores, changed or not.
  static Engine::Event<bool>& InternetAccessSet();

  static bool IsGamePaused();
  // Game time stands still (time scale 0) until ResumeGame; pauses do not nest.
  static void PauseGame();
  static void ResumeGame();
  // Raised with true when game time pauses and false when it resumes.
  static Engine::Event<bool>& OnGamePaused();

  // The connectivity probe's address (a HEAD of "/ping.txt" on the product's web server).
  // Taken from the build configuration when the first probe needs it, unless set before.
  static std::string ConnectivityProbeURL();
  static void SetConnectivityProbeURL(std::string url);

 private:
  friend class DeviceUtilityRunner;
  // Starts the internet monitor on the first runner of the scene.
  static void StartMonitoring();
  static void SetInternetAccess(bool value);
  static Engine::Routine InternetMonitorRoutine();
  static Engine::Routine CheckInternetRoutineChina();
};

}  // namespace Velmo::Utility
