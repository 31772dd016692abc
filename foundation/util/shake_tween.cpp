#include "foundation/util/shake_tween.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/pooled_memory.h"
#include "engine/tween/tweening.h"

namespace Velmo::Utility::Shake {
namespace {

struct ShakeState {
  Engine::Ref<Engine::Transform> ts;
  Engine::Vector3 originPosition;
  Engine::Quaternion originRotation;
  bool moved = false;  // set by a step, cleared once put back

  void PutBack() {
    moved = false;
    if (Engine::Transform* t = ts.Get()) {
      t->SetLocalPosition(originPosition);
      t->SetLocalRotation(originRotation);
    }
  }
};

}  // namespace

Engine::Tween MakeShake(Engine::Transform& ts, bool reverse, float tX, float tY, float duration, float rTheta,
                        int oscillations, std::function<void()> callback) {
  // A running shake of this transform ends first: it completes, so it calls back and puts the
  // transform back before this one reads the origin.
  Engine::Tweening::KillTarget(ts, kShakeTweenId, true);

  auto state = std::allocate_shared<ShakeState>(Engine::PooledAllocator<ShakeState>());
  state->ts = Engine::Ref<Engine::Transform>(&ts);
  state->originPosition = ts.LocalPosition();
  state->originRotation = ts.LocalRotation();
  // A shake without duration has no frequency (it ends at its first step).
  const float f = duration > 0 ? static_cast<float>(oscillations) * 2.0f * Engine::Mathf::PI / duration : 0.0f;

  auto step = [state, reverse, tX, tY, rTheta, f](float t) {
    Engine::Transform* transform = state->ts.Get();
    if (!transform) return;
    state->moved = true;
    const float c = reverse ? t : 1.0f - t;
    const Engine::Vector3& o = state->originPosition;
    transform->SetLocalPosition({o.x + std::sin(f * t) * tX * c, o.y + std::cos(f * t) * tY * c, 0.0f});
    Engine::Quaternion q = state->originRotation;
    q.z = state->originRotation.z + std::cos(f * t) * c * rTheta;
    transform->SetLocalRotation(q);
  };

  return Engine::Tweening::Float(0, 1, duration, std::move(step))
      .SetEase(Engine::Ease::Linear)
      .SetTarget(ts)
      .SetId(kShakeTweenId)
      .SetLink(ts.GetGameObject())
      .OnComplete([state, callback = std::move(callback)] {
        if (callback) callback();
        state->PutBack();
      })
      .OnKill([state] {
        // Killed before its end. After a completion it was put back already; a shake inside a
        // sequence ends long before the sequence does, and must not pull the transform back
        // from where the sequence took it since.
        if (state->moved) state->PutBack();
      });
}

}  // namespace Velmo::Utility::Shake
