#pragma once
// Helpers that every effect and many callers use on engine particle systems and on effects.
#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace Engine

namespace Velmo::VFX {

class GemParticleSystem;

// A colour with a time of life (0..1), one key of a colour-over-lifetime gradient.
struct ColorAtTime {
  Engine::Color color;
  float time = 0;
};

namespace ParticleSystemExtension {
void SetColor(Engine::ParticleSystem& system, Engine::Color color);
void SetTwoColors(Engine::ParticleSystem& system, Engine::Color a, Engine::Color b);
void SetStartColor(Engine::ParticleSystem& system, Engine::Color a, Engine::Color b);
void SetStartColor(Engine::ParticleSystem& system, Engine::Color color);
// Colour over lifetime becomes a random pick between the lower gradient (lower0, lower1) and
// the upper one (upper0, upper1); the gradients keep their alpha keys.
void SetColorOverLifetime(Engine::ParticleSystem& system, ColorAtTime lower0, ColorAtTime lower1, ColorAtTime upper0,
                          ColorAtTime upper1);
void SetShapeRadius(Engine::ParticleSystem& system, float radius, bool includeChildren = false);
void SetShapeScale(Engine::ParticleSystem& system, float x, float y, float z);
void SetShapeScale(Engine::ParticleSystem& system, float s);
// The shape's mesh, scaled by size's width in all three axes.
void SetMesh(Engine::ParticleSystem& system, std::shared_ptr<Engine::Mesh> mesh, Engine::Vector2 size);
void SetEmissionRate(Engine::ParticleSystem& system, float rate);
void SetStartSizeMinMax(Engine::ParticleSystem& system, Engine::MinMaxCurve size);
void SetParticleSpeedModifierMultiplier(Engine::ParticleSystem& system, float m);
void SetMaskable(Engine::ParticleSystem& system, Engine::SpriteMaskInteraction interaction, bool includeChildren = false);
// The first burst becomes a burst at time 0 of `count` particles.
void SetFirstBurst(Engine::ParticleSystem& system, float count);
}  // namespace ParticleSystemExtension

namespace ParticleColorExtensions {
struct Ratios {
  float saturation, value;
};
inline constexpr Ratios MinParticlesValues{0.9f, 1.5f};
// Saturation and value scaled and clamped, same hue, alpha 1.
Engine::Color ModifyInHSV(Engine::Color color, float saturationRatio, float valueRatio);
// The pale variant: ModifyInHSV with 0.9 and 1.5.
Engine::Color ColorParticleMinInHSV(Engine::Color color);
}  // namespace ParticleColorExtensions

namespace GemParticleSystemExtensions {
void SetDepth(GemParticleSystem& effect, std::string_view sortingLayerName, int sortingOrder);
void SetSimulationSpace(GemParticleSystem& effect, Engine::ParticleSystemSimulationSpace space);
void SetSimulationSpace(GemParticleSystem& effect, Engine::Transform& transform);
// Hands the effect back to its pool at the end of the frame in which its last live sub-system
// stops; the callback runs just before. A second call while the first stands is refused with
// a warning.
void ReleaseAfterDisappearance(GemParticleSystem& effect, std::function<void()> callback = nullptr);
// Detaches every active effect on or under the object (keeping its world pose), stopping it
// when asked, so it finishes on its own.
void UnParentGemParticleSystems(Engine::GameObject& object, bool stopEmitting);
}  // namespace GemParticleSystemExtensions

}  // namespace Velmo::VFX
