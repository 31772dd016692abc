#pragma once
// RootController: the start-up's last steps around the interface: the UI theme, the controller
// parameters, the menu music and the main tab bar as the root with the global loading popup
// over it; the reaction to settled orientation changes; the device identity sent to analytics
// and to the contact form; and the gyroscope, switched on only once the first-run agreements
// are accepted.
namespace Velmo::Sparvo {

class RootController {
 public:
  static constexpr int kLoadingPopupOrder = 5000;

  // The theme (the saved one, else the remote default, else the current or default one), the
  // parameter bank, "MenuLoop" faded in over 0.5 s, the tab labels' tints from the main
  // configuration, a new main tab bar as root, and the loading popup on the topmost layer.
  static void InitRootController();
  // Every settled change: the layout configuration follows the device's current orientation,
  // every controller hears it, and a tablet reports the rotation to analytics.
  static void InitScreenOrientationObserver();
  // Logs "DeviceIdentity: {0}", sends the design event "HW:Session:API:<graphics API>" with the
  // identity's fields in lower case, and initialises the contact form with it.
  static void SendDeviceIdentity();
  // The gyroscope on, when the agreements are accepted and the device has one.
  static void EnableSensors();
};

}  // namespace Velmo::Sparvo
