#pragma once
// GemPopupController: presents a gem card (GemPopupView) over a blurred capture on
// "GAME_UI_FRONT". The card drops in from its show position (0.4 s, or 0.6 s when its gem flies
// away on hide) and leaves to its hide position (0.3 s, or 0.6 s with the gem's flight to the
// data's target). A closable card closes on a background tap, the close icon and an upward
// swipe; any card closes through its buttons' actions. Tapping the gem plays the drop effect.
// Its buttons are introduced one by one at its first appearance; when a sheet presented over
// it goes, the gem (hidden while the sheet showed it) comes back with a drop effect.
//
// SetData before the view loads. Subclasses choose the view's template (MakeView).
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "gem_collection/card/gem_popup_data.h"
#include "gem_collection/description/gem_description_data.h"
#include "gem_collection/card/gem_popup_view.h"
#include "gems/vfx/effects/effects.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/layout/directional_swipe_detector.h"

namespace Velmo::Glyptar {

class GemPopupController : public UI::UIViewController,
                           public UI::TransitioningDelegate,
                           public UI::DirectionalSwipeDetector::IListener,
                           public GemPopupDelegate {
 public:
  // A temporary copy of the card's gem, on a canvas of its own.
  struct AnimationGem {
    Engine::Ref<Gems::Gem> Gem;
    Engine::Ref<Engine::UI::Canvas> Canvas;
    void Destroy();
  };

  static constexpr float ShowDuration = 0.4f, HideDuration = 0.3f, GemFlightDuration = 0.6f;

  GemPopupController();
  ~GemPopupController() override;

  void SetData(std::shared_ptr<GemPopupData> value) { data = std::move(value); }
  const std::shared_ptr<GemPopupData>& DataPtr() const { return data; }

  float ShowAnimationDuration() override;
  float HideAnimationDuration() override;
  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewDidAppear() override;
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  void OnSwipeDetected(UI::DirectionalSwipeDetector::Direction direction) override;
  void OnGemClickAction() override;
  // The shown gem's sheet: Check, the gem spinning in from the card's gem and back to it, the
  // callback as the close action.
  virtual std::shared_ptr<GemDescriptionData> GetDefaultGemDescriptionData(std::function<void()> callback);
  virtual void ShowAnimation(Callback callback);

  // A new description sheet of that type with the data, over the card (the card's gem hidden
  // meanwhile: the sheet shows it).
  template <class Controller, class Data>
  std::shared_ptr<Controller> DisplayInfoController(std::shared_ptr<Data> info) {
    auto sheet = std::make_shared<Controller>();
    sheet->SetData(std::move(info));
    if (gemPopupView && gemPopupView->Gem()) gemPopupView->Gem()->SetAlpha(0);
    Present(sheet, true);
    return sheet;
  }
  template <class Controller>
  std::shared_ptr<Controller> DisplayInfoController(std::function<void()> callback) {
    return DisplayInfoController<Controller>(GetDefaultGemDescriptionData(std::move(callback)));
  }

  void PopupHideAnimation(Callback callback);
  Engine::Sequence AnimateGem(Gems::Gem& gemReference, const GemAnimationData& animationData, float duration);
  void PlayDropVFX();
  void PlayGemVFX();
  void StartLaunchParticle(Gems::Gem& gem);
  void StopLaunchParticle();
  AnimationGem GetNewAnimationGem();
  AnimationGem CopyGemForAnimation(Gems::Gem& gem);
  // The control point of a flight that leaves its start vertically: halfway up at the start's x.
  static Engine::Vector3 GetPointForCurveStartingVertical(Engine::Vector3 start, Engine::Vector3 end);

  GemPopupView* GetGemPopupView() const { return gemPopupView.Get(); }
  // A snapshot of the card's gem (empty without one).
  GemAnimationData CardGemSnapshot() const;
  bool IsInitialized() const { return isInitialized; }
  bool HasSwipeDetector() const { return static_cast<bool>(swipeRecognizer); }

 protected:
  // Makes the card's view from its template under the main view (the base: "GemPopupView").
  virtual GemPopupView& MakeView();
  // The upward swipe's dismissal.
  void Cancel();
  std::weak_ptr<GemPopupController> Weak();

  Engine::Ref<GemPopupView> gemPopupView;
  std::shared_ptr<GemPopupData> data;
  bool isInitialized = false;
  Engine::Ref<UI::DirectionalSwipeDetector> swipeRecognizer;
  Engine::Ref<VFX::LaunchCollectedGemParticleSystem> launchCollectedGemVFX;
  Engine::Ref<VFX::DropGemParticleSystem> dropFX;
};

}  // namespace Velmo::Glyptar
