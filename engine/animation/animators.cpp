/*
 * Steps the registered animators from one Update system, which lives as long as the service.
 */
#include "engine/animation/animators.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/time.h"

namespace Engine {

Animators::Animators() {
  step_ = Application::Current().AddSystem(Application::Stage::Update, kStepOrder,
                                           [this] { StepAll(Time::DeltaTime()); });
}

Animators::~Animators() { Application::Current().RemoveSystem(step_); }

// Adding an animator again changes nothing; one added during StepAll waits for the next call.
void Animators::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void Animators::Remove(Animator& animator) {
  std::erase(animators_, &animator);
  // The running copy gets null instead of an erase, so StepAll's index stays valid.
  std::replace(stepping_.begin(), stepping_.end(), &animator, static_cast<Animator*>(nullptr));
}

void Animators::StepAll(float dt) {
  // An event receiver may add or remove animators: step a copy, skipping the removed.
  stepping_.assign(animators_.begin(), animators_.end());
  for (size_t i = 0; i < stepping_.size(); ++i) if (stepping_[i]) stepping_[i]->Step(dt);
}

}  // namespace Engine
