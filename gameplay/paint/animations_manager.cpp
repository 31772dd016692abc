/*
 * Builds the gem flights as tween sequences. The constructor fills the three handlers with lambdas
 * that forward to the defaults, so a game can replace one and keep the rest. Each default takes
 * its timing from PaintEngineConfig, starts from NewPaintingSequence and hands the caller's
 * callbacks to the sequence. The id set there lets all flights be completed together, and the
 * target lets those of one gem be completed alone.
 */
#include "gameplay/paint/animations_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/tween/tweening.h"
#include "gameplay/config/settings_assets.h"
#include "gems/views/gem.h"
#include "gems/views/gem_tween_extensions.h"
#include "engine/tween/shortcuts.h"
#include "gameplay/board/board_slot.h"
#include "gameplay/paint/gem_extensions.h"
#include "gameplay/session/game_manager.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Gameplay::Sparvo {

// The lambdas hold this, so the manager must stay at its address while they are in use; a copy's
// handlers would still call the original.
AnimationsManager::AnimationsManager(GameManager* manager_) : manager(manager_) {
  PaintAnimation = [this](Gems::Gem& gem, BoardSlot& slot, const ShopItemRef& source, std::function<void()> attach) {
    DefaultPaintAnimation(gem, slot, source, std::move(attach));
  };
  DropAnimation = [this](Gems::Gem& gem, BoardSlot& slot, const ShopItemRef& source, std::function<void()> attach) {
    DefaultDropAnimation(gem, slot, source, std::move(attach));
  };
  RemovalAnimation = [this](Gems::Gem& gem, BoardSlot& slot, bool pan, std::function<void()> detach,
                            std::function<void()> destroy) {
    DefaultRemovalAnimation(gem, slot, pan, std::move(detach), std::move(destroy));
  };
}

// The absolute value keeps the size positive on a mirrored slot: a scale of -0.5 gives 36.5.
float AnimationsManager::LandedSize(const BoardSlot& slot) {
  return std::abs(slot.GetTransform().LocalScale().x) * 73;
}

void AnimationsManager::DefaultPaintAnimation(Gems::Gem& gem, BoardSlot& slot, const ShopItemRef& source,
                                              std::function<void()> attach) {
  const PaintEngineConfig& config = *PaintEngineConfig::InstanceOrDefault();
  Engine::Transform& ts = gem.GetTransform();
  if (source) {
    const Engine::Vector3 p = source->GetItemPosition();
    ts.SetPosition({p.x, p.y, -3});
  }
  // Read after the move to the shop item. Both points are local, so gem and slot need parents with
  // the same space for the path to end on the slot.
  const Engine::Vector3 from = ts.LocalPosition(), to = slot.GetTransform().LocalPosition();
  const float d = config.gemMoveDuration;
  Engine::Sequence sequence = NewPaintingSequence(gem);
  const std::array<Engine::Vector3, 3> path = ComputePaintWayPoints({from.x, from.y, 0}, {to.x, to.y, 0});
  sequence.Join(Engine::DOLocalPath(ts, path, d,
                                    Engine::PathType::CubicBezier, Engine::PathMode::Full3D, 10)
                    .SetEase(config.gemMoveEasing));
  sequence.Join(Engine::DOLocalRotate(ts, {0, 0, slot.GetTransform().LocalEulerAngles().z}, d, Engine::RotateMode::Fast)
                    .SetEase(config.gemRotateEasing));
  // Starting at 0.2 d and lasting 0.8 d, the growth ends together with the move: for d = 0.5 it
  // runs from 0.1 to 0.5.
  sequence.Insert(0.2f * d, Gems::GemTweenExtensions::DOSize(gem, gem.Size().x, LandedSize(slot), 0.8f * d)
                                .SetEase(Engine::Ease::Linear));
  sequence.OnComplete(std::move(attach));
}

void AnimationsManager::DefaultDropAnimation(Gems::Gem& gem, BoardSlot& slot, const ShopItemRef&,
                                             std::function<void()> attach) {
  const PaintEngineConfig& config = *PaintEngineConfig::InstanceOrDefault();
  Engine::Transform& ts = gem.GetTransform();
  const float d = config.gemMoveDuration;
  const float slotAngle = slot.GetTransform().LocalEulerAngles().z, gemAngle = ts.LocalEulerAngles().z;
  Engine::Sequence sequence = NewPaintingSequence(gem);
  sequence.Join(Gems::GemTweenExtensions::DOSize(gem, gem.Size().x, LandedSize(slot), d).SetEase(Engine::Ease::Linear));
  sequence.Join(Engine::DOLocalMove(ts, slot.GetTransform().LocalPosition(), d).SetEase(config.gemMoveEasing));
  // LocalAxisAdd adds this angle to the current one, so the gem's own angle is taken off. A gem at
  // 30 bound for a slot at 90 turns by 420 and ends at 450, which is 90 again; from 350 to 10 it
  // turns by just 20.
  sequence.Join(Engine::DOLocalRotate(ts, {0, 0, slotAngle + 360 - gemAngle}, d, Engine::RotateMode::LocalAxisAdd)
                    .SetEase(Engine::Tweening::DefaultEase()));
  sequence.OnComplete(std::move(attach));
}

void AnimationsManager::DefaultRemovalAnimation(Gems::Gem& gem, BoardSlot& slot, bool pan, std::function<void()> detach,
                                                std::function<void()> destroy) {
  const PaintEngineConfig& config = *PaintEngineConfig::InstanceOrDefault();
  // Must come before the new sequence is made: it completes whatever targets the gem, so a landing
  // still under way gets its callback first and the new flight is not ended with it.
  CompleteGemAnimation(gem);
  Engine::Transform& ts = gem.GetTransform();
  const float d = config.gemMoveDuration;
  UI::UIView* viewport = manager ? manager->GetViewport() : nullptr;
  const float top = viewport ? viewport->RectFrame().Size().y / 2 : 0;
  Engine::Sequence sequence = NewPaintingSequence(gem);
  // The steps run in order: with pan the gem shakes while still in its slot and detach follows,
  // without pan detach comes at once. The turn is joined to the move, so both run together.
  if (pan) sequence.Append(GemExtensions::Shake(gem, false, false));
  sequence.AppendCallback(std::move(detach));
  sequence.Append(Engine::DOMove(ts, {0, top, 0}, d).SetEase(Engine::Tweening::DefaultEase()));
  sequence.Join(Engine::DOLocalRotate(ts, slot.GetTransform().LocalEulerAngles(), d, Engine::RotateMode::Fast));
  sequence.OnComplete(std::move(destroy));
}

Engine::Sequence AnimationsManager::NewPaintingSequence(const Engine::Component& target) {
  static const Engine::TweenId id(paintingSequenceName);  // interned once, not at every flight
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(target).SetLink(target).SetId(id);
  return sequence;
}

// Completing first runs the landing callbacks; killing first would drop the flights with their
// gems not yet attached.
void AnimationsManager::CompleteAllPaintingSequences() {
  Engine::Tweening::Complete(paintingSequenceName, true);
  Engine::Tweening::Kill(paintingSequenceName);
}

void AnimationsManager::CompleteGemAnimation(const Gems::Gem& gem) {
  Engine::Tweening::CompleteTarget(gem, true);
  Engine::Tweening::KillTarget(gem);
}

std::array<Engine::Vector3, 3> AnimationsManager::ComputePaintWayPoints(Engine::Vector3 start, Engine::Vector3 end) {
  const PaintEngineConfig& config = *PaintEngineConfig::InstanceOrDefault();
  const float t = std::clamp(config.influencePointOffset, 0.0f, 1.0f);
  const float r = Engine::Random::Default().Range(-config.bezierOffsetMax, config.bezierOffsetMax);
  const Engine::Vector2 d{end.x - start.x, end.y - start.y};
  const float length = d.Magnitude();
  // The direction turned by a quarter, or zero when the ends coincide, which avoids a division by
  // zero. From (0, 0) to (3, 4) it is (0.8, -0.6); with t = 0.5 and r = 1, c is (2.3, 1.4). A
  // negative r bends the path to the other side.
  const Engine::Vector2 normal = length > 1e-5f ? Engine::Vector2{d.y / length, -d.x / length} : Engine::Vector2{};
  const Engine::Vector3 c{start.x + d.x * t + r * normal.x, start.y + d.y * t + r * normal.y, start.z};
  // A cubic segment is given as its end and two control points; the start is the transform's own
  // position.
  return {end, c, c};
}

}  // namespace Velmo::Gameplay::Sparvo
