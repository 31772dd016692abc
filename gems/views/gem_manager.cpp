#include "gems/views/gem_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/gyroscope.h"
#include "engine/render/shader.h"
#include "gems/views/gem.h"

namespace Velmo::Gems {

float MaxAbsComponent(Engine::Vector3 v) {
  float best = std::fabs(v.y) > std::fabs(v.x) ? v.y : v.x;
  if (std::fabs(v.z) > std::fabs(best)) best = v.z;
  return best;
}

void GemManager::Init() {
  gems.clear();
  gems.reserve(1024);
  joining.reserve(64);
}

void GemManager::AddGem(Gem* gem) {
  if (walking) {
    if (std::find(joining.begin(), joining.end(), gem) == joining.end()) joining.push_back(gem);
    return;
  }
  if (std::find(gems.begin(), gems.end(), gem) == gems.end()) gems.push_back(gem);
}

void GemManager::RemoveGem(Gem* gem) {
  std::erase(joining, gem);
  if (!walking) {
    std::erase(gems, gem);
    return;
  }
  // Kept in place as an empty entry until the walk ends, so the walk's positions stay.
  std::replace(gems.begin(), gems.end(), gem, static_cast<Gem*>(nullptr));
  removedDuringWalk = true;
}

void GemManager::RemoveAllGems() {
  if (walking) {
    std::fill(gems.begin(), gems.end(), nullptr);
    joining.clear();
    removedDuringWalk = true;
    return;
  }
  gems.clear();
}

size_t GemManager::GemCount() const {
  return static_cast<size_t>(std::count_if(gems.begin(), gems.end(), [](Gem* g) { return g != nullptr; })) +
         joining.size();
}

template <class F>
void GemManager::Walk(F&& visit) {
  walking = true;
  const size_t count = gems.size();
  for (size_t i = 0; i < count; ++i)
    if (Gem* gem = gems[i]) visit(*gem);
  walking = false;
  if (removedDuringWalk) {
    std::erase(gems, nullptr);
    removedDuringWalk = false;
  }
  for (Gem* gem : joining)
    if (std::find(gems.begin(), gems.end(), gem) == gems.end()) gems.push_back(gem);
  joining.clear();
}

void GemManager::UpdateAutomaticRotationPerSecond() {
  automaticRotationPerSecond = twopif / static_cast<float>(Engine::Random::Default().Range(5, 10));
}

void GemManager::LateUpdate() {
  automaticRotation += Engine::Time::DeltaTime() * automaticRotationPerSecond;
  if (automaticRotation > twopif) {
    automaticRotation = std::fmod(automaticRotation, twopif);
    UpdateAutomaticRotationPerSecond();
  }
  gyroRotation += MaxAbsComponent(Engine::Gyroscope::Current().RotationRateUnbiased()) / 10.0f;
  float rotation = automaticRotation + gyroRotation;
  if (rotation < 0) {
    gyroRotation += gyroPatchSizeWhenNegative;
    rotation += gyroPatchSizeWhenNegative;
  }
  const float angle = std::fmod(rotation, twopif);
  Engine::Shader::SetGlobalFloat("frameIndex", angle / twopif);
  const float sharedFrames = angle * angleToframeCoeff;
  const bool shadows = areShadowsOutdated;
  Walk([&](Gem& gem) {
    gem.UpdateGem();
    gem.frameIndex = gem.randomVirtualRotationAsFrameIndex + sharedFrames;
    gem.TryBlinkSparkle();
    if (shadows) gem.AdaptShadowPosition();
  });
  areShadowsOutdated = false;
}

void GemManager::ForceUpdateTransforms() {
  const bool shadows = areShadowsOutdated;
  Walk([&](Gem& gem) {
    gem.UpdateGem();
    if (shadows) gem.AdaptShadowPosition();
  });
  areShadowsOutdated = false;
}

}  // namespace Velmo::Gems
