/*
 * Drives a pill that slides in from the right, burns a fuse around its outline and turns a press
 * into a rewarded video. TriggerTimer runs the full cycle: the show sequence, then PlayFuse, whose
 * completion calls Hide. A press cuts this short and goes on through the ad result to the bonus or
 * to GiveUp. New appearances start only from Hidden, so each path has to lead back there.
 * SetLayout must run before a fuse, because it computes the geometry that gauges and flame share.
 * The delegate is a raw pointer: its owner must clear it before going away.
 */
#include "game_screen/booster/timer_booster.h"

#include "engine/core/templates.h"
#include "engine/render/sorting_layers.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_event_id.h"
#include "game_screen/booster/timer_booster_template.h"
#include "gems/puppets/puppet_db.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/vfx_manager.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ad_utils.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"

namespace Velmo::Sparvo {

namespace {

using Puppet::VareFrontHeadbandStarsPuppet;
using UI::Extensions;
namespace Effects = VFX::GemParticleSystemExtensions;

const Engine::TemplateRegistration kTemplate("TimerBooster", BuildTimerBooster);

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<TimerBoosterViewParam>("TimerBoosterViewParam");
  return true;
}();

constexpr float kSoundFade = 0.2f;

}  // namespace

void TimerBoosterViewParam::Read(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("CustomizeId", CustomizeId);
  r.RequireReference("ParamViewVelmoButtonT", ParamViewVelmoButtonT);
  r.Get("VfxColor", VfxColor);
  r.Get("BackgroundTop", BackgroundTop);
  r.Get("BackgroundBottom", BackgroundBottom);
  // Has to stay last: a new field needs its Get above this line, or its entry counts as unread.
  r.RejectUnread();
}

void TimerBooster::Init() {
  UI::UIView::Init();
  _state = BoosterState::Hidden;
  // The mascot is optional: without a template _puppet stays null, which is why later uses test
  // it.
  if (auto mascot = Puppet::PuppetDB::GetPuppetTemplate<VareFrontHeadbandStarsPuppet>()) {
    _puppet = &static_cast<VareFrontHeadbandStarsPuppet&>(mascot->Instantiate(_puppetContainer.Get()));
    // Unmasked: the game's viewport mask covers the palette's layer, and a draw takes one mask.
    _puppet->SetSpriteMaskVisibleAlways();
    SetPuppetBehavior(VareFrontHeadbandStarsPuppet::Behavior::Board_1_2);
  }
  // The params must be set before Init, since they are dereferenced unchecked.
  const TimerBoosterViewParam& p = *Params();
  const auto color = [&](Engine::Color fallback, const char* property) {
    return UI::CustomizeId::GetColor(this, p.CustomizeId, CustomizeIdFallback, fallback, property);
  };
  _vfxColor = color(p.VfxColor, "vfx");
  for (Engine::UI::Image* gauge : {_topGauge.Get(), _circleGauge.Get(), _bottomGauge.Get(), _hiddenCircleGauge.Get()})
    gauge->SetColor(_vfxColor);
  _background->SetTopColor(color(p.BackgroundTop, "backgroundTop"));
  _background->SetBottomColor(color(p.BackgroundBottom, "backgroundBottom"));
  // The pill's right end lies at the screen's edge, where a counter bubble would be cut.
  _button->EnableBullet(false);
}

// Leaves the mascot hidden without animation whatever it showed before, so it suits only moments
// when the pill is away; the show sequence brings it out again.
void TimerBooster::SetPuppetBehavior(VareFrontHeadbandStarsPuppet::Behavior behavior) {
  if (!_puppet) return;
  _puppet->SetPuppetBehavior(behavior);
  _puppet->ApplyEventConfig(PuppetEventConfig);
  _puppet->Hide(false);
}

void TimerBooster::SetLayout() {
  UI::UIView::SetLayout();
  UI::RectFrame& container = *_buttonContainer;
  if (_puppet) {
    _puppet->SetSize(Extensions::Height(*_puppetContainer));
    _puppet->DisplayOver(_referenceSortingLayerName, _referenceSortingOrder);
  }
  _buttonContainerCanvas->SetOverrideSorting(true);
  _buttonContainerCanvas->SetSortingLayerName(_referenceSortingLayerName);
  // Orders build on the reference. With 100, the mascot is placed over 100, the pill's canvas gets
  // 125, ray and flame 126, and the press sparkles 130.
  _buttonContainerCanvas->SetSortingOrder(_referenceSortingOrder + 25);
  _fuse = TimerBoosterFuse::ForContainer(Extensions::Size(container));
  PlaceGauges(*this, _fuse);
  // Only a hidden pill is moved, to follow a changed width; a layout during a slide or while it is
  // shown must not make it jump.
  if (_state == BoosterState::Hidden) container.SetAnchoredPosition(HiddenPos());
}

// Relative to the shown position at x = 0: a container 170 wide waits at x = 180, its left end 10
// units beyond that point.
Engine::Vector2 TimerBooster::HiddenPos() const { return {Extensions::Width(*_buttonContainer) + 10, 0}; }

void TimerBooster::SetInteractable(bool interactable) {
  if (_button) _button->SetInteractable(interactable, false);
}

void TimerBooster::SetGauge(float length, float edgeLength, float oblongLength) {
  const TimerBoosterFuse::Gauge gauge = TimerBoosterFuse::GaugeFor(length, edgeLength, oblongLength);
  Extensions::SetWidth(_bottomGauge->GetRectTransform(), gauge.bottomEdgeWidth);
  Extensions::SetWidth(_topGauge->GetRectTransform(), gauge.topEdgeWidth);
  _circleGauge->SetFillAmount(gauge.circleFill);
  _hiddenCircleGauge->SetFillAmount(gauge.hiddenCircleFill);
}

// --- One appearance

void TimerBooster::TriggerTimer(float time, bool lightSound) {
  if (_state != BoosterState::Hidden) return;
  if (_delegate) {
    _button->SetText(_delegate->GetButtonText());
    _button->SetLayout();
    SetPuppetBehavior(_delegate->GetPuppetBehaviour());
  }
  // Fills the gauges before the slide, so the pill doesn't come in with the empty outline of its
  // last run.
  SetGauge(_fuse.totalLength, _fuse.edgeLength, _fuse.oblongLength);
  Engine::Ref<TimerBooster> self(this);
  PlayShowAnimation(lightSound, [self, time, lightSound] {
    // The burning time starts here, after the show sequence of about 2.3 seconds, and is not
    // shortened by it.
    if (self) self->PlayFuse(time, lightSound);
  });
}

void TimerBooster::Show(bool animated, bool lightSound) {
  if (_state != BoosterState::Hidden) return;
  if (animated) {
    PlayShowAnimation(lightSound, nullptr);
    return;
  }
  _state = BoosterState::Visible;
  if (_puppet) _puppet->Show(false);
  _buttonContainer->SetAnchoredPosition({0, 0});
}

void TimerBooster::PlayShowAnimation(bool lightSound, std::function<void()> onShown) {
  // Set before the first interval, so a second trigger is turned away even while nothing is moving
  // yet.
  _state = BoosterState::AnimatingShow;
  Engine::Ref<TimerBooster> self(this);
  // The ray starts at 0.8 s, the slide ends at 1.1 s and brings out the mascot, the purr follows
  // at 1.4 s, and the state becomes Visible at 2.3 s. With lightSound only the ray's own sound is
  // left.
  Engine::Sequence show = Engine::Tweening::NewSequence();
  show.SetTarget(this).SetLink(*this);
  show.AppendInterval(0.8f);
  show.AppendCallback([self] {
    if (self) self->PlayRay();
  });
  show.Append(Engine::DOAnchorPosX(*_buttonContainer, 0, 0.3f).SetEase(Engine::Ease::OutBack));
  show.AppendCallback([self, lightSound] {
    if (!self) return;
    if (self->_puppet) self->_puppet->Show(true);
    if (!lightSound) AudioManagerExtensions::Play(AudioEventID::PuppetPopout_R);
  });
  show.AppendInterval(0.3f);
  show.AppendCallback([lightSound] {
    if (lightSound) return;
    AudioManagerExtensions::Play(AudioEventID::Purr_R);
    AudioManagerExtensions::Play(AudioEventID::MiaouEndLevel);
  });
  show.AppendInterval(0.9f);
  show.OnComplete([self, onShown] {
    if (!self) return;
    self->_state = BoosterState::Visible;
    if (onShown) onShown();
  });
}

void TimerBooster::PlayRay() {
  auto& ray = VFX::VFXManager::Get<SparvoRayParticleSystem>();
  // Parented to the booster and not to the sliding container, so the ray stays in place while the
  // pill moves past it; only its height is taken from the container.
  ray.GetTransform().SetParent(&GetTransform(), false);
  ray.GetTransform().SetLocalEulerAngles({0, 0, 90});
  ray.GetTransform().SetPosition({GetTransform().Position().x, _buttonContainer->Position().y, 0});
  Effects::SetDepth(ray, _buttonContainerCanvas->SortingLayerName(), _buttonContainerCanvas->SortingOrder() + 1);
  ray.SetColor(_vfxColor);
  ray.Play();
  Effects::ReleaseAfterDisappearance(ray);
  AudioManagerExtensions::Play(AudioEventID::UndoButton_on);
}

void TimerBooster::PlayFuse(float time, bool lightSound) {
  Engine::Ref<TimerBooster> self(this);
  const float total = _fuse.totalLength;
  Engine::Sequence fuse = Engine::Tweening::NewSequence();
  fuse.SetTarget(this).SetLink(*this);
  fuse.OnStart([self, lightSound] {
    if (!self) return;
    if (!lightSound) AudioManagerExtensions::Play(AudioEventID::Fuse);
    self->StartFuseVFX();
  });
  // OutQuad burns fast first: at half time three quarters are gone. With a total of 372, v is then
  // 279 and the flame is already on the bottom edge, at x = -93.
  fuse.Append(Engine::Tweening::Float(0, total, time, [self, total](float v) {
                if (!self) return;
                // The factor keeps the gauge slightly longer than the unburnt rest, so it reaches
                // under the flame: at v = 279 of 372 it shows about 97.7 instead of 93. The
                // surplus shrinks to zero at the end.
                self->SetGauge((total - v) * 1.05f, self->_fuse.edgeLength, self->_fuse.oblongLength);
                if (VFX::DragTrailParticleSystem* flame = self->_fuseVFX.Get())
                  flame->GetTransform().SetLocalPosition(self->_fuse.FlamePosition(v));
              }).SetEase(Engine::Ease::OutQuad));
  // The cleanup hangs on the kill, so a press or an animated Hide that cuts the fuse short also
  // ends its sound and flame.
  fuse.OnKill([self] {
    if (!self) return;
    self->StopSounds();
    self->StopFuseVFX();
  });
  fuse.OnComplete([self, lightSound] {
    if (self) self->Hide(true, false, false, lightSound);
  });
}

void TimerBooster::StartFuseVFX() {
  // One flame at a time: a second call keeps the one that is burning.
  if (_fuseVFX) return;
  auto& flame = VFX::VFXManager::Get<VFX::DragTrailParticleSystem>();
  // Parent and simulation space are both the container, so flame and trail share the coordinates
  // of FlamePosition and move with the pill.
  flame.GetTransform().SetParent(_buttonContainer.Get(), false);
  flame.GetTransform().SetLocalPosition(_fuse.FlamePosition(0));
  Effects::SetDepth(flame, _buttonContainerCanvas->SortingLayerName(), _buttonContainerCanvas->SortingOrder() + 1);
  flame.SetColor(_vfxColor);
  flame.SetSize(4);
  Effects::SetSimulationSpace(flame, *_buttonContainer);
  flame.SetEmissionRateRatio(1);
  flame.Play();
  _fuseVFX = &flame;
}

void TimerBooster::StopFuseVFX() {
  VFX::DragTrailParticleSystem* flame = _fuseVFX.Get();
  // Cleared before the effect is stopped, so the repeated calls from the kill callback, the press
  // and Hide release it only once.
  _fuseVFX = nullptr;
  if (!flame) return;
  flame->SetEmissionRateRatio(1);
  flame->Stop();
  Effects::ReleaseAfterDisappearance(*flame);
}

void TimerBooster::StopSounds() {
  AudioManagerExtensions::Stop(AudioEventID::Fuse, kSoundFade);
  AudioManagerExtensions::Stop(AudioEventID::Purr_R, kSoundFade);
}

// The animated form plays a sequence and then calls the immediate form, which alone sets Hidden.
// `quick` drops the mascot's exit and its pauses, leaving 0.3 s instead of 1.3 s. `mute` silences
// both hiding sounds, lightSound only the mascot's.
void TimerBooster::Hide(bool animated, bool quick, bool mute, bool lightSound) {
  if (!animated) {
    _state = BoosterState::Hidden;
    if (_puppet) _puppet->Hide(false);
    _buttonContainer->SetAnchoredPosition(HiddenPos());
    StopFuseVFX();
    StopSounds();
    return;
  }
  // Ends a running show or fuse first, so two sequences never pull at the same position; it must
  // come before the new sequence, which has the same target.
  Engine::Tweening::KillTarget(this);
  _state = BoosterState::AnimatingHide;
  StopSounds();
  Engine::Ref<TimerBooster> self(this);
  Engine::Sequence hide = Engine::Tweening::NewSequence();
  hide.SetTarget(this).SetLink(*this);
  if (!quick) {
    hide.AppendCallback([self] {
      if (self && self->_puppet) self->_puppet->Hide(true);
    });
    hide.AppendInterval(0.4f);
    hide.AppendCallback([mute, lightSound] {
      if (!mute && !lightSound) AudioManagerExtensions::Play(AudioEventID::VareDisappearance_R);
    });
    hide.AppendInterval(0.6f);
  }
  hide.AppendCallback([mute] {
    if (!mute) AudioManagerExtensions::Play(AudioEventID::UndoButton_off);
  });
  hide.Append(Engine::DOAnchorPosX(*_buttonContainer, HiddenPos().x, 0.3f).SetEase(Engine::Ease::InBack));
  hide.OnComplete([self, quick, mute, lightSound] {
    if (self) self->Hide(false, quick, mute, lightSound);
  });
}

// --- The press

void TimerBooster::OnButtonClick(Components::VelmoButtonT& /*button*/) {
  PlaySparkles();
  // Killing the fuse keeps its completion from hiding the pill during the video. The stops below
  // also cover a press that comes before the fuse has started.
  Engine::Tweening::KillTarget(this);
  StopSounds();
  StopFuseVFX();
  // Stays paused through failures and retries; only a completed video or GiveUp resumes it.
  if (_globalTimer) _globalTimer->PauseTimer();
  Engine::Ref<TimerBooster> self(this);
  AdController::Instance().DisplayReward(
      _delegate ? _delegate->GetAdPlacement() : std::string(),
      [self](AdDisplayResult result) {
        if (self) self->OnRewardedCompleted(result);
      },
      true);
}

void TimerBooster::PlaySparkles() {
  auto& sparkles = VFX::VFXManager::Get<VFX::RectParticleSystem>();
  sparkles.PlayOnRect(*_buttonContainer, Extensions::Height(*_buttonContainer) / 2, _vfxColor);
  Effects::SetDepth(sparkles, _referenceSortingLayerName, _referenceSortingOrder + 30);
  Effects::ReleaseAfterDisappearance(sparkles);
}

void TimerBooster::OnRewardedCompleted(AdDisplayResult result) {
  if (result.IsCompleted) {
    if (_globalTimer) _globalTimer->ResumeTimer();
    // Lengths of 1 keep the division in GaugeFor defined; with nothing left, all four gauges come
    // out as zero.
    SetGauge(0, 1, 1);
    Hide(false, false, false, false);
    // Called last, when the state is already Hidden, so the owner can start another appearance
    // from inside DoBooster.
    if (_delegate) _delegate->DoBooster();
    return;
  }
  // Both answers below undo this: the retry enables the gesture before it repeats the press, the
  // other path does so in GiveUp.
  if (_delegate) _delegate->DisableGesture();
  Engine::Ref<TimerBooster> self(this);
  AdUtils::HandleRewardedFailure(
      result.FailureReason,
      [self] {
        if (!self) return;
        if (self->_delegate) self->_delegate->EnableGesture();
        if (self->_button) self->OnButtonClick(*self->_button);
      },
      [self] {
        if (self) self->GiveUp();
      });
}

void TimerBooster::GiveUp() {
  if (_globalTimer) _globalTimer->ResumeTimer();
  SetGauge(0, 1, 1);
  Hide(false, false, false, false);
  if (_delegate) _delegate->EnableGesture();
}

}  // namespace Velmo::Sparvo
