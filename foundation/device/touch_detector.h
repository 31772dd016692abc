#pragma once
// TouchDetector: while activated, calls its callback once in each frame in which a touch began.
#include <functional>

#include "engine/core/component.h"

namespace Velmo::Utility {

class TouchDetector : public Engine::Component {
 public:
  bool Activated() const { return activated_; }
  void SetActivated(bool activated) { activated_ = activated; }

  void Set(std::function<void()> onTouch);
  void Stop();

  void Update() override;

 private:
  bool activated_ = false;
  std::function<void()> onTouchCallback_;
};

}  // namespace Velmo::Utility
