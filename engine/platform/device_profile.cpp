/*
 * Turns option values into one checked profile, starting from a preset, and hands it to the
 * current Device only after the last check, so a rejected option changes nothing there.
 */
#include "engine/platform/device_profile.h"

#include <stdexcept>
#include <string>

#include "engine/platform/device.h"

namespace Engine {

void ApplyDeviceProfile(std::string_view device, std::optional<int> screenWidth, std::optional<int> screenHeight,
                        std::optional<float> scale) {
  DeviceProfile profile;
  if (device == "phone")
    profile = DeviceProfile::Phone();
  else if (device == "tablet")
    profile = DeviceProfile::Tablet();
  else
    throw std::invalid_argument("--device must be phone or tablet, got '" + std::string(device) + "'");
  // One side alone is refused, so below this check a given width implies a given height.
  if (screenWidth.has_value() != screenHeight.has_value())
    throw std::invalid_argument("--screen needs both a width and a height");
  if (screenWidth) {
    if (*screenWidth <= 0 || *screenHeight <= 0) throw std::invalid_argument("--screen must be positive");
    profile.width = *screenWidth;
    profile.height = *screenHeight;
  }
  if (scale) {
    // Written as a negation so that NaN is refused too.
    if (!(*scale > 0)) throw std::invalid_argument("--scale must be positive");
    profile.scale = *scale;
  }
  Device::Current().Apply(profile);
}

}  // namespace Engine
