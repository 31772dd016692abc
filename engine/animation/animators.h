#pragma once
// Animators: the service stepping every enabled Animator once per frame by scaled game time,
// in the Update stage after the components' updates.
#include <vector>

#include "engine/core/application.h"

namespace Engine {

class Animator;

class Animators final : public Service {
 public:
  static constexpr int kStepOrder = 400;
  Animators();
  ~Animators() override;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void StepAll(float dt);

 private:
  std::vector<Animator*> animators_, stepping_;
  Application::SystemId step_ = 0;
};

}  // namespace Engine
