/*
 * Holds the running application's device facts and keeps the safe area derived from them. Changes
 * of size, orientation or insets end in UpdateSafeArea, which recomputes it from all three;
 * SetSafeArea overrides the result until the next such change. Apply loads a whole profile through
 * the same checks, and the system information is read from the machine on first request unless it
 * was set before.
 */
#include "engine/platform/device.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <sys/utsname.h>

#include <fstream>

#include "engine/core/guid.h"
#include "engine/core/time.h"
#include "engine/io/md5.h"

namespace Engine {

DeviceProfile DeviceProfile::Phone() { return DeviceProfile{}; }

DeviceProfile DeviceProfile::Tablet() {
  DeviceProfile p;
  p.kind = DeviceKind::Tablet;
  p.width = 1600;
  p.height = 2560;
  p.scale = 2;
  p.dpi = 320;
  p.insets = {48, 0, 0, 0};
  p.hasGyroscope = false;
  p.build = {"sparvo", "sparvo_tablet", "Sparvo Tablet"};
  return p;
}

ScreenOrientation DeviceProfile::Orientation() const {
  return width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

Device::Device() { Apply(DeviceProfile::Phone()); }

Device& Device::Current() { return Application::Current().GetService<Device>(); }

void Device::Apply(const DeviceProfile& profile) {
  // The size is checked and the scale set before the other fields, so a bad value for either
  // throws with the device unchanged.
  if (profile.width <= 0 || profile.height <= 0) throw std::invalid_argument("The screen size must be positive");
  SetScaleFactor(profile.scale);
  kind_ = profile.kind;
  width_ = profile.width;
  height_ = profile.height;
  orientation_ = profile.Orientation();
  insets_ = profile.insets;
  dpi_ = profile.dpi;
  languageCode_ = profile.languageCode;
  hasGyroscope_ = profile.hasGyroscope;
  build_ = profile.build;
  SetRefreshRate(profile.refreshRate);
  // Comes after the assignments because it reads the size, orientation and insets stored above.
  UpdateSafeArea();
}

void Device::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("The screen size must be positive");
  width_ = width;
  height_ = height;
  UpdateSafeArea();
}

void Device::SetOrientation(ScreenOrientation orientation) {
  orientation_ = orientation;
  UpdateSafeArea();
}

// Assigns the short and long sides instead of swapping, so repeating a turn changes nothing: 1600
// x 2560 becomes 2560 x 1600 in LandscapeLeft and stays so.
void Device::Rotate(ScreenOrientation orientation) {
  const int shortSide = std::min(width_, height_);
  const int longSide = std::max(width_, height_);
  orientation_ = orientation;
  width_ = IsPortrait(orientation) ? shortSide : longSide;
  height_ = IsPortrait(orientation) ? longSide : shortSide;
  UpdateSafeArea();
}

void Device::SetSafeArea(Rect pixels) { safeArea_ = pixels; }

void Device::SetInsets(SafeInsets upright) {
  insets_ = upright;
  UpdateSafeArea();
}

void Device::SetRefreshRate(double hz) {
  // Written as a negation so that NaN is refused too.
  if (!(hz > 0)) throw std::invalid_argument("The refresh rate must be positive");
  // Rates such as 59.94 Hz are kept as thousandths.
  const double rounded = std::round(hz);
  // 60 becomes 60/1 and 59.94 becomes 59940/1000; the tolerance absorbs floating-point noise in
  // whole rates.
  if (std::abs(rounded - hz) < 1e-9)
    refreshRate_ = {static_cast<unsigned>(rounded), 1};
  else
    refreshRate_ = {static_cast<unsigned>(std::round(hz * 1000)), 1000};
  Time::SetRefreshRate(hz);
}

void Device::SetScaleFactor(float scale) {
  if (!(scale > 0)) throw std::invalid_argument("The scale factor must be greater than 0");
  scale_ = scale;
}

const char* BatteryStatusName(BatteryStatus status) {
  switch (status) {
    case BatteryStatus::Charging: return "Charging";
    case BatteryStatus::Discharging: return "Discharging";
    case BatteryStatus::NotCharging: return "NotCharging";
    case BatteryStatus::Full: return "Full";
    case BatteryStatus::Unknown: break;
  }
  return "Unknown";
}

namespace {

constexpr const char* kEngineVersion = "Sparvo Engine 1.0";

SystemInfo ReadSystemInfo() {
  SystemInfo info;
  utsname names{};
  const bool named = uname(&names) == 0;
  info.modelName = std::string("Desktop ") + (named ? names.machine : "unknown");
  info.operatingSystem = named ? std::string(names.sysname) + " " + names.release : "Linux";
  std::string machineId;
  std::ifstream("/etc/machine-id") >> machineId;
  // The random id differs at each call of this function; it holds for the run because System()
  // keeps the first result.
  info.uniqueIdentifier = machineId.empty() ? Guid::NewV4() : Md5Hex("sparvo-device-id:" + machineId);
  info.engineVersion = kEngineVersion;
  return info;
}

}  // namespace

const SystemInfo& Device::System() {
  if (!system_) system_ = ReadSystemInfo();
  return *system_;
}

void Device::RecordHaptic(int constant, int flags) { haptics_.Record({Time::FrameCount(), constant, flags}); }

void Device::UpdateSafeArea() {
  // The upright insets, turned with the device: its top edge is at the left in LandscapeLeft
  // and at the right in LandscapeRight.
  const SafeInsets& u = insets_;
  SafeInsets s = u;
  switch (orientation_) {
    case ScreenOrientation::Portrait: break;
    case ScreenOrientation::PortraitUpsideDown: s = {u.bottom, u.top, u.right, u.left}; break;
    case ScreenOrientation::LandscapeLeft: s = {u.right, u.left, u.top, u.bottom}; break;
    case ScreenOrientation::LandscapeRight: s = {u.left, u.right, u.bottom, u.top}; break;
  }
  // A 2560 x 1600 screen in LandscapeLeft with an upright top inset of 48 has 48 at the left and a
  // width of 2512. Insets larger than the screen give 0, not a negative size.
  const float w = static_cast<float>(std::max(0, width_ - s.left - s.right));
  const float h = static_cast<float>(std::max(0, height_ - s.top - s.bottom));
  // The origin is at the bottom left, so y is the bottom inset.
  safeArea_ = {static_cast<float>(s.left), static_cast<float>(s.bottom), w, h};
}

}  // namespace Engine
