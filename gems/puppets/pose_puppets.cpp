/*
 * Shows two characters whose animators, taken from the template's root, answer the "Animate"
 * trigger. The cat is shared through the puppet cache, and its callback sets size, place and
 * drawing order; the regret pose is shown and hidden by activating its object.
 */
#include "gems/puppets/pose_puppets.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "foundation/device/device_utility.h"
#include "gems/puppets/puppet_instances.h"
#include "gems/puppets/puppet_template.h"

namespace Velmo::Puppet {

CatBoosterPuppet* CatBoosterPuppet::Instance() {
  return CachedPuppet<CatBoosterPuppet>([](CatBoosterPuppet& cat) {
    const float width = static_cast<float>(Velmo::Utility::DeviceUtility::Width());
    const float height = static_cast<float>(Velmo::Utility::DeviceUtility::Height());
    // On a 1080 x 2400 screen this gives size 540 at (540, -800).
    cat.SetSize(width * 0.5f);
    cat.SetPosition(width * 0.5f, -height / 3);
    cat.DisplayOver("VFX", 100);
  });
}

void CatBoosterPuppet::Clean() { CleanCachedPuppet<CatBoosterPuppet>(); }

void CatBoosterPuppet::Animate() {
  if (animator) animator->SetTrigger("Animate");
}

void CatBoosterPuppet::ReadTemplateFields(const PuppetBuild& build) {
  animator = build.Root().GetComponent<Engine::Animator>();
}

void VureRegretPuppet::Hide(bool /*animate*/) { GetGameObject().SetActive(false); }

void VureRegretPuppet::Show(bool animate) {
  GetGameObject().SetActive(true);
  // The object is activated before the trigger is set; without an animator it simply appears.
  if (animate && animator) animator->SetTrigger("Animate");
}

void VureRegretPuppet::ReadTemplateFields(const PuppetBuild& build) {
  animator = build.Root().GetComponent<Engine::Animator>();
}

}  // namespace Velmo::Puppet
