#pragma once
// OnboardingView: Vare's introduction, a walk through the steps of its template
// ("Templates/OnboardingView"): text steps (a line and, when it has a label, a button under
// it), tutorial steps (the controller plays the tutorial artwork) and the closing Dismiss step.
// Step 0 is shown at once; the controller's appearance moves to the next step.
//
// Moving to a text step cross-fades what changes over 0.5 s: a text or label that appears
// fades in (the text with its sparkles and "NextGemName", the button with "OblongAppearance"),
// one that goes fades out and is emptied, one that changes cross-fades through the transition
// copy; an unchanged key is left alone. The button takes taps again once the fades end, and
// only when the step has a label. A step with AutoStepToNext moves on by itself that many
// seconds after its fades. Moving to a step past the end acts as the Dismiss step.
//
// The opening continues the loading screen's logo: it starts where and as large as the loading
// screen showed it (LoadingForeground::GemsSize) and grows in 1 s into the blurred halo behind
// Vare, who comes in at once.
//
// The step list is checked when the template loads: not empty, the last step Dismiss, every
// type and analytics step known (AssetError naming the step).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/io/editor_asset.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gems/puppets/vare_front_headband_stars_puppet.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class OnboardingView : public UI::UIView {
 public:
  enum class StepType { Text = 0, Tutorial = 1, Dismiss = 2 };
  enum class AnalyticsStepId { None = 0, VareHello = 1, VareColorNow = 2, VareLetsChoose = 3 };

  struct StepConfig {
    StepType Type = StepType::Text;
    std::string TextLocKey;  // empty: no text
    bool PlayVfxOnTextAppear = true;
    std::string ButtonLocKey;  // empty: no button
    AnalyticsStepId OnButtonClickAnalyticsEvent = AnalyticsStepId::None;
    bool AutoStepToNext = false;
    float AutoStepToNextDelay = 0;
  };

  // The template's values: the steps and the screen's colour behind Vare.
  struct TemplateParams : Engine::EditorAsset {
    std::vector<StepConfig> steps;
    Engine::Color backgroundColor{0.969f, 0.933f, 0.945f, 1};
    void Read(const Engine::AssetReader& r) override;
  };

  class IActionDelegate {
   public:
    virtual ~IActionDelegate() = default;
    virtual void OnDismissStepClick() = 0;
    // onGameViewControllerQuit runs when the tutorial's game screen is left.
    virtual void OnTutorialStepClick(std::function<void()> onGameViewControllerQuit) = 0;
  };

  static constexpr float AnimateFromLoadingScreenDuration = 1;
  static constexpr float TextTopMargin = 10;
  static constexpr float ButtonTopMargin = 23;
  static constexpr float ButtonMaxSize = 254;
  static constexpr float TransitionDuration = 0.5f;
  static constexpr float ButtonHeight = 50;

  // Template references.
  Engine::Ref<Engine::UI::CanvasGroup> contentCanvasGroup;
  Engine::Ref<UI::RectFrame> contentContainer;
  Engine::Ref<Engine::UI::Label> text, transitionText;
  Engine::Ref<UI::VelmoButton> button, transitionButton;
  Engine::Ref<Engine::UI::CanvasGroup> buttonCanvasGroup, transitionButtonCanvasGroup;
  Engine::Ref<UI::RectFrame> logoContainer, gemsRect, shadowRect;
  Engine::Ref<Engine::UI::CanvasGroup> logoCanvasGroup;
  Engine::Ref<UI::RectFrame> blurryLogoContainer, blurryGemsRect, blurryShadowRect;
  Engine::Ref<Engine::UI::CanvasGroup> blurryLogoCanvasGroup;
  Engine::Ref<UI::RectFrame> blurryLogoBackground;
  Engine::Ref<Engine::UI::CanvasGroup> blurryLogoBackgroundCanvasGroup;
  std::vector<StepConfig> steps;
  Engine::Color backgroundColor{0.969f, 0.933f, 0.945f, 1};

  Engine::Ref<Puppet::VareFrontHeadbandStarsPuppet> VarePuppet;
  IActionDelegate* ActionDelegate = nullptr;

  int StepIndex() const { return stepIndex; }
  Engine::UI::CanvasGroup* ContentCanvasGroup() const { return contentCanvasGroup.Get(); }

  // Fonts, step 0 at once, the button's tap.
  void Init() override;
  void SetLayout() override;

  void SetToStep(int index);
  void AnimateToStep(int index);
  void AnimateToNextStep() { AnimateToStep(stepIndex + 1); }
  // The button: reports the step's analytics step (when it has one), then the next step.
  void OnButtonClick();

  Engine::Sequence AnimateFromLoadingScreen();
  void PrepareAnimateFromLoadingScreen();
  void PlayTextVFX();
  // 1 to 3 give VareHello to VareLetsChoose; std::logic_error for any other value.
  static Analytics::VelmoAnalyticsEvents::OnboardingStepId ConvertAnalyticsStepId(int id);

 private:
  void AnimateToTextStep(int index);
  const StepConfig& Step(int index) const { return steps[static_cast<size_t>(index)]; }
  void SetButtonInteractable(bool interactable);

  int stepIndex = 0;
};

}  // namespace Velmo::Sparvo
