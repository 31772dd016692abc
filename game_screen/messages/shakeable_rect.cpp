/*
 * Runs the shaking as two chained tween sequences, the second started when the first completes;
 * both share one id and are linked to the game object.
 */
#include "game_screen/messages/shakeable_rect.h"

#include "engine/tween/tweening.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/util/transform_extensions.h"

namespace Velmo::Sparvo {

using Utility::Shake::TransformExtensions;

// One loop takes 0.5 s of shaking plus 1.5 s of rest, so five loops last 10 s before the slow
// phase begins.
void ShakeableRect::Shake() {
  Engine::Tweening::NewSequence()
      .SetId(kShakeId)
      .SetLink(GetGameObject(), Engine::LinkBehaviour::KillOnDisable)
      .AppendCallback([] { AudioManagerExtensions::Play(AudioEventID::MagicGemShake, 0, 1); })
      .Append(TransformExtensions::Shake(GetTransform(), 0.5f, 0.8f))
      .AppendInterval(1.5f)
      .SetLoops(5)
      .OnComplete([this] { ShakeSlowly(); });
}

void ShakeableRect::ShakeSlowly() {
  Engine::Tweening::NewSequence()
      .SetId(kShakeId)
      .SetLink(GetGameObject(), Engine::LinkBehaviour::KillOnDisable)
      .Append(TransformExtensions::Shake(GetTransform(), 0.5f, 0.2f))
      .AppendInterval(3)
      .SetLoops(-1);
}

void ShakeableRect::StopShaking() { Engine::Tweening::Kill(kShakeId); }

}  // namespace Velmo::Sparvo
