#pragma once
// The presentation characters opened by a touch, the envelope and the gift: they jump in
// inside a halo and wait for the first tap inside their touch area, which opens them, calls
// the reaction back, stops the halo and removes the character 1.6 s later. Their common part
// is PresentationPuppet.
#include <functional>
#include <memory>
#include <string>

#include "gems/puppets/puppet.h"

namespace Engine {
class Animator;
class BoxCollider2D;
class Material;
}  // namespace Engine

class GiftPuppetTextureDB;

namespace Velmo::Puppet {

class PresentationPuppet : public Puppet, public IRevealable {
 public:
  static constexpr float JUMP_ANIMATION_DURATION = 1.0f;
  static constexpr float OPEN_ANIMATION_DURATION = 1.6f;
  static constexpr float IDLE_ANIMATION_DURATION = 1.6f;

  Engine::Animator* animator = nullptr;
  Engine::BoxCollider2D* collider = nullptr;
  bool enableReactionOnTouch = false;
  std::function<void()> reactionCallback;
  std::string vfxLayerName = "Default";
  int vfxSortingOrder = 0;
  Engine::Color vfxColor = Engine::Color::White();

  void ReadTemplateFields(const PuppetBuild& build) override;
  void Hide(bool animate) override;
  void Show(bool animate) override;
  void SetVFXConfig(const std::string& layer, int order, Engine::Color color);
  void SetSize(float newSize) override;
  // In place of the per-frame sizing: the tap that opens the character.
  void Update() override;

 protected:
  // The halo, the reaction and the jump; `reactionDelay` (real seconds) before a tap counts,
  // none when negative: reaction at once.
  void PresentationAnimation(float size, Engine::Vector3 target, std::function<void()> callback, float reactionDelay);

 private:
  void OnTouched();
};

class EnveloppePuppet : public PresentationPuppet {
 public:
  std::shared_ptr<Engine::Material> gradientMaterial;

  EnveloppePuppet() { enableReactionOnTouch = true; }
  void Awake() override;
  // The envelope's gradient: the top colour 1.2 times brighter, the bottom 0.7 times.
  void SetColor(Engine::Color top, Engine::Color bottom);
  void EnveloppePresentationAnimation(float size, Engine::Vector3 target, std::function<void()> callback);
};

class GiftPuppet : public PresentationPuppet {
 public:
  std::shared_ptr<GiftPuppetTextureDB> textureDB;
  std::shared_ptr<Engine::Material> giftMaterial;
  Engine::SpriteRenderer* skinnedMeshRenderer = nullptr;

  void ReadTemplateFields(const PuppetBuild& build) override;
  // The gift's picture becomes the texture of that key.
  void SetTexture(const std::string& key);
  // The tap counts only 1.1 s (real time) after the gift appears.
  void GiftPresentationAnimation(float size, Engine::Vector3 target, std::function<void()> callback);
};

}  // namespace Velmo::Puppet
