#pragma once
// AnimatorController: the states of one layer ("Base Layer"), each playing a clip, and the
// transitions between them. A transition leaves its state (or any state, from = kAnyState)
// when its trigger is set (the trigger is then consumed) and, with an exit time, once the
// state's normalised time has reached it; a transition without trigger needs an exit time.
// Transitions are immediate: the next state starts at its beginning.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace Engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be none: the state then lasts one second
  bool loop = false;
  float speed = 1;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // index into the states
  int to = 0;
  std::string trigger;   // empty: no trigger needed
  bool hasExitTime = false;
  float exitTime = 1;    // normalised time of the source state
};

struct AnimatorController {
  std::string layerName = "Base Layer";
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // tried in order; the first that holds is taken
  int defaultState = 0;

  // Index of the state of that name, or -1.
  int FindState(std::string_view name) const;
};

}  // namespace Engine
