#pragma once
// TimerBooster: the palette's bonus-hint booster. A pill that slides in from the right edge
// with the mascot peeking out behind it, then a fuse that burns around the pill's outline for
// the owner's time; pressed before the fuse has burnt, it plays a rewarded video and, once the
// video is watched, hands the bonus to its owner. It owns its presentation (state, slides,
// fuse, effects and sounds); the owner decides when it comes up, what it says, the mascot's
// animation set, the ad placement and the bonus. Its two timers belong to the owner: the
// booster only pauses the global one while its video runs.
//
// Tweens: one sequence at a time, targeting the booster and linked to its object (show, fuse,
// hide); killing them runs the fuse's end (sounds and flame stopped).
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game_screen/booster/timer_booster_fuse.h"
#include "game_screen/booster/timer_trigger.h"
#include "gems/puppets/vare_front_headband_stars_puppet.h"
#include "services/ads/ad_types.h"
#include "ui/buttons/oblong.h"
#include "ui/typed_views/view_t.h"
#include "ui_components/controls/velmo_button_t.h"

namespace Velmo::VFX {
class DragTrailParticleSystem;
}

namespace Velmo::Sparvo {

class TimerBoosterViewParam : public UI::ParamView {
 public:
  std::string CustomizeId;
  std::shared_ptr<Components::ParamViewVelmoButtonT> ParamViewVelmoButtonT;  // the button's
  Engine::Color VfxColor{1, 0.85f, 0.4f, 1};
  Engine::Color BackgroundTop{1, 1, 1, 1};
  Engine::Color BackgroundBottom{1, 1, 1, 1};
  void Read(const Engine::AssetReader& r) override;
};

namespace TimerBoosterTypes {
enum class BoosterState { Hidden = 0, Visible = 1, AnimatingShow = 2, AnimatingHide = 3 };

class ITimerBoosterDelegate {
 public:
  virtual ~ITimerBoosterDelegate() = default;
  virtual void DoBooster() = 0;
  virtual std::string GetButtonText() = 0;
  virtual Puppet::VareFrontHeadbandStarsPuppet::Behavior GetPuppetBehaviour() = 0;
  virtual std::string GetAdPlacement() = 0;
  virtual void DisableGesture() = 0;
  virtual void EnableGesture() = 0;
};

class ITimerBoosterViewEvents : public virtual UI::IViewTEvents {};
}  // namespace TimerBoosterTypes

class TimerBooster : public UI::ViewT<TimerBoosterViewParam, TimerBoosterTypes::ITimerBoosterViewEvents>,
                     public Components::VelmoButtonT::IVelmoButtonTEvents {
 public:
  using BoosterState = TimerBoosterTypes::BoosterState;
  using ITimerBoosterDelegate = TimerBoosterTypes::ITimerBoosterDelegate;
  using ITimerBoosterViewEvents = TimerBoosterTypes::ITimerBoosterViewEvents;
  static constexpr const char* CustomizeIdFallback = "TimerBoosterView";
  // The mascot's event configuration: the booster's mascot wears no hat.
  static constexpr const char* PuppetEventConfig = "noHat";

  // Set by the template.
  Engine::Ref<UI::RectFrame> _buttonContainer;
  Engine::Ref<Engine::UI::Canvas> _buttonContainerCanvas;
  Engine::Ref<Components::VelmoButtonT> _button;
  Engine::Ref<UI::Oblong> _background;
  Engine::Ref<Engine::UI::Image> _topGauge;
  Engine::Ref<Engine::UI::Image> _circleGauge;
  Engine::Ref<Engine::UI::Image> _bottomGauge;
  Engine::Ref<Engine::UI::Image> _hiddenCircleGauge;
  Engine::Ref<UI::RectFrame> _puppetContainer;
  Engine::Ref<TimerTrigger> _interactionTimer;
  Engine::Ref<TimerTrigger> _globalTimer;

  void Init() override;
  void SetLayout() override;
  void OnButtonClick(Components::VelmoButtonT& button) override;

  void SetDelegate(ITimerBoosterDelegate* d) { _delegate = d; }
  ITimerBoosterDelegate* Delegate() const { return _delegate; }
  void SetReferenceSortingLayerName(std::string name) { _referenceSortingLayerName = std::move(name); }
  void SetReferenceSortingOrder(int order) { _referenceSortingOrder = order; }

  // One appearance: show, fuse for `time` seconds, hide. Only while Hidden.
  void TriggerTimer(float time, bool lightSound);
  void Show(bool animated, bool lightSound);
  void Hide(bool animated, bool quick, bool mute, bool lightSound);
  void SetInteractable(bool interactable);

  BoosterState State() const { return _state; }
  Components::VelmoButtonT* Button() const { return _button.Get(); }
  TimerTrigger* InterationTimer() const { return _interactionTimer.Get(); }
  TimerTrigger* GlobalTimer() const { return _globalTimer.Get(); }
  Engine::Vector2 HiddenPos() const;
  Puppet::VareFrontHeadbandStarsPuppet* Mascot() const { return _puppet.Get(); }
  const TimerBoosterFuse& Fuse() const { return _fuse; }
  Engine::Color VfxColor() const { return _vfxColor; }
  // The fuse effect while it burns; null otherwise.
  VFX::DragTrailParticleSystem* FuseVFX() const { return _fuseVFX.Get(); }

  // The gauge images with `length` units of fuse left (see TimerBoosterFuse::GaugeFor).
  void SetGauge(float length, float edgeLength, float oblongLength);

 private:
  void SetPuppetBehavior(Puppet::VareFrontHeadbandStarsPuppet::Behavior behavior);
  void PlayShowAnimation(bool lightSound, std::function<void()> onShown);
  void PlayFuse(float time, bool lightSound);
  void StartFuseVFX();
  void StopFuseVFX();
  void StopSounds();
  void PlayRay();
  void PlaySparkles();
  void OnRewardedCompleted(AdDisplayResult result);
  void GiveUp();

  ITimerBoosterDelegate* _delegate = nullptr;
  BoosterState _state = BoosterState::Hidden;
  Engine::Ref<Puppet::VareFrontHeadbandStarsPuppet> _puppet;
  std::string _referenceSortingLayerName = "Default";
  int _referenceSortingOrder = 0;
  Engine::Ref<VFX::DragTrailParticleSystem> _fuseVFX;
  Engine::Color _vfxColor{1, 1, 1, 1};
  TimerBoosterFuse _fuse;
};

}  // namespace Velmo::Sparvo
