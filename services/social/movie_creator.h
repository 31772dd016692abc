#pragma once
// MovieCreator: the movie component kept beside the sharing code; it holds its settings and has
// no behaviour.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace Velmo::Plugins {

// A movie maker; it has no operations.
class IMovieCreator {
 public:
  virtual ~IMovieCreator() = default;
};

class MovieCreator : public Engine::Component {
 public:
  Engine::Camera* CaptureCamera() const { return captureCamera_.Get(); }
  void SetCaptureCamera(Engine::Camera* camera) { captureCamera_ = Engine::Ref<Engine::Camera>(camera); }

  IMovieCreator* Creator = nullptr;
  bool Recording = false;
  std::string PromptLabel, YesLabel, NoLabel;

 private:
  Engine::Ref<Engine::Camera> captureCamera_;
};

}  // namespace Velmo::Plugins
