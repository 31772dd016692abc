#pragma once
// Engine::Device: the facts of the device and the application for the running application,
// made from the phone profile on first use. Every fact can be replaced, which is how the
// runner applies its command line and how tests set up the screens they need. Main thread.
//
// Screen coordinates are pixels with the origin at the bottom left. The orientation, the
// screen size and the safe area change separately (a real device reports its new orientation
// a frame or more before the new size); Rotate changes all three at once.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/platform/device_profile.h"
#include "engine/platform/haptics.h"

namespace Engine {

struct RefreshRateRatio {
  unsigned numerator = 60;
  unsigned denominator = 1;
  double Value() const { return denominator ? static_cast<double>(numerator) / denominator : 0.0; }
};

// Who the application is: the package identifier, the product name, the version shown to the
// player and the build number (the Android version code).
struct AppIdentity {
  std::string identifier = "com.Velmo.Sparvo";
  std::string productName = "Sparvo";
  std::string version = "1.0.0";
  std::string buildNumber = "1";
};

// The battery as the operating system reports it.
enum class BatteryStatus { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };
const char* BatteryStatusName(BatteryStatus status);

// What the operating system tells of the hardware and itself. A desktop has no battery to
// report. Made when first read; tests replace it.
struct SystemInfo {
  float batteryLevel = -1;  // from 0 to 1, -1 when unknown
  BatteryStatus batteryStatus = BatteryStatus::Unknown;
  std::string modelName;
  std::string operatingSystem;  // name and version
  // Stable on one machine: a keyed hash of its machine id (never the id itself), or a random
  // id for the run when there is none.
  std::string uniqueIdentifier;
  std::string engineVersion;
};

class Device final : public Service {
 public:
  Device();
  // The running application's device.
  static Device& Current();

  // Replaces every screen and device fact by the profile's (the application identity stays).
  void Apply(const DeviceProfile& profile);

  // Screen.
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  void SetResolution(int width, int height);  // the safe area follows from the insets
  ScreenOrientation Orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation orientation);  // the size stays as it is
  // Turns the device: the orientation, the size (width and height swap when the screen turns
  // between portrait and landscape) and the safe area change together.
  void Rotate(ScreenOrientation orientation);
  Rect SafeArea() const { return safeArea_; }
  void SetSafeArea(Rect pixels);  // kept until the size, orientation or insets change
  const SafeInsets& Insets() const { return insets_; }
  void SetInsets(SafeInsets upright);
  float Dpi() const { return dpi_; }
  void SetDpi(float dpi) { dpi_ = dpi; }
  RefreshRateRatio RefreshRate() const { return refreshRate_; }
  void SetRefreshRate(double hz);  // also Engine::Time's refresh rate

  // Device.
  DeviceKind Kind() const { return kind_; }
  bool IsTablet() const { return kind_ == DeviceKind::Tablet; }
  void SetKind(DeviceKind kind) { kind_ = kind; }
  float ScaleFactor() const { return scale_; }
  void SetScaleFactor(float scale);  // must be greater than 0
  const std::string& LanguageCode() const { return languageCode_; }
  void SetLanguageCode(std::string code) { languageCode_ = std::move(code); }
  // Whether the Android side has a current activity (without one, haptics cannot play).
  bool HasActivity() const { return hasActivity_; }
  void SetHasActivity(bool has) { hasActivity_ = has; }
  // Whether the device has a gyroscope (Engine::Gyroscope reads it).
  bool HasGyroscope() const { return hasGyroscope_; }
  void SetHasGyroscope(bool has) { hasGyroscope_ = has; }
  // The static fields of "android.os.Build" (engine/platform/android.h answers from them).
  const AndroidBuild& Build() const { return build_; }
  void SetBuild(AndroidBuild build) { build_ = std::move(build); }

  // Application.
  const AppIdentity& App() const { return app_; }
  void SetApp(AppIdentity identity) { app_ = std::move(identity); }

  // Hardware and operating system.
  const SystemInfo& System();
  void SetSystem(SystemInfo info) { system_ = std::move(info); }

  // Haptic feedback played so far (the newest HapticLog::kCapacity at most), in order.
  const std::vector<HapticRecord>& Haptics() const { return haptics_.Records(); }
  void RecordHaptic(int constant, int flags);
  void ClearHaptics() { haptics_.Clear(); }

 private:
  void UpdateSafeArea();

  DeviceKind kind_ = DeviceKind::Phone;
  int width_ = 0, height_ = 0;
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  SafeInsets insets_;
  Rect safeArea_;
  float scale_ = 1;
  float dpi_ = 0;
  RefreshRateRatio refreshRate_;
  std::string languageCode_;
  bool hasActivity_ = true;
  bool hasGyroscope_ = true;
  AndroidBuild build_;
  AppIdentity app_;
  std::optional<SystemInfo> system_;
  HapticLog haptics_;
};

// The screen as the engine reports it (the running application's device).
namespace Screen {
inline int Width() { return Device::Current().ScreenWidth(); }
inline int Height() { return Device::Current().ScreenHeight(); }
inline Rect SafeArea() { return Device::Current().SafeArea(); }
inline ScreenOrientation Orientation() { return Device::Current().Orientation(); }
inline float Dpi() { return Device::Current().Dpi(); }
inline RefreshRateRatio RefreshRate() { return Device::Current().RefreshRate(); }
}  // namespace Screen

}  // namespace Engine
