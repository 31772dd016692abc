#pragma once
// FlowSparvoSelectionViewController: proposes the next artwork of a flow over a blurred capture
// that taps do not dismiss. Its main button (or a tap on the picture) starts the artwork's first
// level inside the flow, the button turning its ring meanwhile; its cross stops the flow. When
// the game screen it opened is left, the flow goes on if the level was completed and stops
// otherwise, and the player comes back to the screen that opened the popup.
#include <functional>
#include <memory>

#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "browsing/popups/flow_sparvo_selection_view.h"

namespace Velmo::Sparvo {

class FlowSparvoSelectionViewController : public SparvoLauncherUIViewController,
                                          public FlowSparvoSelectionView::ISelectionDelegate,
                                          public UI::TransitioningDelegate {
 public:
  static constexpr const char* kAnalyticsContextId = "FlowSparvoSelectionViewController";

  FlowSparvoSelectionViewController(std::shared_ptr<ByNumbers> byNumbers, std::function<void()> enableFlow,
                                    std::function<void()> stopFlow);

  void ViewDidLoad() override;
  void ViewWillUnload() override;
  void QuitGameViewController(GameViewController& gvc, const std::shared_ptr<Creation>& creation) override;
  void Validate(UI::VelmoButton& button) override;
  void Cancel() override;
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  FlowSparvoSelectionView* View() const { return view.Get(); }

 private:
  std::shared_ptr<ByNumbers> byNumbers;
  std::function<void()> enableFlow;
  std::function<void()> stopFlow;
  Engine::Ref<FlowSparvoSelectionView> view;
};

}  // namespace Velmo::Sparvo
