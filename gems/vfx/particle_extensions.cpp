/*
 * Adjusts particle effects by writing straight into their engine modules, at two levels. One group
 * of functions takes a single system and sets its colours, shape, speed, emission or masking; the
 * other takes a whole effect and reaches its parts through SubParticleSystems or a search of the
 * hierarchy. The functions that walk SubParticleSystems need the effect's Awake to have run, or
 * they change nothing. Earlier values are not kept here, so a reused effect carries its changes
 * until other code writes over them.
 */
#include "gems/vfx/particle_extensions.h"

#include <algorithm>

#include "engine/core/color_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/mesh.h"
#include "gems/vfx/gem_particle_system.h"
#include "gems/vfx/stopped_messagers.h"

namespace Velmo::VFX {

namespace ParticleSystemExtension {

void SetColor(Engine::ParticleSystem& system, Engine::Color color) { system.main.startColor = color; }
void SetTwoColors(Engine::ParticleSystem& system, Engine::Color a, Engine::Color b) {
  system.main.startColor = Engine::MinMaxGradient(a, b);
}
void SetStartColor(Engine::ParticleSystem& system, Engine::Color a, Engine::Color b) { SetTwoColors(system, a, b); }
void SetStartColor(Engine::ParticleSystem& system, Engine::Color color) { SetColor(system, color); }

// Rebuilds the colour as a random pick between two gradients. Only the colour keys are replaced;
// whatever else the current gradients hold is copied over first. A single gradient serves as the
// start for both bounds, and a plain colour mode starts from default gradients.
void SetColorOverLifetime(Engine::ParticleSystem& system, ColorAtTime lower0, ColorAtTime lower1, ColorAtTime upper0,
                          ColorAtTime upper1) {
  auto& value = system.colorOverLifetime.color;
  const bool hasGradients = value.mode == Engine::ParticleSystemGradientMode::TwoGradients ||
                            value.mode == Engine::ParticleSystemGradientMode::Gradient;
  Engine::Gradient upper = hasGradients ? value.gradientMax : Engine::Gradient{};
  Engine::Gradient lower = value.mode == Engine::ParticleSystemGradientMode::TwoGradients ? value.gradientMin : upper;
  upper.colorKeys.assign({{upper0.color, upper0.time}, {upper1.color, upper1.time}});
  lower.colorKeys.assign({{lower0.color, lower0.time}, {lower1.color, lower1.time}});
  // Keys stand in time order whatever order they are given in.
  for (auto* g : {&upper, &lower})
    std::stable_sort(g->colorKeys.begin(), g->colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  // Both bounds are copies by now, so overwriting the value they were read from is harmless.
  value = Engine::MinMaxGradient(std::move(lower), std::move(upper));
  system.colorOverLifetime.enabled = true;
}

void SetShapeRadius(Engine::ParticleSystem& system, float radius, bool includeChildren) {
  if (!includeChildren) {
    system.shape.radius = radius;
    return;
  }
  // The search includes inactive objects, so systems switched on later already have the radius.
  for (Engine::ParticleSystem* ps : system.GetGameObject().GetComponentsInChildren<Engine::ParticleSystem>(true))
    ps->shape.radius = radius;
}

void SetShapeScale(Engine::ParticleSystem& system, float x, float y, float z) { system.shape.scale = {x, y, z}; }
void SetShapeScale(Engine::ParticleSystem& system, float s) { SetShapeScale(system, s, s, s); }

void SetMesh(Engine::ParticleSystem& system, std::shared_ptr<Engine::Mesh> mesh, Engine::Vector2 size) {
  system.shape.type = Engine::ParticleSystemShapeType::Mesh;
  system.shape.mesh = std::move(mesh);
  SetShapeScale(system, size.x);
}

void SetEmissionRate(Engine::ParticleSystem& system, float rate) { system.emission.rateOverTime = rate; }
void SetStartSizeMinMax(Engine::ParticleSystem& system, Engine::MinMaxCurve size) { system.main.startSize = size; }
void SetParticleSpeedModifierMultiplier(Engine::ParticleSystem& system, float m) {
  system.velocityOverLifetime.speedModifierMultiplier = m;
  // The multiplier acts only while its module is on, so the module is enabled even for a factor of
  // 1.
  system.velocityOverLifetime.enabled = true;
}

void SetMaskable(Engine::ParticleSystem& system, Engine::SpriteMaskInteraction interaction, bool includeChildren) {
  if (!includeChildren) {
    if (auto* r = system.GetGameObject().GetComponent<Engine::ParticleSystemRenderer>()) r->SetMaskInteraction(interaction);
    return;
  }
  for (auto* r : system.GetGameObject().GetComponentsInChildren<Engine::ParticleSystemRenderer>(true))
    r->SetMaskInteraction(interaction);
}

// Replaces the burst at index 0 with one at time 0. The count loses its fraction, so 12.9 emits 12
// and 0.9 emits none; it must fit in an int.
void SetFirstBurst(Engine::ParticleSystem& system, float count) {
  system.emission.SetBurst(0, {0, static_cast<int>(count)});
}

}  // namespace ParticleSystemExtension

namespace ParticleColorExtensions {

// Scales saturation and value, keeps the hue and makes the result opaque whatever alpha came in.
// Clamping caps large ratios: saturation 0.5 with ratio 3 gives 1, not 1.5. A grey has saturation
// 0 and stays grey.
Engine::Color ModifyInHSV(Engine::Color color, float saturationRatio, float valueRatio) {
  float h = 0, s = 0, v = 0;
  Engine::ColorUtility::RGBToHSV(color, h, s, v);
  Engine::Color out =
      Engine::ColorUtility::HSVToRGB(h, std::clamp(s * saturationRatio, 0.0f, 1.0f), std::clamp(v * valueRatio, 0.0f, 1.0f));
  out.a = 1;
  return out;
}

Engine::Color ColorParticleMinInHSV(Engine::Color color) {
  return ModifyInHSV(color, MinParticlesValues.saturation, MinParticlesValues.value);
}

}  // namespace ParticleColorExtensions

namespace GemParticleSystemExtensions {

// Every renderer gets the same order, so differences in order between the sub-systems are lost.
void SetDepth(GemParticleSystem& effect, std::string_view sortingLayerName, int sortingOrder) {
  for (auto* r : effect.GetGameObject().GetComponentsInChildren<Engine::ParticleSystemRenderer>(true)) {
    r->SetSortingLayerName(sortingLayerName);
    r->SetSortingOrder(sortingOrder);
  }
}

void SetSimulationSpace(GemParticleSystem& effect, Engine::ParticleSystemSimulationSpace space) {
  for (Engine::ParticleSystem* ps : effect.SubParticleSystems) ps->main.simulationSpace = space;
}

void SetSimulationSpace(GemParticleSystem& effect, Engine::Transform& transform) {
  for (Engine::ParticleSystem* ps : effect.SubParticleSystems) {
    // The transform is used only in Custom mode, so both fields are set together.
    ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::Custom;
    ps->main.customSimulationSpace = Engine::Ref<Engine::Transform>(transform);
  }
}

// Only one enabled messager is accepted: a second call logs a warning and drops its callback
// without running it.
void ReleaseAfterDisappearance(GemParticleSystem& effect, std::function<void()> callback) {
  if (auto* existing = effect.GetGameObject().GetComponent<GemParticleSystemStoppedMessager>();
      existing && existing->Enabled()) {
    Engine::Debug::LogWarning("An active GemParticleSystemStoppedMessager is already on " + effect.GetGameObject().Name() +
                                  ", do not call ReleaseAfterDisappearance twice",
                              &effect);
    return;
  }
  auto& messager = effect.GetGameObject().AddComponent<GemParticleSystemStoppedMessager>();
  // An empty function is not queued, since calling one would throw.
  if (callback) messager.OnReleaseGem.push_back(std::move(callback));
}

// Detaches the active effects so that they outlive the object, keeping their world placement. The
// effects are collected before the loop, so reparenting does not disturb the walk. With
// stopEmitting each effect's own Stop runs, overrides included.
void UnParentGemParticleSystems(Engine::GameObject& object, bool stopEmitting) {
  for (GemParticleSystem* effect : object.GetComponentsInChildren<GemParticleSystem>(false)) {
    effect->GetTransform().SetParent(nullptr, true);
    if (stopEmitting) effect->Stop();
  }
}

}  // namespace GemParticleSystemExtensions

}  // namespace Velmo::VFX
