#pragma once
// SingleSparvoSelectionViewController: the card of one existing creation over a blurred capture
// of the gallery or grid that opened it, with the button that starts a new free creation on its
// artwork under it. A finished level is shared or restarted, a level in progress continued or
// restarted, a free creation continued or deleted; restart and delete wait for a confirmation.
// The picture flies from the tapped cell to the card when it opens, and back when it closes.
#include <memory>

#include "browsing/creation_card/single_sparvo_selection_view.h"
#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "browsing/levels/bottom_button_creation_view.h"
#include "data/rows/messages.h"
#include "ui/controllers/validation_awaiter.h"
#include "ui/messaging/message_callback.h"

namespace Velmo::Sparvo {

class SingleSparvoSelectionViewController : public SparvoLauncherUIViewController,
                                            public SingleSparvoSelectionView::ISelectionDelegate,
                                            public UI::TransitioningDelegate,
                                            public UI::IValidationAwaiter {
 public:
  static constexpr const char* kAnalyticsContextId = "SingleSparvoSelectionViewController";

  SingleSparvoSelectionViewController(std::shared_ptr<Creation> creation, CellTransitionData transitionData);
  ~SingleSparvoSelectionViewController() override;

  void Continue(const std::shared_ptr<Creation>& creation, UI::VelmoButton& button) override;
  void RestartByNumbers(const std::shared_ptr<Creation>& creation) override;
  void ShareByNumbers(const std::shared_ptr<Creation>& creation, UI::VelmoButton& button) override;
  void DeleteCreation(const std::shared_ptr<Creation>& creation) override;
  std::shared_ptr<UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;
  void OnAnswer(UI::UIViewController& answeringController, bool isValidated) override;

  float ShowAnimationDuration() override { return 0.3f; }
  float HideAnimationDuration() override { return 0.25f; }
  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewWillUnload() override;

  // The bottom button's action: a new free creation on the creation's artwork.
  void StartFreeSparvo(UI::VelmoButton& button);

  SingleSparvoSelectionView* View() const { return view.Get(); }
  BottomButtonCreationView* BottomView() const { return buttonCreationView.Get(); }
  Engine::Vector2 ItemSize() const { return itemSize; }

 private:
  void ComputeItemSize();
  void SetLayout();
  void FadeInShowAnimation(Callback callback);
  void FadeOutHideAnimation(Callback callback);

  Engine::Ref<BottomButtonCreationView> buttonCreationView;
  Engine::Ref<SingleSparvoSelectionView> view;
  Engine::Vector2 itemSize{400, 400};
  CellTransitionData parentTransitionData;
  std::shared_ptr<Creation> creation;
  bool isInitialized = false;
  bool creationDidChange = false;
  UI::MessageCallback<CreationDidChangeMessage> onCreationMessageReceived_{
      [this](const CreationDidChangeMessage&) { creationDidChange = true; }};
};

}  // namespace Velmo::Sparvo
