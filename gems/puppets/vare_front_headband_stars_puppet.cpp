/*
 * Shows, hides and animates the character according to its current behavior. Board and popup
 * behaviors work through animator triggers, while the gauge slides in and out with a tween of its
 * local position. Call UpdateBehavior first, since Show, Hide, React and PlayIdleGauge choose by
 * the behavior it stores. Combinations with no animation are logged.
 */
#include "gems/puppets/vare_front_headband_stars_puppet.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweening.h"
#include "gems/puppets/puppet_template.h"

namespace Velmo::Puppet {

namespace {
constexpr float kGaugeSlideDuration = 0.6f;

// Replaces the first "{0}" in the format. The format has to contain one: otherwise find returns
// npos and replace throws std::out_of_range.
std::string WithBehavior(std::string_view format, std::string_view name) {
  std::string text(format);
  text.replace(text.find("{0}"), 3, name);
  return text;
}
}  // namespace

// These names are also animator triggers, so a change here has to be matched in the template's
// controller. A value outside the enum gives its number as text.
std::string VareFrontHeadbandStarsPuppet::BehaviorName(Behavior behavior) {
  switch (behavior) {
    case Behavior::Board_1_2: return "Board_1_2";
    case Behavior::Board_3: return "Board_3";
    case Behavior::Board_4: return "Board_4";
    case Behavior::Gauge: return "Gauge";
    case Behavior::Popup: return "Popup";
  }
  return std::to_string(static_cast<int>(behavior));
}

void VareFrontHeadbandStarsPuppet::ReadTemplateFields(const PuppetBuild& build) {
  // Stays null when the template has no controller, which is why later uses test it.
  animator = build.Root().GetComponent<Engine::Animator>();
}

void VareFrontHeadbandStarsPuppet::Awake() {
  PuppetParts::Awake();
  SetSpriteMaskVisibleOutsideMask();
}

void VareFrontHeadbandStarsPuppet::UpdateBehavior(Behavior behavior) {
  if (animator) animator->Rebind();
  puppetBehavior = behavior;
}

void VareFrontHeadbandStarsPuppet::SetTrigger(std::string_view trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void VareFrontHeadbandStarsPuppet::Show(bool animate) {
  // Activated first, so that the trigger or the slide acts on a live object.
  GetGameObject().SetActive(true);
  if (!animate) return;
  switch (puppetBehavior) {
    case Behavior::Board_1_2:
    case Behavior::Board_3:
    case Behavior::Board_4:
    case Behavior::Popup:
      SetTrigger(BehaviorName(puppetBehavior));
      return;
    case Behavior::Gauge: {
      // The current position is taken as the resting place. With y 0 and size 300 the character
      // jumps to -300 and slides up to 0, going slightly past it before settling because of
      // OutBack.
      const float x = localPosition.x, y = localPosition.y;
      SetLocalPosition(x, y - size);
      auto slide = Engine::Tweening::Float(y - size, y, kGaugeSlideDuration, [this, x](float v) { SetLocalPosition(x, v); })
                       .SetEase(Engine::Ease::OutBack);
      // The callbacks capture this, so the sequence is linked to the game object they belong to.
      // The last callback sets the exact resting position.
      Engine::Tweening::NewSequence()
          .Append(slide)
          .SetId("VareFrontHeadbandStarsGaugeAppear")
          .SetLink(GetGameObject())
          .OnComplete([this, x, y] { SetLocalPosition(x, y); });
      return;
    }
  }
  Engine::Debug::Log(WithBehavior("No Show animation available for VareFrontHeadbandStarsPuppet '{0}' behavior",
                                  BehaviorName(puppetBehavior)));
}

void VareFrontHeadbandStarsPuppet::Hide(bool animate) {
  if (!animate) {
    DisablePuppet();
    return;
  }
  switch (puppetBehavior) {
    case Behavior::Board_1_2:
    case Behavior::Board_3:
    case Behavior::Board_4:
      // Board_3, for example, fires "Board_3_Exit". This branch itself leaves the object active.
      SetTrigger(BehaviorName(puppetBehavior) + "_Exit");
      return;
    // The reverse of the slide in Show: from y 0 with size 300 it ends at -300.
    case Behavior::Gauge: {
      const float x = localPosition.x, y = localPosition.y;
      auto slide = Engine::Tweening::Float(y, y - size, kGaugeSlideDuration, [this, x](float v) { SetLocalPosition(x, v); })
                       .SetEase(Engine::Ease::InBack);
      Engine::Tweening::NewSequence()
          .Append(slide)
          .SetId("VareFrontHeadbandStarsGaugeHide")
          .SetLink(GetGameObject())
          .OnComplete([this, x, y] {
            // Disabled before the position is restored, so the character is not seen back at its
            // resting place. The restore matters because the next Show measures its slide from
            // there.
            DisablePuppet();
            SetLocalPosition(x, y);
          });
      return;
    }
    // Popup ends up here: it has a show trigger but no exit, so it is logged and disabled at once.
    default:
      break;
  }
  Engine::Debug::Log(WithBehavior("No Exit animation available for VareFrontHeadbandStarsPuppet '{0}' behavior",
                                  BehaviorName(puppetBehavior)));
  DisablePuppet();
}

void VareFrontHeadbandStarsPuppet::React() {
  // Only the gauge has a reaction; in other behaviors the call just logs.
  if (puppetBehavior == Behavior::Gauge) {
    SetTrigger("Gauge_Happy");
    return;
  }
  Engine::Debug::Log(WithBehavior("No Reaction animation available for VareFrontHeadbandStarsPuppet '{0}' behavior",
                                  BehaviorName(puppetBehavior)));
}

void VareFrontHeadbandStarsPuppet::PlayIdleGauge(bool cta) {
  if (puppetBehavior == Behavior::Gauge) {
    // Picks between the two gauge loops by trigger; outside the gauge behavior no trigger is sent.
    SetTrigger(cta ? "Gauge_CTA" : "Gauge_Idle");
    return;
  }
  Engine::Debug::Log("VareFrontHeadbandStarsPuppet needs to be in gauge behavior to play this animation");
}

void VareFrontHeadbandStarsPuppet::DisablePuppet() { GetGameObject().SetActive(false); }

}  // namespace Velmo::Puppet
