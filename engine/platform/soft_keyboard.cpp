/*
 * Tracks whether the simulated keyboard is shown and derives the covered height and the remaining
 * frame from the device's current screen size.
 */
#include "engine/platform/soft_keyboard.h"

#include <cmath>

#include "engine/platform/device.h"

namespace Engine {

SoftKeyboard& SoftKeyboard::Current() { return Application::Current().GetService<SoftKeyboard>(); }

void SoftKeyboard::SetSupported(bool supported) {
  SoftKeyboard& k = Current();
  k.supported_ = supported;
  // Closing after the flag is cleared means a listener that calls Open in response cannot bring
  // the keyboard back.
  if (!supported) Close();
}

void SoftKeyboard::Open() {
  SoftKeyboard& k = Current();
  if (!k.supported_ || k.visible_) return;
  k.visible_ = true;
  k.VisibilityChanged.Invoke(true);
}

void SoftKeyboard::Close() {
  SoftKeyboard& k = Current();
  if (!k.visible_) return;
  k.visible_ = false;
  k.VisibilityChanged.Invoke(false);
}

int SoftKeyboard::HeightPixels() {
  if (!Visible()) return 0;
  const Device& device = Device::Current();
  const bool portrait = device.ScreenHeight() >= device.ScreenWidth();
  // On a 1080 by 1920 screen this gives 768, leaving a frame that ends at 1152.
  return static_cast<int>(std::lround(device.ScreenHeight() * (portrait ? 0.40 : 0.55)));
}

SoftKeyboard::Frame SoftKeyboard::VisibleDisplayFrame() {
  const Device& device = Device::Current();
  return {0, 0, device.ScreenWidth(), device.ScreenHeight() - HeightPixels()};
}

}  // namespace Engine
