#pragma once
// Animator: plays an AnimatorController on its object. Each frame (the Animators service, on
// game time) the current state's time advances, the first transition that holds is taken, the
// state's clip is applied to the parts it names and the events passed over are relayed to the
// AnimationEventReceiver components of the animator's object. Parts are found by path when the
// controller is set, on Rebind and when first enabled; steady frames allocate nothing.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace Engine {

class GameObject;
class SpriteRenderer;
class Transform;

// Hash of a state or parameter name; full paths are "<layer>.<state>".
int AnimatorStringToHash(std::string_view name);

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  float normalizedTime = 0;  // grows past 1: the integer part counts the loops played
  float length = 0;          // seconds of one cycle
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view name) const;  // short name or full path
};

// Components of the animator's object receiving its clips' events.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Component {
 public:
  Animator() = default;
  ~Animator() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  // Jumps to the state at the normalised time (an unknown name logs and changes nothing).
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
  // The current state jumps to the normalised time (events skipped over are not relayed).
  void JumpToNormalizedTime(float normalizedTime);
  // Back to the default state with no trigger set; parts found again.
  void Rebind();

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // One step of dt seconds (the Animators service calls it every frame).
  void Step(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Target {
    Transform* transform = nullptr;
    SpriteRenderer* renderer = nullptr;
    GameObject* object = nullptr;
  };
  struct BoundState {
    std::vector<Target> curves;   // one per clip curve
    std::vector<Target> sprites;  // one per sprite curve
  };

  const AnimatorState* State() const;
  float StateLength() const;
  int TriggerIndex(std::string_view name) const;
  void Bind();
  void Enter(int state, float normalizedTime);
  bool TakeTransition();
  void Apply() const;
  void RelayEvents(float from, float to);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<BoundState> bound_;
  std::vector<int> triggerHashes_;  // the controller's trigger names
  std::vector<bool> triggers_;
  std::vector<AnimationEventReceiver*> receivers_;
  int state_ = -1;
  float time_ = 0;  // seconds in the current state, scaled by its speed
  float speed_ = 1;
  bool bound_once_ = false;
};

}  // namespace Engine
