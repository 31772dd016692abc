#pragma once
// OnStartSceneInitializer: adapts the start scene to the device once it starts, and answers
// the operating system's low-memory warning.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/camera.h"

namespace Velmo::Utility {

class OnStartSceneInitializer : public Engine::Component {
 public:
  static constexpr int kExecutionOrder = -100;

  // Half the screen height in scaled units: the orthographic size of every scene camera.
  static float OrthographicSize();
  static void UpdateOrthographicSize();
  // The cameras found when the scene started.
  static const std::vector<Engine::Ref<Engine::Camera>>& SceneCameras();

  void Start() override;
  void OnDestroy() override;

 private:
  static void SetScaleFactorInScene();
  static void OnLowMemory();
  Engine::Event<>::Token lowMemoryToken_ = 0;
};

}  // namespace Velmo::Utility
