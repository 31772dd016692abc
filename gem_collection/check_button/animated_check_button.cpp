/*
 * Runs a tappable check mark: it styles the mark from its data, fades and scales it in or out,
 * answers presses and plays the check with particles. Button events wired in Init lead to OnPress,
 * OnRelease or OnClick. A click on an unchecked button goes through CheckAnimation, which invokes
 * OnCheck at its end, while a checked one invokes it at once. Press feedback and check animate the
 * same transform, mark and backdrop, so each clears the running tweens first. Show ends by
 * starting a highlight that the check later stops, and both particle effects use the depth stored
 * by SetLayout.
 */
#include "gem_collection/check_button/animated_check_button.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"

namespace Velmo::Glyptar {

using Engine::Color;
using Engine::Ease;
using Sparvo::AudioManagerExtensions;
namespace Effects = VFX::GemParticleSystemExtensions;

namespace {
Color WithAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}
const Engine::TemplateRegistration kTemplate("AnimatedCheckButton", BuildAnimatedCheckButton);
}  // namespace

void AnimatedCheckButton::Init() {
  UIView::Init();
  if (!checkButton) return;
  // The button's own touch scaling is turned off because PressFeedback scales the same transform,
  // and the two would fight over it.
  checkButton->scaleOnTouch = false;
  // The handlers hold a Ref and test it on each call, so an event arriving after the view is gone
  // does nothing.
  Engine::Ref<AnimatedCheckButton> self(this);
  checkButton->OnDown += [self] {
    if (self) self->OnPress();
  };
  checkButton->OnClickCancel += [self] {
    if (self) self->OnRelease();
  };
  checkButton->OnClick += [self] {
    if (self) self->OnClick();
  };
}

void AnimatedCheckButton::SetLayout() {
  UIView::SetLayout();
  vfxSortingLayer = GetSortingLayer();
  // One step above the view, so the particles draw over it. The values are read when an effect
  // starts; one already playing keeps its old depth.
  vfxSortingOrder = GetSortingOrder() + 1;
}

void AnimatedCheckButton::SetAlpha(Engine::UI::Graphic& graphic, float alpha) {
  graphic.SetColor(WithAlpha(graphic.Color(), alpha));
}

Color AnimatedCheckButton::AverageColor() const { return data.GemInfos ? data.GemInfos->avgColor : Color::White(); }

Engine::Transform& AnimatedCheckButton::ButtonTransform() { return checkButton->GetTransform(); }

// Keeps a copy of the data, which the later press, click and particle code reads. When GemInfos is
// set its colors need at least three entries: the first tints text and mark, the next two the
// backdrop gradient. Without it, text and mark fall back to black.
void AnimatedCheckButton::SetData(const AnimatedCheckButtonData& value) {
  data = value;
  const Color textColor = data.GemInfos ? data.GemInfos->colors[0] : Color::Black();
  if (checkText) {
    checkText->GetGameObject().SetActive(data.HasText());
    if (data.HasText()) {
      Loc::LocalisationPackageExtensions::SetFontStyle(*checkText, data.TextFontStyleKey);
      checkText->SetText(Loc::LocalisationPackageExtensions::Localized(data.Text));
      checkText->SetColor(textColor);
    }
  }
  if (coloredEmbosseImageGradient && data.GemInfos) {
    coloredEmbosseImageGradient->SetWhiteColor(data.GemInfos->colors[1]);
    coloredEmbosseImageGradient->SetBlackColor(data.GemInfos->colors[2]);
  }
  // The backdrop is present but fully transparent while unchecked, so press and check can fade it
  // in without switching objects on.
  if (coloredEmbosseImage) coloredEmbosseImage->SetColor(WithAlpha(Color::White(), data.IsChecked ? 1.0f : 0.0f));
  if (checkImage) checkImage->SetColor(data.IsChecked ? Color::White() : textColor);
}

// Sets the starting pose for Show, which tweens from whatever alpha and scale it finds. Without
// this call first, a button already at scale 1 would have no shrink to play.
void AnimatedCheckButton::PrepareBeforeShow() {
  if (checkCanvasGroup) checkCanvasGroup->SetAlpha(0);
  if (checkButton) ButtonTransform().SetLocalScale(Engine::Vector3::One() * 1.8f);
}

// Fade and scale run side by side over the same duration. After PrepareBeforeShow the scale goes
// from 1.8 to 1, and OutBack takes it slightly below 1 before it settles.
Engine::Sequence AnimatedCheckButton::Show(float duration) {
  Engine::Ref<AnimatedCheckButton> self(this);
  Engine::Sequence show = Engine::Tweening::NewSequence();
  show.SetId("Animated check appear").SetLink(*this);
  if (checkCanvasGroup) show.Join(Engine::DOFade(*checkCanvasGroup, 1, duration));
  if (checkButton) show.Join(Engine::DOScale(ButtonTransform(), 1, duration).SetEase(Ease::OutBack));
  show.OnComplete([self] {
    if (self) self->PlayHighlight();
  });
  return show;
}

Engine::Sequence AnimatedCheckButton::Hide(float duration) {
  Engine::Ref<AnimatedCheckButton> self(this);
  Engine::Sequence hide = Engine::Tweening::NewSequence();
  hide.SetId("Animated check disappear").SetLink(*this);
  if (checkCanvasGroup) hide.Join(Engine::DOFade(*checkCanvasGroup, 0, duration));
  if (checkButton) hide.Join(Engine::DOScale(ButtonTransform(), 0.2f, duration).SetEase(Ease::InQuad));
  hide.OnComplete([self] {
    if (self) self->PlayHighlight();
  });
  return hide;
}

void AnimatedCheckButton::PlayHighlight() {
  // A highlight already held makes this a no-op, so repeated calls don't stack effects.
  if (highlightVFX || !checkImage) return;
  auto& highlight = VFX::VFXManager::Get<VFX::HighlightParticleSystem>();
  const Engine::Vector2 size = Engine::UI::RequireRectTransform(checkImage->GetGameObject()).Size();
  // 45% of the shorter side: a 60 x 40 mark gives 40 x 0.9 x 0.5 = 18, which keeps the circle
  // inside the mark.
  highlight.SetRadius(std::min(size.x, size.y) * 0.9f * 0.5f);
  highlight.SetColor(AverageColor());
  highlight.GetTransform().SetParent(&checkImage->GetTransform(), false);
  highlight.GetTransform().SetLocalPosition({});
  highlight.GetTransform().SetLocalScale(Engine::Vector3::One());
  Effects::SetDepth(highlight, vfxSortingLayer, vfxSortingOrder);
  highlight.Play();
  highlightVFX = &highlight;
}

void AnimatedCheckButton::StopHighlight() {
  VFX::HighlightParticleSystem* highlight = highlightVFX.Get();
  // The field is cleared before the effect is released, so a new highlight can start while the old
  // particles are still fading out.
  highlightVFX = nullptr;
  if (!highlight) return;
  highlight->Stop();
  Effects::ReleaseAfterDisappearance(*highlight);
}

void AnimatedCheckButton::KillButtonTweens() {
  if (!checkButton) return;
  // PressFeedback and CheckAnimation register their sequences under this transform, so killing by
  // it reaches the whole sequence and not just a scale tween.
  Engine::Tweening::KillTarget(&ButtonTransform());
  if (checkImage) Engine::Tweening::KillTarget(checkImage.Get());
  if (coloredEmbosseImage) Engine::Tweening::KillTarget(coloredEmbosseImage.Get());
}

// Pressing shrinks the button to 0.75, fades the mark out and, if unchecked, brings the backdrop
// in, all within 0.1 s.
void AnimatedCheckButton::OnPress() { PressFeedback({0.75f, 0.1f, Ease::OutSine, 0, 0.1f, 1, 0.1f}); }

// Undoes the press when the click is cancelled. A completed click doesn't come here; for an
// unchecked button CheckAnimation carries on from the pressed pose.
void AnimatedCheckButton::OnRelease() { PressFeedback({1, 0.2f, Ease::OutBack, 1, 0.1f, 0, 0.15f}); }

void AnimatedCheckButton::PressFeedback(const PressTargets& to) {
  if (!checkButton) return;
  KillButtonTweens();
  Engine::Ref<AnimatedCheckButton> self(this);
  Engine::Sequence feedback = Engine::Tweening::NewSequence();
  feedback.SetTarget(&ButtonTransform()).SetLink(*checkButton);
  feedback.Join(Engine::DOScale(ButtonTransform(), to.scale, to.scaleDuration).SetEase(to.scaleEase));
  if (checkImage) feedback.Join(Engine::DOFade(*checkImage, to.markAlpha, to.markDuration));
  // A checked button keeps its backdrop as it is.
  const bool unchecked = !data.IsChecked;
  if (unchecked && coloredEmbosseImage)
    feedback.Join(Engine::DOFade(*coloredEmbosseImage, to.backdropAlpha, to.backdropDuration));
  // Snaps to the exact end values. The targets are captured by copy because the parameter refers
  // to a temporary that is gone by then, and the checked state is the one from the start of the
  // feedback.
  feedback.OnComplete([self, unchecked, to] {
    if (!self) return;
    self->ButtonTransform().SetLocalScale(Engine::Vector3::One() * to.scale);
    if (self->checkImage) self->SetAlpha(*self->checkImage, to.markAlpha);
    if (unchecked && self->coloredEmbosseImage) self->SetAlpha(*self->coloredEmbosseImage, to.backdropAlpha);
  });
}

void AnimatedCheckButton::OnClick() {
  // Switched off before anything else, so a second tap can't start another check during the
  // animation.
  if (checkButton) checkButton->SetInteractable(false);
  if (data.HasCheckAudio())
    if (const auto id = Sparvo::ParseAudioEventID(data.OnCheckAudio)) AudioManagerExtensions::Play(*id);
  if (data.IsChecked) {
    OnCheck.Invoke();
    return;
  }
  CheckAnimation();
}

void AnimatedCheckButton::CheckAnimation() {
  if (!checkButton) return;
  // Turns the mark white but keeps its current alpha. The press has faded it out, so the colour
  // change doesn't flash and the fade below brings it back in white.
  if (checkImage) checkImage->SetColor(WithAlpha(Color::White(), checkImage->Color().a));
  KillButtonTweens();
  Engine::Ref<AnimatedCheckButton> self(this);
  checkSequence = Engine::Tweening::NewSequence();
  checkSequence.SetTarget(&ButtonTransform()).SetLink(*checkButton);
  checkSequence.AppendCallback([self] {
    if (!self) return;
    Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Success);
    self->StopHighlight();
    self->PlayBurst();
  });
  checkSequence.Append(Engine::DOScale(ButtonTransform(), 1, 0.2f).SetEase(Ease::OutBack));
  if (checkImage) checkSequence.Join(Engine::DOFade(*checkImage, 1, 0.1f));
  if (coloredEmbosseImage) checkSequence.Join(Engine::DOFade(*coloredEmbosseImage, 1, 0.1f));
  // Holds the finished mark for a moment: 0.2 s of scaling plus 0.5 s puts OnCheck about 0.7 s
  // after the start.
  checkSequence.AppendInterval(0.5f);
  // Drops the stored handle so it doesn't refer to a sequence that has ended.
  checkSequence.OnKill([self] {
    if (self) self->checkSequence = {};
  });
  checkSequence.OnComplete([self] {
    if (!self) return;
    self->ButtonTransform().SetLocalScale(Engine::Vector3::One());
    if (self->checkImage) self->checkImage->SetColor(Color::White());
    if (self->coloredEmbosseImage) self->SetAlpha(*self->coloredEmbosseImage, 1);
    // Invoked last, so listeners find the visuals in their final state. data.IsChecked isn't
    // changed here; that takes a new SetData.
    self->OnCheck.Invoke();
  });
}

void AnimatedCheckButton::PlayBurst() {
  if (!checkImage || !checkButton) return;
  auto& burst = VFX::VFXManager::Get<VFX::AmbientExplosionParticleSystem>();
  Effects::SetDepth(burst, vfxSortingLayer, vfxSortingOrder);
  // Half the button's width, so a button 80 wide gives a radius of 40, although the effect is
  // parented to the mark.
  burst.SetRadius(Engine::UI::RequireRectTransform(checkButton->GetGameObject()).Size().x / 2);
  Effects::SetSimulationSpace(burst, Engine::ParticleSystemSimulationSpace::Local);
  burst.SetEmissionRateRatio(0.2f);
  burst.SetSpeedMultiplier(0.2f);
  burst.SetColor(AverageColor());
  burst.GetTransform().SetParent(&checkImage->GetTransform(), false);
  burst.GetTransform().SetLocalPosition({});
  burst.GetTransform().SetLocalScale(Engine::Vector3::One());
  burst.Play();
  Engine::Ref<VFX::AmbientExplosionParticleSystem> held(&burst);
  // The effect is given back once its particles are gone, and its values are reset then, so the
  // rate and speed set above don't carry over to its next use.
  Effects::ReleaseAfterDisappearance(burst, [held] {
    if (held) held->ResetValues();
  });
}

}  // namespace Velmo::Glyptar
