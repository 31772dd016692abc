#pragma once
// GemDescriptionViewController: the gem description sheet, full screen on phones and a large
// centred sheet on tablets, over a blurred capture that neither a background tap nor the close
// icon dismisses (the sheet's own cross and check do, unless the data gives them actions).
//
// Its gem flies in from a snapshot (Rotating: one clockwise turn; Fast behaves as Rotating) or
// the sheet just fades in; on hiding it flies back to a snapshot (Rotating: one turn the other
// way; Fast: eased back with the launch effect), in 0.4 s longer by 0.2 % per unit of travel, or
// the sheet fades out. Once it has appeared the title, the paragraphs and the check button come
// in one after the other with a sound each; a tap anywhere meanwhile ends that introduction at
// once and plays the sounds that were skipped, 0.1 s apart.
//
//   auto sheet = std::make_shared<GemDescriptionViewController>();
//   sheet->SetData(std::make_shared<GemDescriptionData>(id, ClosingMode::Check, ...));
//   card->Present(sheet, true);
//
// A subclass adds check handlers to View()->OnCheckEvent after the base ViewDidLoad, and may
// replace `hideAnimation` there.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "gem_collection/description/gem_description_data.h"
#include "gem_collection/description/gem_description_view.h"
#include "gems/vfx/effects/effects.h"
#include "gems/views/gem.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Glyptar {

class GemDescriptionViewController : public UI::UIViewController, public UI::TransitioningDelegate {
 public:
  static constexpr float kAnimationDuration = 0.4f;

  GemDescriptionViewController();

  // Before the view loads.
  void SetData(std::shared_ptr<GemDescriptionData> data) { descriptionData = std::move(data); }
  const std::shared_ptr<GemDescriptionData>& DescriptionData() const { return descriptionData; }
  GemDescriptionView* View() const { return gemDescriptionView.Get(); }
  // The running introduction (inert once it ended).
  const Engine::Sequence& IntroductionSequence() const { return introductionSequence; }

  float ShowAnimationDuration() override { return kAnimationDuration; }
  float HideAnimationDuration() override { return kAnimationDuration; }
  void ViewDidLoad() override;
  void ViewDidAppear() override;
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  void PopupShowAnimation(Callback callback);
  void PopupHideAnimation(Callback callback);

  // The gem takes (fromSize, from, fromRotation) and flies to (toSize, to) while turning
  // rounds whole turns plus the way to toRotation (rounds 1: clockwise); destroyed at the end.
  static Engine::Sequence DoRotatingLaunch(Gems::Gem& gem, int rounds, Engine::Vector3 fromPosition,
                                           Engine::Vector3 toPosition, Engine::Vector2 fromSize, Engine::Vector2 toSize,
                                           float fromRotation, float toRotation, float duration);
  // The gem flies from `from` to `to` (ease in-back) trailing the launch effect; destroyed at the end.
  Engine::Sequence DoFastLaunch(Gems::Gem& gem, Engine::Vector3 fromPosition, Engine::Vector3 toPosition,
                                Engine::Vector2 fromSize, Engine::Vector2 toSize, float duration);
  // ((to - from + 180) remainder 360) - 180, the remainder taking the dividend's sign.
  static float SignedAngle(float from, float to);
  // The launch effect's emission ratio for a move of `distance` in a frame of `deltaTime`:
  // min(1, speed / 300), and 0 for a frame of no time.
  static float LaunchEmissionRatio(float distance, float deltaTime);
  // How long a hide flight over that distance (world units) lasts: 0.4 s, 0.2 % longer per unit.
  static float HideTransitionDuration(float distance);
  // A gem of the same id under the main view, with the gem's aspect, size, world position and turn.
  Gems::Gem& CopyGemForAnimation(Gems::Gem& gem);
  void StartLaunchParticle(Gems::Gem& gem);
  void StopLaunchParticle();
  VFX::LaunchCollectedGemParticleSystem* LaunchParticle() const { return launchCollectedGemVFX.Get(); }

 protected:
  // The close and check events' default: the data's action, or an animated dismissal.
  void OnClose();
  void OnValidate();

  Engine::Ref<GemDescriptionView> gemDescriptionView;
  std::shared_ptr<GemDescriptionData> descriptionData;
  Engine::Sequence introductionSequence;
  Engine::Ref<VFX::LaunchCollectedGemParticleSystem> launchCollectedGemVFX;
};

}  // namespace Velmo::Glyptar
