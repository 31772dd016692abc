/*
 * Fits the start scene to the device's scale factor. Start hands the factor to the canvas scalers
 * it finds, gathers cameras into a list shared by the static methods and sizes them.
 * UpdateOrthographicSize can then run again on the same cameras, as the orientation observer does
 * after a rotation.
 */
#include "foundation/device/on_start_scene_initializer.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas_scaler.h"
#include "foundation/device/device_utility.h"

namespace Velmo::Utility {

float OnStartSceneInitializer::OrthographicSize() {
  // Not rounded, unlike DeviceUtility::Height: 2401 pixels at scale factor 2 give 600.25.
  return static_cast<float>(Engine::Screen::Height()) * 0.5f / DeviceUtility::ScaleFactor();
}

namespace {
std::vector<Engine::Ref<Engine::Camera>>& Cameras() {
  static std::vector<Engine::Ref<Engine::Camera>> cameras;
  return cameras;
}
}  // namespace

const std::vector<Engine::Ref<Engine::Camera>>& OnStartSceneInitializer::SceneCameras() { return Cameras(); }

void OnStartSceneInitializer::UpdateOrthographicSize() {
  const float size = OrthographicSize();
  for (const auto& camera : Cameras()) {
    // A reference in the list may have become empty since the scene started.
    if (!camera) continue;
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
  }
}

void OnStartSceneInitializer::SetScaleFactorInScene() {
  // A root object that holds a canvas scaler contributes no camera.
  const auto roots = Engine::Application::Current().GetScene().Roots();
  for (Engine::GameObject* root : roots) {
    if (auto* scaler = root->GetComponentInChildren<Engine::UI::CanvasScaler>()) {
      scaler->SetScaleFactor(DeviceUtility::ScaleFactor());
    } else if (auto* camera = root->GetComponentInChildren<Engine::Camera>()) {
      Cameras().emplace_back(camera);
    }
  }
  UpdateOrthographicSize();
}

void OnStartSceneInitializer::Start() {
  lowMemoryToken_ = Engine::Application::Current().LowMemory.Subscribe([] { OnLowMemory(); });
  SetScaleFactorInScene();
}

void OnStartSceneInitializer::OnDestroy() {
  if (lowMemoryToken_) Engine::Application::Current().LowMemory.Unsubscribe(lowMemoryToken_);
  lowMemoryToken_ = 0;
  // The list is static and outlives this component; without clearing, the next Start would append
  // to the old references.
  Cameras().clear();
}

void OnStartSceneInitializer::OnLowMemory() {
  // Memory is released by its owners in C++; the engine keeps no cache of unused assets to drop.
  Engine::Debug::Log("Low memory warning received. Initiating memory cleanup.");
}

}  // namespace Velmo::Utility
