#pragma once
// The device the game believes it runs on: a phone or a tablet with its screen, scale factor,
// safe area and language. The runner applies one from its command line; tests change single
// facts through Engine::Device.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Application;

enum class DeviceKind { Phone, Tablet };

// The engine's screen orientations; upside-down portrait counts as portrait.
enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

constexpr bool IsPortrait(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

// Margins of the safe area in pixels, as seen with the device held upright (portrait).
struct SafeInsets {
  int top = 0, bottom = 0, left = 0, right = 0;
  constexpr bool operator==(const SafeInsets&) const = default;
};

// What the Android build reports of the device ("android.os.Build": BRAND, PRODUCT, MODEL).
struct AndroidBuild {
  std::string brand;
  std::string product;
  std::string model;
  bool operator==(const AndroidBuild&) const = default;
};

struct DeviceProfile {
  DeviceKind kind = DeviceKind::Phone;
  int width = 1080;  // pixels, in the profile's orientation
  int height = 2340;
  float scale = 3;   // pixels per scaled layout unit
  float dpi = 480;
  double refreshRate = 60;
  SafeInsets insets{48, 102, 0, 0};
  std::string languageCode = "en";
  bool hasGyroscope = true;
  AndroidBuild build{"sparvo", "sparvo_phone", "Sparvo Phone"};

  // 1080 x 2340 at scale 3, with a status bar of 48 px and a gesture bar of 102 px, and a
  // gyroscope.
  static DeviceProfile Phone();
  // 1600 x 2560 at scale 2, with a status bar of 48 px, and no gyroscope (so both kinds of
  // device can be run).
  static DeviceProfile Tablet();

  // Landscape when the profile is wider than tall.
  ScreenOrientation Orientation() const;
};

// Builds the profile the runner's options describe: the preset of `device` ("phone" or
// "tablet"), with the screen size and scale replaced when given (a screen wider than tall is a
// landscape screen), and applies it to the running application's device. Throws
// std::invalid_argument naming the option when a value is unknown or not positive.
void ApplyDeviceProfile(std::string_view device, std::optional<int> screenWidth, std::optional<int> screenHeight,
                        std::optional<float> scale);

}  // namespace Engine
