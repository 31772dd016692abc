#pragma once
// The magic-wand characters: Zod with his wand (DedUdivoPuppet), Zod's booster
// (DedUdivoBoosterPuppet) and Vure with a front wand (PuppetVureFrontWand). Their trick waves
// the wand and spirals a paint effect around its tip; the booster and Vure also throw effects
// along fixed curves. The two class-wide characters are made from their templates on first
// use and dressed for the current theme event.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "gems/puppets/puppet_parts.h"

namespace Engine {
class Animator;
class BoxCollider2D;
class Texture;
}  // namespace Engine

namespace Velmo::Gems {
class GemInfos;
}

namespace Velmo::VFX {
class PaintParticleSystem;
class DragTrailParticleSystem;
class AmbientExplosionParticleSystem;
}  // namespace Velmo::VFX

namespace Velmo::Puppet {

// What the wand characters share: the wand's textures and its one private material.
struct Wand {
  std::vector<std::shared_ptr<Engine::Texture>> wandTextures;
  Engine::SpriteRenderer* wandRenderer = nullptr;

  void Read(const PuppetBuild& build);
  // The wand's material becomes a private copy once; later calls reuse it.
  void MakePrivateMaterial();
  // The wand's picture at that level (ignored outside the textures).
  void SetLevel(int level);

 private:
  std::shared_ptr<Engine::Material> privateMaterial_;
};

class DedUdivoPuppet : public Puppet, public IRevealable {
 public:
  static constexpr float WandSizeRatio = 0.07f;
  static constexpr float HeightRatio = 1.6f;
  bool enableReactionOnTouch = true;
  Engine::Animator* animator = nullptr;
  Engine::BoxCollider2D* collider = nullptr;
  Engine::Transform* effectStartingPosition = nullptr;
  Engine::Ref<VFX::PaintParticleSystem> particleSystem;
  std::vector<Engine::Transform*> wandGemTransforms;
  Wand wand;

  void ReadTemplateFields(const PuppetBuild& build) override;
  void SetWandLevel(int level);
  Engine::Transform* GetWandTargetAtLevel(int level) const;
  void TriggerMagicTrick(const Gems::GemInfos& record);
  void PlayPathVFX(const Gems::GemInfos& record);
  void StopPathVFX();
  void Hide(bool animate) override;
  void Show(bool animate) override;

 private:
  Engine::Routine CompleteAnimationCallback(std::function<void()> callback, bool triggerOnKill);
};

// The trick's timing and path, read from the template.
struct MagicTrick {
  Engine::Transform* effectStartingPosition = nullptr;
  float effectDelay = 0, effectDuration = 1, effectRoundCount = 1;
  float effectMaxOffsetDistance = 60;
  Engine::AnimationCurve distanceCurve;

  void Read(const PuppetBuild& build);
  // Where the effect is at progress t: around the start, turned t x 360 x rounds degrees
  // clockwise, at distanceCurve(t) x the offset.
  Engine::Vector3 EffectPosition(float t) const;
};

class DedUdivoBoosterPuppet : public PuppetParts {
 public:
  Engine::Animator* animator = nullptr;
  MagicTrick trick;
  Wand wand;
  Engine::Ref<VFX::PaintParticleSystem> particleSystem;

  static Engine::Vector2 DefaultPosition();
  static float DefaultSize();
  static const Gems::GemInfos& DefaultGemInfos();
  static DedUdivoBoosterPuppet* Instance();
  static void Clean();

  void ReadTemplateFields(const PuppetBuild& build) override;
  VFX::PaintParticleSystem& CreateMagicPathVFX(Engine::Vector3 position, const Gems::GemInfos* record);
  VFX::DragTrailParticleSystem& CreateLightMagicPathVFX(Engine::Vector3 position, const Gems::GemInfos* record, float rateRatio);
  void PlayMagicExplosionVFX(Engine::Vector3 position, const Gems::GemInfos* record);
  static Engine::Tween DOLaunchAsMagicEffect(Engine::Transform& effect, Engine::Vector3 end, float duration);
  static Engine::Tween DOCurveAsMagicEffect(Engine::Transform& effect, Engine::Vector3 end, float duration);
  void SetWandLevel(int level) { wand.SetLevel(level); }
  void TriggerMagicTrick(std::function<void(Engine::Vector3)> onTrigger, const Gems::GemInfos* record);
  void TriggerMagicTrick(float x, float y, std::function<void(Engine::Vector3)> onTrigger, const Gems::GemInfos* record);
  void TriggerMagicTrick(float x, float y, float size, std::function<void(Engine::Vector3)> onTrigger,
                         const Gems::GemInfos* record);
  void StopPathVFX();
};

class PuppetVureFrontWand : public PuppetParts, public IRevealable {
 public:
  Engine::Animator* animator = nullptr;
  MagicTrick trick;
  Wand wand;
  Engine::Ref<VFX::PaintParticleSystem> particleSystem;
  Engine::Sequence magicTrickSequence;

  static float DefaultSize();
  static float SecurityMargin();
  static Engine::Vector2 CalculateDefaultPosition();
  static Engine::Vector2 DefaultPosition() { return CalculateDefaultPosition(); }
  static PuppetVureFrontWand* Instance();
  static void Clean();
  // The instance's path effect at the position, in the colour (makes the instance when needed).
  static VFX::PaintParticleSystem& CreateMagicPathVFX(Engine::Vector3 position, Engine::Color color);

  void ReadTemplateFields(const PuppetBuild& build) override;
  VFX::PaintParticleSystem& MakeMagicPathVFX(Engine::Vector3 position, Engine::Color color);
  VFX::DragTrailParticleSystem& CreateLightMagicPathVFX(Engine::Vector3 position, Engine::Color color, float rateRatio);
  VFX::AmbientExplosionParticleSystem& CreateMagicExplosionVFX(Engine::Vector3 position, Engine::Color color);
  static Engine::Tween DOCurveAsMagicEffect(Engine::Transform& effect, Engine::Vector3 end, float duration);
  void SetWandLevel(int level) { wand.SetLevel(level); }
  void TriggerMagicTrick(Engine::Color color, std::function<void(Engine::Vector3)> onTrigger);
  void TriggerMagicTrick(float x, float y, float size, Engine::Color color, std::function<void(Engine::Vector3)> onTrigger);
  void StopPathVFX();
  void Hide(bool animate) override;
  // Only without animation: the animated show does not exist, and is refused (std::logic_error)
  // before the character is shown.
  void Show(bool animate) override;
};

}  // namespace Velmo::Puppet
