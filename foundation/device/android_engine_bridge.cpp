/*
 * Creates the Java device object and finds the decor view on first use, then sends calls through
 * them. JNIDeviceUtility, Invoke and HapticFeedback start the setup themselves, so callers need no
 * call order. The handles and the flag live in one state object per application, and after Cleanup
 * the next use sets them up again.
 */
#include "foundation/device/android_engine_bridge.h"

#include "engine/core/application.h"

namespace Velmo::Utility {
namespace {

using Engine::Android::JavaRef;
using Engine::Android::JavaValue;

struct BridgeState final : Engine::Service {
  std::mutex lockObject;
  JavaRef jniDeviceUtility;
  JavaRef rootView;
  bool isInitialized = false;
};

BridgeState& State() { return Engine::Application::Current().GetService<BridgeState>(); }

}  // namespace

void AndroidEngineBridge::EnsureInitialized() {
  BridgeState& s = State();
  if (s.isInitialized) return;
  std::lock_guard lock(s.lockObject);
  // A thread that waited for the lock may find the setup finished, and must not create a second
  // device object.
  if (s.isInitialized) return;
  s.jniDeviceUtility = Engine::Android::NewObject("com.velmo.utility.DeviceUtility");
  if (JavaRef activity = Engine::Android::CurrentActivity()) {
    JavaRef window = activity->Call<JavaRef>("getWindow");
    s.rootView = window->Call<JavaRef>("getDecorView");
  }
  // Without an activity there is no decor view: haptics do nothing for the rest of the run.
  s.isInitialized = true;
}

bool AndroidEngineBridge::IsInitialized() { return State().isInitialized; }

JavaRef AndroidEngineBridge::JNIDeviceUtility() {
  EnsureInitialized();
  return State().jniDeviceUtility;
}

JavaValue AndroidEngineBridge::Invoke(const std::string& methodName, std::vector<JavaValue> args) {
  JavaRef device = JNIDeviceUtility();
  JavaRef context = Engine::Android::CurrentActivity();
  if (!context) context = Engine::Android::ApplicationContext();
  // args is this function's own copy, so {a, b} becomes {context, a, b} without changing the
  // caller's list.
  args.insert(args.begin(), context);
  return device->Invoke(methodName, args);
}

void AndroidEngineBridge::HapticFeedback(int feedbackConstant) {
  EnsureInitialized();
  // The Java method returns a boolean, so the call names bool although the result is dropped.
  if (JavaRef view = State().rootView) view->Call<bool>("performHapticFeedback", feedbackConstant, 0);
}

void AndroidEngineBridge::Cleanup() {
  BridgeState& s = State();
  std::lock_guard lock(s.lockObject);
  s.jniDeviceUtility.reset();
  s.rootView.reset();
  s.isInitialized = false;
}

}  // namespace Velmo::Utility
