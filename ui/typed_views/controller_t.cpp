/*
 * Builds the show and hide tweens of a controller from its parameter asset. The constructor
 * installs two callbacks that lead to ParamsShowAnimation and ParamsHideAnimation; each picks the
 * target with GetShowHideAnimationRectFrame and hands it, with its half of the asset's settings,
 * to the shared Animate helper. Without an asset the durations come from UIViewController and the
 * two animation methods just run the completion.
 */
#include "ui/typed_views/controller_t.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas.h"
#include "foundation/audio/audio_manager.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"

namespace Velmo::UI {

ParamControllerBase::ParamControllerBase(std::shared_ptr<ParamController> params) : paramsBase_(std::move(params)) {
  if (!paramsBase_) return;  // without parameters the default animations stay
  // Both lambdas capture this, so neither callback may run after the controller is destroyed.
  showAnimation = [this](Callback done) { ParamsShowAnimation(std::move(done)); };
  hideAnimation = [this](Callback done) { ParamsHideAnimation(std::move(done)); };
}

float ParamControllerBase::ShowAnimationDuration() {
  return paramsBase_ ? paramsBase_->AppearDuration : UIViewController::ShowAnimationDuration();
}

float ParamControllerBase::HideAnimationDuration() {
  return paramsBase_ ? paramsBase_->DisappearDuration : UIViewController::HideAnimationDuration();
}

ShowHideAnimationTarget ParamControllerBase::GetShowHideAnimationRectFrame() {
  UIBackgroundView& mainView = MainView();
  // Used whenever the container layout is incomplete: the main view itself then moves, and
  // container is false, so Animate skips the separate fade of the main view.
  const ShowHideAnimationTarget fallback{&mainView.RectFrame(), &mainView.CanvasGroup(), false};
  RectFrame& main = mainView.RectFrame();
  if (main.ChildCount() == 0) return fallback;
  Engine::Transform* first = main.GetChild(0);
  if (first->ChildCount() == 0) return fallback;
  for (Engine::Transform* child : first->Children()) {
    if (child->GetGameObject().Name() != kContainerName) continue;
    auto* container = dynamic_cast<RectFrame*>(child);
    // A child with the right name but another transform type is passed over, and the search goes
    // on to its later siblings.
    if (!container) continue;
    if (!child->GetGameObject().GetComponent<Engine::UI::Canvas>()) {
      Engine::Debug::Log("For this to work the Container must have a Canvas otherwise the framework crash");
      return fallback;
    }
    if (auto* group = child->GetGameObject().GetComponent<Engine::UI::CanvasGroup>())
      return {container, group, true};
    // A container with a canvas but no canvas group ends the search here, without a log message.
    return fallback;
  }
  return fallback;
}

namespace {

struct Move {
  UIAnimationPosition from, to;
  float duration;
  Engine::Ease ease;
  bool inFade;
  // A reference, not a copy: the parameter asset's string must outlive the Move, which lasts for
  // one call to Animate.
  const std::string& soundId;
  float fadeTo;
};

Engine::Sequence Animate(UIBackgroundView& mainView, const ShowHideAnimationTarget& target, const Move& move,
                         std::function<void()> onComplete) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetLink(target.rectFrame->GetGameObject());
  // The id is copied into the lambda because the callback can run after Move is gone. It is
  // appended before the movement, so the sound comes first in the sequence.
  if (!move.soundId.empty())
    sequence.AppendCallback([id = move.soundId] { Velmo::Audio::AudioManager::Play(id, 0, 1); });
  const Engine::Vector3 from = UIAnimationExtension::GetWorldPositionFor(*target.rectFrame, move.from);
  const Engine::Vector3 to = UIAnimationExtension::GetWorldPositionFor(*target.rectFrame, move.to);
  sequence.Append(
      UIAnimationExtension::CreateAnchorsAnimation(from, *target.rectFrame, to, move.duration, move.ease, nullptr));
  // The opposite end of the fade: 0 when showing (fadeTo 1) and 1 when hiding (fadeTo 0).
  const float fadeFrom = 1 - move.fadeTo;
  if (target.container) {
    // Only a fade-in starts from its far end; a fade-out leaves from where the alpha stands.
    if (move.fadeTo > 0) mainView.CanvasGroup().SetAlpha(fadeFrom);
    sequence.Join(Engine::DOFade(mainView.CanvasGroup(), move.fadeTo, move.duration));
  }
  // With a container this fades its own group on top of the main view's fade. Without one, the
  // group is the main view's, so the main view fades only if the asset asks for it.
  if (move.inFade && target.canvasGroup) {
    if (move.fadeTo > 0) target.canvasGroup->SetAlpha(fadeFrom);
    sequence.Join(Engine::DOFade(*target.canvasGroup, move.fadeTo, move.duration));
  }
  if (onComplete) sequence.OnComplete(std::move(onComplete));
  return sequence;
}

}  // namespace

Engine::Sequence ParamControllerBase::ParamsShowAnimation(Callback onComplete) {
  if (!paramsBase_) {
    // The completion still has to run, or a caller waiting for the end of the animation would
    // never continue.
    if (onComplete) onComplete();
    return {};
  }
  const ParamController& p = *paramsBase_;
  return Animate(MainView(), GetShowHideAnimationRectFrame(),
                 {p.AppearFrom, p.AppearTo, p.AppearDuration, p.AppearEase, p.AppearInFade, p.AppearSoundId, 1},
                 std::move(onComplete));
}

Engine::Sequence ParamControllerBase::ParamsHideAnimation(Callback onComplete) {
  if (!paramsBase_) {
    if (onComplete) onComplete();
    return {};
  }
  const ParamController& p = *paramsBase_;
  return Animate(MainView(), GetShowHideAnimationRectFrame(),
                 {p.DisappearFrom, p.DisappearTo, p.DisappearDuration, p.DisappearEase, p.DisappearInFade,
                  p.DisappearSoundId, 0},
                 std::move(onComplete));
}

}  // namespace Velmo::UI
