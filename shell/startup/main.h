#pragma once
// Main: the start-up component on the scene object "Main". So far it offers what the screens
// call of it: whether the start-up sequence has run to its end, and the rotation lock.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Velmo::Sparvo {

class Main final : public Engine::Component {
 public:
  // The live component (null before it is created and once it is destroyed).
  static Main* Instance() { return instance_.Get(); }

  // False until the start-up sequence has run to its end.
  bool IsInitialized() const { return isInitialized_; }
  void SetInitialized() { isInitialized_ = true; }

  // Sets the four auto-rotation permissions to `allow`; the screen then rotates automatically
  // when allowed, is turned to and held in portrait when `forcePortrait`, and otherwise stays in
  // its current orientation.
  static void AllowRotationIf(bool allow, bool forcePortrait);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool isInitialized_ = false;
  static inline Engine::Ref<Main> instance_;
};

}  // namespace Velmo::Sparvo
