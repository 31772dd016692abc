#pragma once
// AccountPopupController: what every account screen and popup shares: the sorting layer
// "GAME_UI_FRONT", a blurred capture of the screen behind it (its own transitioning delegate),
// and show and hide animations that move one rectangle (the main view unless a screen names
// another) in from an off-screen place and out to one. The hide plays the module's tick sound
// first when the screen asks for it.
#include <memory>
#include <optional>
#include <string>

#include "engine/tween/ease.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_animation_position.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::Connect {

class AccountPopupController : public UI::UIViewController, public UI::TransitioningDelegate {
 public:
  static constexpr const char* kSortingLayer = "GAME_UI_FRONT";

  struct Motion {
    UI::UIAnimationPosition showFrom = UI::UIAnimationPosition::OffscreenRight;
    std::optional<UI::UIAnimationPosition> showTo;  // empty: the rectangle's own place
    UI::UIAnimationPosition hideTo = UI::UIAnimationPosition::OffscreenRight;
    float showDuration = 0.4f, hideDuration = 0.3f;
    Engine::Ease showEase = Engine::Ease::OutQuart, hideEase = Engine::Ease::InQuart;
    bool tickOnHide = true;
    std::string showId, hideId;  // the sequences' ids, when they have one
  };
  struct Backdrop {
    bool dismissOnBackgroundTap = false;
    bool dismissOnIconTap = false;
  };

  AccountPopupController(Motion motion, Backdrop backdrop);

  float ShowAnimationDuration() override { return motion_.showDuration; }
  float HideAnimationDuration() override { return motion_.hideDuration; }
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) override;

  const Motion& GetMotion() const { return motion_; }
  // Logs "[<class>] appeared" (a line scripts wait for); screens that override it call it first.
  void ViewDidAppear() override;

 protected:
  // What ViewDidAppear logs after the class name (the client account screen adds its type).
  virtual std::string AppearedDetail() const { return ""; }
  // The rectangle the show and hide animations move.
  virtual UI::RectFrame& AnimatedRect();
  // Adjusts the blur presentation just made (its click action, say).
  virtual void ConfigurePresentation(UI::BlurPresentationController& /*presentation*/) {}
  void SetShowFrom(UI::UIAnimationPosition from) { motion_.showFrom = from; }
  void SetHideTo(UI::UIAnimationPosition to) { motion_.hideTo = to; }

 private:
  void PopupShowAnimation(Callback callback);
  void PopupHideAnimation(Callback callback);

  Motion motion_;
  Backdrop backdrop_;
};

// Presents `popup` over `controller`, or over the last of what it already presents, animated.
void PresentOverTop(UI::UIViewController& controller, const std::shared_ptr<UI::UIViewController>& popup);

}  // namespace Velmo::Connect
