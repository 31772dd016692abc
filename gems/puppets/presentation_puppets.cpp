/*
 * Runs a character from its entrance to its removal. PresentationAnimation starts a halo, arms the
 * touch, stores the reaction, then sizes, places and shows the character. Update waits for a tap
 * inside the collider and hands it to OnTouched, which plays the opening and runs the stored
 * reaction; that reaction stops the halo and schedules the destruction. The envelope and the gift
 * differ in when a tap starts to count and in how they are coloured or textured.
 */
#include "gems/puppets/presentation_puppets.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweening.h"
#include "engine/physics/collider2d.h"
#include "gems/puppets/gift_puppet_texture_db.h"
#include "gems/puppets/puppet_template.h"
#include "gems/puppets/touch_reacting_puppet.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"

namespace Velmo::Puppet {

namespace {
// Alpha is forced to 1 and the channels are not clamped: 0.5 scaled by 1.2 gives 0.6, but 1 gives
// 1.2.
Engine::Color Scaled(Engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }
}  // namespace

void PresentationPuppet::ReadTemplateFields(const PuppetBuild& build) {
  animator = build.Root().GetComponent<Engine::Animator>();
  collider = build.Root().GetComponent<Engine::BoxCollider2D>();
  // A template without a box gets one here; SetSize gives it its dimensions.
  if (!collider) collider = &build.Root().AddComponent<Engine::BoxCollider2D>();
}

void PresentationPuppet::Hide(bool /*animate*/) {
  if (collider) collider->SetEnabled(false);
  GetGameObject().SetActive(false);
}

void PresentationPuppet::Show(bool animate) {
  if (collider) collider->SetEnabled(true);
  GetGameObject().SetActive(true);
  if (animate && animator) animator->SetTrigger("Jump");
}

// Call this before PresentationAnimation, which reads the three values once, when it sets up the
// halo.
void PresentationPuppet::SetVFXConfig(const std::string& layer, int order, Engine::Color color) {
  vfxLayerName = layer;
  vfxSortingOrder = order;
  vfxColor = color;
}

// With defaultSize 4 and newSize 200 the root's scale is 50, so a box of 4 local units spans 200
// in the parent's units.
void PresentationPuppet::SetSize(float newSize) {
  Puppet::SetSize(newSize);
  // The box is in the root's local units, which the size scales by size / defaultSize.
  if (collider) collider->SetSize({defaultSize, defaultSize});
}

void PresentationPuppet::Update() {
  Engine::Vector2 world;
  // The order of the tests matters: `world` starts unset and is read only after SingleTouchBeganAt
  // has returned true.
  if (enableReactionOnTouch && SingleTouchBeganAt(world) && collider && collider->OverlapPoint(world)) OnTouched();
}

void PresentationPuppet::OnTouched() {
  if (animator) animator->SetTrigger("Open");
  if (reactionCallback) reactionCallback();
  // Cleared after the callback, so one tap opens the character once and the callback cannot arm
  // the touch again.
  enableReactionOnTouch = false;
}

void PresentationPuppet::PresentationAnimation(float newSize, Engine::Vector3 target, std::function<void()> callback,
                                               float reactionDelay) {
  auto& halo = VFX::VFXManager::Get<VFX::HaloParticleSystem>();
  halo.SetBurstTiming(1.6f, 1.6f);
  VFX::GemParticleSystemExtensions::SetDepth(halo, vfxLayerName, vfxSortingOrder);
  halo.SetBackgroundDepth(vfxLayerName, vfxSortingOrder);
  halo.SetColor(vfxColor);
  halo.GetTransform().SetPosition(GetTransform().Position());
  halo.Play();
  VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(halo);

  if (reactionDelay < 0) {
    enableReactionOnTouch = true;
  } else {
    // The character may be destroyed during the delay, so the call holds a Ref and tests it
    // instead of using `this`.
    Engine::Ref<PresentationPuppet> self(this);
    Engine::Tweening::DelayedCall(reactionDelay, [self] {
      if (self) self->enableReactionOnTouch = true;
    }).SetLink(GetGameObject());
  }
  Engine::Ref<VFX::HaloParticleSystem> haloRef(&halo);
  Engine::Ref<Engine::GameObject> object(&GetGameObject());
  // Runs on the tap: the caller's callback comes first and at once, while the destruction waits
  // for the opening animation. The halo and the object are held as Refs because either may be gone
  // by then.
  reactionCallback = [callback = std::move(callback), haloRef, object] {
    if (callback) callback();
    Engine::Tweening::DelayedCall(OPEN_ANIMATION_DURATION, [object] {
      if (object) Engine::Destroy(object.Get());
    }, false);
    if (haloRef) haloRef->Stop();
  };
  SetSize(newSize);
  SetPosition(target.x, target.y);
  Show(true);
}

void EnveloppePuppet::Awake() {
  PresentationPuppet::Awake();
  // Taken after the base Awake, so this is the private copy and not the template's material. With
  // fewer than two renderers it stays null and SetColor does nothing.
  if (meshRenderers.size() > 1) gradientMaterial = meshRenderers[1]->SharedMaterial();
}

void EnveloppePuppet::SetColor(Engine::Color top, Engine::Color bottom) {
  if (!gradientMaterial) return;
  gradientMaterial->SetColor("_Color1", Scaled(top, 1.2f));
  gradientMaterial->SetColor("_Color0", Scaled(bottom, 0.7f));
}

void EnveloppePuppet::EnveloppePresentationAnimation(float newSize, Engine::Vector3 target, std::function<void()> callback) {
  PresentationAnimation(newSize, target, std::move(callback), -1);
}

void GiftPuppet::ReadTemplateFields(const PuppetBuild& build) {
  PresentationPuppet::ReadTemplateFields(build);
  auto fields = build.Fields();
  if (auto part = fields.Optional<std::string>("skinnedMeshRenderer", ""); !part.empty())
    skinnedMeshRenderer = build.Part(part, "skinnedMeshRenderer").GetComponent<Engine::SpriteRenderer>();
  // The database is made even when the template lists no textures; SetTexture then finds no entry.
  textureDB = std::make_shared<GiftPuppetTextureDB>();
  for (const auto& entry : fields.Elements("textures")) {
    GiftPuppetTexture texture;
    entry.Require("Name", texture.Name);
    entry.Get("AverageColor", texture.AverageColor);
    texture.Texture = build.Picture(entry.Required<std::string>("Texture"), "textures")->GetTexture();
    textureDB->textures.push_back(std::move(texture));
  }
}

void GiftPuppet::SetTexture(const std::string& key) {
  const GiftPuppetTexture* info = textureDB ? textureDB->GetTextureInfo(key) : nullptr;
  // An unknown key has been logged by the lookup, and the present picture stays.
  if (!info || !skinnedMeshRenderer || !skinnedMeshRenderer->SharedMaterial()) return;
  // After Awake a collected renderer's shared material is the puppet's own copy; a call before
  // that would write to the template's material.
  skinnedMeshRenderer->SharedMaterial()->SetMainTexture(info->Texture);
}

void GiftPuppet::GiftPresentationAnimation(float newSize, Engine::Vector3 target, std::function<void()> callback) {
  // The 1.1 s is slightly longer than JUMP_ANIMATION_DURATION, which is 1 s.
  PresentationAnimation(newSize, target, std::move(callback), 1.1f);
}

}  // namespace Velmo::Puppet
