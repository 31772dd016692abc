#pragma once
// DuzorozuPopupViewController: the cross-promotion card over a blurred capture, on
// "GAME_UI_FRONT". Its answers go to the logic delegate, which dismisses the popup itself:
// the accept button to OnSuccess; the refuse button, and without a refuse button a counted
// tap on the blur or the cross, to OnDecline. Without a delegate every answer dismisses the
// popup and logs a warning. With a refuse button the cross only dismisses.
#include <memory>
#include <string>

#include "browsing/library/popups/duzorozu_popup_view.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class DuzorozuPopupViewController : public UI::UIViewController, public UI::TransitioningDelegate {
 public:
  class IDecline {
   public:
    virtual ~IDecline() = default;
    virtual void OnSuccess() = 0;
    virtual void OnDecline() = 0;
  };

  static constexpr const char* SortingLayer = "GAME_UI_FRONT";
  static constexpr int ViewSortingOffset = 10;

  explicit DuzorozuPopupViewController(DuzorozuPopupData data);
  // The sister-app card: its title in mainColor, the grey description, the accept button's
  // gradient from topColor to bottomColor, no refuse button; the blur and the cross decline.
  static DuzorozuPopupData PresentationData(const std::string& mainColor, const std::string& topColor,
                                            const std::string& bottomColor);

  // Not owned; the delegate outlives the popup (the grid that presents it).
  IDecline* LogicDeleguate = nullptr;

  float ShowAnimationDuration() override { return 0.4f; }
  float HideAnimationDuration() override { return 0.3f; }
  void ViewDidLoad() override;
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  void OnButtonAcceptClickAction();
  void OnButtonDeclineClickAction();
  void OnMissingLogicDeleguate();

  DuzorozuPopupView* View() const { return duzorozuPopupView.Get(); }
  const DuzorozuPopupData& Data() const { return data; }

 private:
  void ShowPopup(Callback callback);
  void HidePopup(Callback callback);

  Engine::Ref<DuzorozuPopupView> duzorozuPopupView;
  DuzorozuPopupData data;
};

}  // namespace Velmo::Sparvo
