/*
 * Keeps one rotation tween and replays it from its own completion callback for as long as
 * replayTween is set. PlayShake and StopShake switch that flag.
 */
#include "ui/app_kit/shake_transform.h"

#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"

namespace Velmo::UI {

void ShakeTransform::PlayShake() {
  replayTween = true;
  // With auto-kill off, a finished tween remains active and is reused here after the interval,
  // instead of a second one being created.
  if (actualTween.IsActive()) {
    if (!actualTween.IsPlaying()) actualTween.Restart(true, _shakeInterval);
    return;
  }
  Engine::Ref<ShakeTransform> self(this);
  actualTween = Engine::DOShakeRotation(GetTransform(), _shakeDuration, _shakeStrength, _shakeVibrato,
                                        static_cast<float>(_shakeRandomness), _shakeFadingOut)
                    .SetAutoKill(false)
                    .SetLink(GetGameObject(), Engine::LinkBehaviour::PauseOnDisablePlayOnEnable)
                    .OnComplete([self] {
                      if (self && self->replayTween) self->actualTween.Restart(true, self->_shakeInterval);
                    });
}

void ShakeTransform::StopShake() {
  // Cleared before Complete, so the completion callback finds it false and starts no further
  // shake.
  replayTween = false;
  if (actualTween.IsActive()) actualTween.Complete();
}

}  // namespace Velmo::UI
