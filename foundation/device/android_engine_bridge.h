#pragma once
// AndroidEngineBridge: the way to the maker's Android device class
// ("com.velmo.utility.DeviceUtility") and to the decor view that plays haptic feedback. Set up
// once on first use, for the running application; released by Cleanup or with the application.
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/android.h"

namespace Velmo::Utility {

class AndroidEngineBridge {
 public:
  // The device class instance, after EnsureInitialized.
  static Engine::Android::JavaRef JNIDeviceUtility();
  static void EnsureInitialized();
  static bool IsInitialized();

  // Calls the device class's method with the current activity (or, without one, the
  // application context) first, then the arguments; the result converted to T. Java-side
  // failures reach the caller as Engine::Android::JavaException.
  template <class T>
  static T Call(const std::string& methodName, std::vector<Engine::Android::JavaValue> args = {}) {
    return Engine::Android::detail::FromJava<T>(Invoke(methodName, std::move(args)), methodName);
  }

  // Asks the decor view to play the Android haptic feedback constant (flags 0); nothing
  // without a decor view.
  static void HapticFeedback(int feedbackConstant);

  static void Cleanup();

 private:
  static Engine::Android::JavaValue Invoke(const std::string& methodName, std::vector<Engine::Android::JavaValue> args);
};

}  // namespace Velmo::Utility
