#pragma once
// BlurPresentationController: puts a blurred capture of the screen (a BlurEffectView, with an
// optional close cross) between the presented controller and what it covers. The capture is
// taken before the popup's view exists; the blur fades in with the popup's show animation
// (or shows at once, after a presentation without animation completed) and fades out with its
// hide animation (without animation it goes with the presentation). By default a tap on the
// blur or on the cross dismisses the presented controller, animated.
//
// A missing effect view is never fatal: Present, Dismiss, SetActive and Unload log it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "ui/controllers/presentation_controller.h"

namespace Velmo::UI {

class BlurEffectView;

class BlurPresentationController : public PresentationController {
 public:
  BlurPresentationController(const std::shared_ptr<UIViewController>& presented,
                             const std::shared_ptr<UIViewController>& presenting);

  // The presented controller's show and hide durations, read at construction.
  float ShowDuration = 0.5f;
  float HideDuration = 0.5f;

  void SetBackgroundInteractions(bool canDismissOnBackgroundTap, bool canDismissOnIconTap);
  // Replaces what a tap on the blur or the cross does.
  void SetClickAction(std::function<void()> onClick) { _onCrossClicked = std::move(onClick); }
  void SetCrossColor(Engine::Color crossColor) { _crossColor = crossColor; }
  // Whether the blur takes touches at all.
  void SetImageRaycastTarget(bool enabled) { _imageRaycastTargetEnabled = enabled; }

  // The backdrop, from the start of the presentation until Unload; null otherwise.
  BlurEffectView* EffectView() const;

  void Present(bool animated, Callback callback) override;
  void OnPresentationStart() override;
  void Dismiss(bool animated, Callback callback) override;
  void SetActive(bool active) override;
  void Unload() override;

 private:
  // The name of a controller's main view object, or "NA" (logged) when it has none.
  static std::string NameOf(const std::shared_ptr<UIViewController>& controller, const char* role);
  std::string Names() const;

  Engine::Ref<BlurEffectView> _effectView;
  bool _canDismissOnBackgroundTap = true;
  bool _canDismissOnIconTap = true;
  bool _imageRaycastTargetEnabled = true;
  Engine::Color _crossColor;
  std::string _crossSpriteName;
  Engine::Vector2 _crossSize;
  Engine::Vector2 _crossOffset;
  std::function<void()> _onCrossClicked;
};

}  // namespace Velmo::UI
