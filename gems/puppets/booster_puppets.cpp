/*
 * Turns React, Reveal, Hide and Present into triggers of the same names on the root's animator.
 * ReadTemplateFields finds the animator and the optional mask, then Awake sets the stencil mode on
 * the material copies. DisplayOver moves the mask's sorting range along with the character's
 * sorting groups. The winking kind adds a key note, whose routine runs over several frames beside
 * the animator, and a delayed sound.
 */
#include "gems/puppets/booster_puppets.h"

#include <cmath>
#include <numbers>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweening.h"
#include "foundation/audio/audio_manager.h"
#include "gems/puppets/puppet_template.h"

namespace Velmo::Puppet {

void BoosterPuppet::ReadTemplateFields(const PuppetBuild& build) {
  animator = build.Root().GetComponent<Engine::Animator>();
  if (auto name = build.Fields().Optional<std::string>("mask", ""); !name.empty())
    mask = build.Part(name, "mask").GetComponent<Engine::SpriteMask>();
}

// The base Awake must run first: it makes the material copies that the stencil mode is written to.
void BoosterPuppet::Awake() {
  Puppet::Awake();
  SetSpriteMaskVisibleOutsideMask();
}

void BoosterPuppet::DisplayOver(std::string_view sortingLayerName, int orderInLayer) {
  if (mask) {
    const int layer = Engine::SortingLayers::IdOrDefault(sortingLayerName, "BoosterPuppet");
    mask->SetCustomRangeActive(true);
    // The mask's distance from the current order is kept, and so the mask must move before the
    // base call below overwrites currentOrderInLayer. A front order of 5 at current order 0
    // becomes 105 for order 100.
    mask->SetFrontSorting(layer, orderInLayer + (mask->FrontSortingOrder() - currentOrderInLayer));
    mask->SetBackSorting(layer, orderInLayer + (mask->BackSortingOrder() - currentOrderInLayer));
  }
  Puppet::DisplayOver(sortingLayerName, orderInLayer);
}

void BoosterPuppet::Trigger(std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

void BoosterPuppet::React(bool /*strong*/) { Trigger("React"); }
void BoosterPuppet::Reveal() { Trigger("Reveal"); }
// Only sets the trigger and leaves the object active, unlike Hide(false) of the buttons, which
// deactivates it.
void BoosterPuppet::Hide() { Trigger("Hide"); }
void BoosterPuppet::Present() { Trigger("Present"); }

float BoosterPuppet::GetAnimatorProgression() const {
  return animator ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0;
}

void BoosterPuppet::SetAnimatorProgression(float progression) {
  if (animator) animator->JumpToNormalizedTime(progression);
}

void CatBoosterButtonPuppet::Hide(bool animate) {
  if (animate) {
    Engine::Debug::LogError("No hide animation implemented yet for CatBoosterPuppet", this);
    return;
  }
  GetGameObject().SetActive(false);
}

void CatBoosterButtonPuppet::Show(bool animate) {
  GetGameObject().SetActive(true);
  if (animate) Trigger("Reveal");
}

void WinkingBoosterPuppet::ReadTemplateFields(const PuppetBuild& build) {
  BoosterPuppet::ReadTemplateFields(build);
  KeyNote = build.Part(build.Fields().Required<std::string>("KeyNote"), "KeyNote").GetComponent<Engine::SpriteRenderer>();
}

void WinkingBoosterPuppet::React(bool strong) {
  BoosterPuppet::React(strong);
  // The routine outlives this call, so it gets a Ref, which it can test after each frame for a
  // renderer that is gone.
  if (strong && KeyNote) StartRoutine(KeyNoteAnimation(Engine::Ref<Engine::SpriteRenderer>(KeyNote)));
  Engine::Tweening::DelayedCall(VureWinkTimeOffset, [] { Velmo::Audio::AudioManager::Play("VureWink"); }, false)
      .SetLink(GetGameObject());
}

void WinkingBoosterPuppet::Hide(bool animate) {
  if (animate) {
    Engine::Debug::LogError(std::string("No hide animation implemented yet for ") + HideName(), this);
    return;
  }
  GetGameObject().SetActive(false);
}

void WinkingBoosterPuppet::Show(bool animate) {
  GetGameObject().SetActive(true);
  if (animate) Trigger("Reveal");
}

// A note caught in mid-animation goes off here, without relying on the routine to reach its last
// line.
void WinkingBoosterPuppet::OnDisable() {
  if (KeyNote) KeyNote->SetEnabled(false);
}

Engine::Routine KeyNoteAnimation(Engine::Ref<Engine::SpriteRenderer> keyNote) {
  constexpr float appear = 0.15f, addedScale = 0.4f, fadeOut = 1.4f;
  // Writes an absolute scale, so the note's own scale is taken to be 1. False means that the
  // renderer is gone and the routine must end.
  auto show = [&](float bump, float alpha) {
    if (!keyNote) return false;
    keyNote->GetTransform().SetLocalScale({1 + bump * addedScale, 1 + bump * addedScale, 1});
    Engine::Color c = keyNote->GetColor();
    c.a = alpha;
    keyNote->SetColor(c);
    return true;
  };
  if (!keyNote) co_return;
  keyNote->SetEnabled(true);
  show(0, 0);
  for (int bumpRound = 0; bumpRound < 2; ++bumpRound) {
    for (float elapsed = 0;;) {
      co_await Engine::NextFrame();
      elapsed += Engine::Time::DeltaTime();
      const float u = elapsed / appear;
      if (u >= 1) break;
      // The sine rises and falls within one bump: at u = 0.5 the scale is 1.4, with alpha 0.5 in
      // the first round and 1 in the second.
      if (!show(std::sin(std::numbers::pi_v<float> * u), bumpRound == 0 ? u : 1)) co_return;
    }
    // The loop leaves at u >= 1 without drawing, so the exact rest state, scale 1 and alpha 1, is
    // set here.
    if (!show(0, 1)) co_return;
  }
  for (float elapsed = 0;;) {
    co_await Engine::NextFrame();
    elapsed += Engine::Time::DeltaTime();
    const float v = elapsed / fadeOut;
    if (v >= 1) break;
    // Halfway through the fade, v = 0.5 gives scale 1.2 and alpha 0.5.
    if (!show(v, 1 - v)) co_return;
  }
  if (keyNote) keyNote->SetEnabled(false);
}

}  // namespace Velmo::Puppet
