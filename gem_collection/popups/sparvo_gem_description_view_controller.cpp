/*
 * Adds to the base description sheet a log of the reading time and, on request, an exit where a
 * copy of the gem flies to the tab bar. ViewDidLoad subscribes the log and replaces hideAnimation,
 * and ViewDidAppear stamps the time the log subtracts. The exit runs two separate sequences, one
 * sliding the sheet and one moving the copy, and the second reports either arrival or a kill.
 */
#include "gem_collection/popups/sparvo_gem_description_view_controller.h"

#include <cmath>

#include "engine/animation/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/config/layout_facade.h"
#include "gems/views/gem.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/aws/game_time_manager.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"

namespace Velmo::Sparvo {

namespace {

int64_t PlayTime() {
  auto* time = Analytics::GameTimeManager::Instance();
  return time ? time->Get() : 0;
}

float Distance(Engine::Vector3 a, Engine::Vector3 b) {
  const Engine::Vector3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void SparvoGemDescriptionViewController::ViewDidLoad() {
  GemDescriptionViewController::ViewDidLoad();
  if (!View() || !descriptionData) return;
  // The subscription holds the sheet weakly, so it neither keeps it alive nor touches it once it
  // is gone.
  std::weak_ptr<UIViewController> weak = weak_from_this();
  View()->OnCheckEvent.Subscribe([weak] {
    auto self = std::static_pointer_cast<SparvoGemDescriptionViewController>(weak.lock());
    if (!self || !self->DescriptionData()->Gem) return;
    Analytics::VelmoAnalyticsEvents::LogGemInfoChecked(self->DescriptionData()->Gem->key,
                                                      PlayTime() - self->analytics_startFocusPopupTime);
  });
  // Data of the plain base type fails this cast, and the base class's own hide animation stays in
  // place.
  auto* data = dynamic_cast<SparvoGemDescriptionData*>(descriptionData.get());
  if (data && data->OverrideHideGemAnimation)
    hideAnimation = [this](Callback completion) { StartGemTransfertAnimation(TransferDuration, std::move(completion)); };
}

void SparvoGemDescriptionViewController::ViewDidAppear() {
  GemDescriptionViewController::ViewDidAppear();
  analytics_startFocusPopupTime = PlayTime();
}

// The completion is called at once when there is no gem to fly, so the caller's follow-up still
// happens.
void SparvoGemDescriptionViewController::StartGemTransfertAnimation(float duration, std::function<void()> onTransfertSuccess) {
  Glyptar::GemDescriptionView* view = View();
  Gems::Gem* source = view ? view->Gem() : nullptr;
  // Copied now, so OnTransfertKilled must be set before the flight starts, and the kill handler
  // needs nothing from the sheet.
  std::function<void()> killed = OnTransfertKilled;
  if (!source) {
    if (onTransfertSuccess) onTransfertSuccess();
    return;
  }
  auto* tabs = SparvoTabBarViewController::Instance();
  const Engine::Vector3 start = source->GetTransform().Position();
  // Without a tab bar the target is the start: d is 0, the path collapses to a point, and the gem
  // grows and shrinks on the spot.
  const Engine::Vector3 target = tabs ? tabs->GetBadgePosition(SparvoTabBarViewController::MenuItem::Glyptar) : start;

  auto& rect = view->RectFrame();
  Engine::Sequence background = Engine::Tweening::NewSequence();
  background.SetId("GemDescriptionBackground").SetLink(view->GetGameObject());
  background.Append(Engine::DOMove(rect.GetTransform(),
                                   UI::UIAnimationExtension::GetWorldPositionFor(rect, UI::UIAnimationPosition::OffscreenBottom),
                                   BackgroundSlideDuration));

  Gems::Gem& copy = Gems::Gem::Instantiate(source->ID(), &source->GetTransform());
  copy.GetGameObject().SetName("AnimatedGem");
  copy.SetEnableSparkle(false);
  copy.CopyAspectFrom(*source);
  copy.SetSize(source->Size());
  copy.GetTransform().SetPosition(start);
  // Its own canvas with overridden sorting lets the copy draw on the VFX layer whatever the order
  // of the sheet it came from.
  auto& canvas = copy.GetGameObject().AddComponent<Engine::UI::Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayerName("VFX");
  // The copy stands in for the sheet's gem, which leaves with the sheet unseen.
  source->SetAlpha(0);

  const float d = Distance(start, target);
  const float initial = source->Size().x, middle = 2 * initial, final = 0;
  Audio::AudioManager::Play("TickOff");

  const GemCardConfig& config = Facade::gemCardConfig();
  Engine::Ref<Gems::Gem> held(&copy);
  Engine::Sequence flight = Engine::Tweening::NewSequence();
  flight.SetId("GemTransferAnimationForLevelSelection").SetLink(copy.GetGameObject());
  // The points are the end, then the control point near the start, then the one near the end. Both
  // scale with the distance: for d = 6 the path leaves 2 units to the left and reaches the target
  // from 0.9 left and 3 below.
  flight.Append(Engine::DOPath(copy.GetTransform(),
                               {target, start + Engine::Vector3{-1, 0, 0} * (d / 3), target + Engine::Vector3{-0.3f, -1, 0} * (d / 2)},
                               duration, Engine::PathType::CubicBezier, Engine::PathMode::Full3D, 10)
                    .SetEase(Engine::AnimationCurve(config.movementEasing())));
  flight.Join(Engine::Tweening::Float(0, 1, duration, [held, initial, middle, final](float p) {
                if (!held) return;
                // The weight is 1 at both ends and 0 at the middle. With an initial size of 80, p
                // = 0 gives 80, 0.25 gives 120, 0.5 gives 160, 0.75 gives 80 and 1 gives 0. The
                // min keeps an easing that leaves the 0 to 1 range from passing the end sizes.
                const float size = middle + std::min(1.0f, std::abs(0.5f - p) * 2) * ((p < 0.5f ? initial : final) - middle);
                held->SetSize({size, size});
              }).SetEase(Engine::AnimationCurve(config.scaleEasing())));
  auto turned = std::make_shared<float>(0.0f);
  flight.Join(Engine::Tweening::Float(0, -720, duration, [held, turned](float value) {
                if (!held) return;
                // Only the change since the last step is applied, so the turn adds to the angle
                // the copy already has. A value going from 0 to -90 gives a step of +90, and the
                // whole run adds 720 degrees.
                const float angle = -(value - *turned);
                *turned = value;
                Engine::Transform& t = held->GetTransform();
                t.SetLocalEulerAngles(t.LocalEulerAngles() + Engine::Vector3{0, 0, angle});
                held->AddAngleOffset(angle);
              }).SetEase(Engine::AnimationCurve(config.rotateEasing())));
  auto arrived = std::make_shared<bool>(false);
  flight.OnComplete([arrived, onTransfertSuccess] {
    *arrived = true;
    if (onTransfertSuccess) onTransfertSuccess();
  });
  // The copy is destroyed here whether or not it arrived. The shared flag keeps killed from
  // running after a completed flight, so only one of the two callbacks is called.
  flight.OnKill([held, arrived, killed] {
    if (held) Engine::Destroy(&held->GetGameObject());
    if (!*arrived && killed) killed();
  });
}

}  // namespace Velmo::Sparvo
