/*
 * Runs the introduction as a screen: loading builds the view, puts Vare in it and logs the start;
 * the view then does the stepping and calls back here to open the tutorial level or to close. Both
 * popup animations are tween sequences whose last callback tells the caller that the transition is
 * over. Because appearing advances the view, coming back from the tutorial level continues the
 * introduction. The dismissing flag, once set, stays set and stops further steps and repeated
 * dismissals.
 */
#include "shell/onboarding/onboarding_view_controller.h"

#include "browsing/previews/preview_utils.h"
#include "data/progression/user_local_progression.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/config/layout_facade.h"
#include "gems/puppets/anm_events.h"
#include "gems/puppets/puppet_db.h"
#include "gems/puppets/puppet_template.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {
namespace {

using Puppet::VareFrontHeadbandStarsPuppet;

constexpr const char* kPurr = "Purr";

}  // namespace

// Fills the base class's animation hooks. The lambdas hold a bare this, so they are valid only
// while the controller lives.
OnboardingViewController::OnboardingViewController() {
  showAnimation = [this](Callback callback) { PopupShowAnimation(std::move(callback)); };
  hideAnimation = [this](Callback callback) { PopupHideAnimation(std::move(callback)); };
}

void OnboardingViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  OnboardingView& created = UI::UIFactory::Create<OnboardingView>(nullptr);
  view = &created;
  // The view gets a raw pointer back to this controller, without ownership.
  created.ActionDelegate = this;
  MainView().SetBackgroundColor(created.backgroundColor);
  if (auto mascot = Puppet::PuppetDB::GetPuppetTemplate<VareFrontHeadbandStarsPuppet>()) {
    // The cast is unchecked and relies on the template instantiating exactly this puppet type.
    // Without a template, VarePuppet stays null, which the hide animation checks for.
    auto& vare = static_cast<VareFrontHeadbandStarsPuppet&>(mascot->Instantiate(&created.GetTransform()));
    vare.SetPuppetBehavior(VareFrontHeadbandStarsPuppet::Behavior::Popup);
    vare.DisplayOver(*this);
    vare.SetLayer("UI");
    vare.ApplyEventConfig(PuppetEventConfig);
    if (auto* events = vare.GetGameObject().GetComponent<AnmEvents>()) events->SoundEnabled = true;
    vare.Hide(false);
    created.VarePuppet = &vare;
  }
  AddSubView(created);
  Analytics::VelmoAnalyticsEvents::LogOnboardingBegin();
}

void OnboardingViewController::SetLayout() {
  SparvoLauncherUIViewController::SetLayout();
  if (view) view->SetLayout();
}

void OnboardingViewController::UIViewController_OnOrientationDidChange() {
  SparvoLauncherUIViewController::UIViewController_OnOrientationDidChange();
  SetLayout();
}

void OnboardingViewController::ViewDidAppear() {
  SparvoLauncherUIViewController::ViewDidAppear();
  // A screen that is already closing neither purrs nor advances.
  if (!view || dismissing) return;
  Audio::AudioManager::Play(kPurr);
  view->AnimateToNextStep();
}

void OnboardingViewController::ViewWillDisappear() {
  SparvoLauncherUIViewController::ViewWillDisappear();
  Audio::AudioManager::Stop(kPurr);
}

void OnboardingViewController::OnDismissStepClick() {
  if (dismissing) return;
  // Set before Dismiss, so that a second tap or a late appearance during the closing fade returns
  // early.
  dismissing = true;
  UserLocalProgression::SetIsOnboardingCompleted(true);
  Dismiss(true);
}

void OnboardingViewController::OnTutorialStepClick(std::function<void()> onGameViewControllerQuit) {
  const std::string& id = Facade::mainConfig().TutoDrawingID;
  const std::shared_ptr<Drawing> drawing = Drawing::GetOrDefault(id);
  // A missing drawing and a drawing without a level both end as a null level: the error is logged,
  // no game starts and the quit callback is dropped.
  const std::shared_ptr<ByNumbers> level = drawing ? drawing->GetFirstByNumbers() : nullptr;
  if (!level) {
    Engine::Debug::LogError("[OnboardingViewController] no tutorial level for " + id);
    return;
  }
  // The tutorial starts from scratch.
  if (const std::shared_ptr<Creation> creation = Creation::Get(level)) {
    PreviewUtils::DeletePreview(*creation);
    creation->Delete();
  }
  Start(level, true, false, std::nullopt, nullptr, false, {}, {},
        [quit = std::move(onGameViewControllerQuit)](GameViewController&, const std::shared_ptr<Creation>&) {
          if (quit) quit();
        },
        true);
}

void OnboardingViewController::PopupShowAnimation(Callback callback) {
  // With nothing to animate the callback still runs, so whoever waits for the transition is
  // released.
  if (!view) {
    if (callback) callback();
    return;
  }
  Engine::Tweening::NewSequence()
      .SetLink(view->GetGameObject())
      .Append(view->AnimateFromLoadingScreen())
      .AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
      });
}

void OnboardingViewController::PopupHideAnimation(Callback callback) {
  if (!view) {
    if (callback) callback();
    return;
  }
  Engine::Ref<OnboardingView> target(view.Get());
  const float half = HideAnimationDuration() / 2;
  // With a duration of 0.6 s, half is 0.3: Vare's hiding starts at 0, the content fades from 0 to
  // 0.3, the screen from 0.3 to 0.6, and then the callback runs. Without a content group the
  // screen fade moves up to 0.
  Engine::Sequence s = Engine::Tweening::NewSequence().SetLink(view->GetGameObject());
  s.InsertCallback(0, [target] {
    if (target && target->VarePuppet) target->VarePuppet->Hide(true);
  });
  if (auto* content = view->ContentCanvasGroup()) s.Append(Engine::DOFade(*content, 0, half));
  s.Append(Engine::DOFade(MainView().CanvasGroup(), 0, half));
  s.AppendCallback([callback = std::move(callback)] {
    if (callback) callback();
  });
}

}  // namespace Velmo::Sparvo
