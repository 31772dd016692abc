#include "gameplay/paint/animations_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/tween/tweening.h"
#include "gameplay/config/settings_assets.h"
#include "gems/views/gem.h"

namespace Velmo::Gameplay::Sparvo {

AnimationsManager::AnimationsManager(GameManager* manager_) : manager(manager_) {}

Engine::Sequence AnimationsManager::NewPaintingSequence(const Engine::Component& target) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(target).SetLink(target).SetId(paintingSequenceName);
  return sequence;
}

void AnimationsManager::CompleteAllPaintingSequences() {
  Engine::Tweening::Complete(paintingSequenceName, true);
  Engine::Tweening::Kill(paintingSequenceName);
}

void AnimationsManager::CompleteGemAnimation(const Gems::Gem& gem) {
  Engine::Tweening::CompleteTarget(gem, true);
  Engine::Tweening::KillTarget(gem);
}

std::vector<Engine::Vector3> AnimationsManager::ComputePaintWayPoints(Engine::Vector3 start, Engine::Vector3 end) {
  const PaintEngineConfig& config = *PaintEngineConfig::InstanceOrDefault();
  const float t = std::clamp(config.influencePointOffset, 0.0f, 1.0f);
  const float r = Engine::Random::Default().Range(-config.bezierOffsetMax, config.bezierOffsetMax);
  const Engine::Vector2 d{end.x - start.x, end.y - start.y};
  const float length = d.Magnitude();
  const Engine::Vector2 normal = length > 1e-5f ? Engine::Vector2{d.y / length, -d.x / length} : Engine::Vector2{};
  const Engine::Vector3 c{start.x + d.x * t + r * normal.x, start.y + d.y * t + r * normal.y, start.z};
  return {end, c, c};
}

}  // namespace Velmo::Gameplay::Sparvo
