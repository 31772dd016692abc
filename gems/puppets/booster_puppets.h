#pragma once
// The booster-button characters: BoosterPuppet (a character under a sprite mask that reacts,
// reveals, hides and presents through its animator) and its three buttons, the cat, Vure's
// medallion and Zod's button. The medallion and Zod's button wink: a strong reaction plays the
// key note's bump-and-fade, and every reaction plays "VureWink" 1.2 s later.
#include "gems/puppets/puppet.h"

namespace Engine {
class Animator;
class SpriteMask;
class SpriteRenderer;
}  // namespace Engine

namespace Velmo::Puppet {

class BoosterPuppet : public Puppet {
 public:
  Engine::SpriteMask* mask = nullptr;
  Engine::Animator* animator = nullptr;

  void ReadTemplateFields(const PuppetBuild& build) override;
  void Awake() override;
  void DisplayOver(std::string_view sortingLayerName, int orderInLayer) override;
  using Puppet::DisplayOver;
  virtual void React(bool strong);
  virtual void Reveal();
  virtual void Hide();
  virtual void Present();
  float GetAnimatorProgression() const;
  void SetAnimatorProgression(float progression);

 protected:
  void Trigger(std::string_view name);
};

class CatBoosterButtonPuppet : public BoosterPuppet, public IRevealable {
 public:
  using BoosterPuppet::Hide;
  void Hide(bool animate) override;
  void Show(bool animate) override;
};

// The medallion and Zod's button: the key note and the wink.
class WinkingBoosterPuppet : public BoosterPuppet, public IRevealable {
 public:
  static constexpr float VureWinkTimeOffset = 1.2f;
  Engine::SpriteRenderer* KeyNote = nullptr;

  void ReadTemplateFields(const PuppetBuild& build) override;
  void React(bool strong) override;
  using BoosterPuppet::Hide;
  void Hide(bool animate) override;
  void Show(bool animate) override;
  void OnDisable() override;

 protected:
  // The character's name in the hide error.
  virtual const char* HideName() const = 0;
};

class VureMedallion : public WinkingBoosterPuppet {
 protected:
  const char* HideName() const override { return "VureMedallion"; }
};

class ZuzUzaduvuButtonPuppet : public WinkingBoosterPuppet {
 protected:
  const char* HideName() const override { return "ZuzUzaduvuPuppet"; }
};

// The key note's animation, stepped once per frame on game time: two bumps while it fades
// in, then it grows to 1.4 times its size while it fades out, and its renderer goes off.
Engine::Routine KeyNoteAnimation(Engine::Ref<Engine::SpriteRenderer> keyNote);

}  // namespace Velmo::Puppet
