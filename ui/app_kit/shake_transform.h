#pragma once
// ShakeTransform: a rotation shake that repeats, `_shakeInterval` seconds after each shake
// ends, until StopShake. The shake pauses while its object is inactive and plays on when it
// is active again.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Velmo::UI {

class ShakeTransform : public Engine::Component {
 public:
  // Editor-set.
  float _shakeDuration = 1;
  Engine::Vector3 _shakeStrength{0, 0, 10};  // degrees per axis
  int _shakeVibrato = 10;
  int _shakeRandomness = 90;
  bool _shakeFadingOut = true;
  float _shakeInterval = 6;

  // Starts the repeats; a shake already playing goes on, one that is waiting restarts after
  // the interval.
  void PlayShake();
  // Stops the repeats and completes the current shake at once.
  void StopShake();

  const Engine::Tween& ActualTween() const { return actualTween; }

 private:
  Engine::Tween actualTween;
  bool replayTween = false;
};

}  // namespace Velmo::UI
