#include "foundation/device/on_start_scene_initializer.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "foundation/device/device_utility.h"

namespace Velmo::Utility {

float OnStartSceneInitializer::OrthographicSize() {
  return static_cast<float>(Engine::Screen::Height()) * 0.5f / DeviceUtility::ScaleFactor();
}

void OnStartSceneInitializer::UpdateOrthographicSize() {
  // Every camera found at start gets OrthographicSize(); there are none to find yet.
}

void OnStartSceneInitializer::SetScaleFactorInScene() {
  // Each root object's canvas scaler gets the device scale factor; a root without one gives
  // its camera to the list. Neither exists in the engine yet.
  UpdateOrthographicSize();
}

void OnStartSceneInitializer::Start() {
  lowMemoryToken_ = Engine::Application::Current().LowMemory.Subscribe([] { OnLowMemory(); });
  SetScaleFactorInScene();
}

void OnStartSceneInitializer::OnDestroy() {
  if (lowMemoryToken_) Engine::Application::Current().LowMemory.Unsubscribe(lowMemoryToken_);
  lowMemoryToken_ = 0;
}

void OnStartSceneInitializer::OnLowMemory() {
  // Memory is released by its owners in C++; the engine keeps no cache of unused assets to drop.
  Engine::Debug::Log("Low memory warning received. Initiating memory cleanup.");
}

}  // namespace Velmo::Utility
