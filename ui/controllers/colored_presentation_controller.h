#pragma once
// ColoredPresentationController: a flat coloured backdrop between the presented controller and
// what it covers. It fades in over the PRESENTING controller's show duration when the
// presentation starts and out over its hide duration when the dismissal starts; with
// backgroundTapToDismiss, a click on it (once presented) dismisses the presented controller.
#include <memory>

#include "engine/core/math.h"
#include "ui/controllers/presentation_controller.h"

namespace Velmo::UI {

class ColoredPresentationView;

class ColoredPresentationController : public PresentationController {
 public:
  ColoredPresentationController(const std::shared_ptr<UIViewController>& presented,
                                const std::shared_ptr<UIViewController>& presenting, Engine::Color color,
                                bool backgroundTapToDismiss);

  // The backdrop, from the start of the presentation until Unload; null otherwise.
  ColoredPresentationView* EffectView() const { return effectView.Get(); }

  void OnPresentationStart() override;
  void OnPresentationEnd() override;
  void OnDismissalStart() override;
  void Unload() override;

 private:
  Engine::Ref<ColoredPresentationView> effectView;
  Engine::Color color;
  bool backgroundTapToDismiss;
};

}  // namespace Velmo::UI
