#pragma once
// MonthlyDailySparvoPopupViewController: one month of daily artworks over a blurred capture of
// the daily tab: the calendar of the month above a grid of its artworks, newest day first. The
// arrows and horizontal swipes walk from November 2024 to the current month; a day tapped in
// the calendar brings its artwork to the grid's centre; an artwork tapped opens its level
// cards when it was played, else its first level. Only the cross closes it. The grid reloads
// at an appearance after a creation changed, and the calendar checks the days completed since
// it was drawn.
#include <memory>

#include "browsing/daily/monthly_daily_sparvo_collection_view.h"
#include "browsing/daily/monthly_daily_sparvo_popup_view.h"
#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "data/rows/messages.h"
#include "engine/input/gesture_recognizers.h"
#include "ui/messaging/message_callback.h"

namespace Velmo::Sparvo {

class MonthlyDailySparvoPopupViewController : public SparvoLauncherUIViewController,
                                              public UI::TransitioningDelegate,
                                              public MonthlyDailySparvoPopupView::IActionDelegate,
                                              public SparvoCollectionViewIActionDelegate {
 public:
  static constexpr float CollectionTopPadding = 23;
  static constexpr float CollectionBottomPadding = 23;
  static constexpr float DaySelectionScrollDuration = 0.5f;

  MonthlyDailySparvoPopupViewController();
  ~MonthlyDailySparvoPopupViewController() override;

  std::shared_ptr<UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;
  float ShowAnimationDuration() override { return 0.4f; }
  float HideAnimationDuration() override { return 0.3f; }

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewDidAppear() override;
  void ViewWillDisappear() override;
  void ViewDidDisappear() override;
  void ViewWillUnload() override;
  void SetLayout() override;
  void UIViewController_OnOrientationDidChange() override;

  // MonthlyDailySparvoPopupView::IActionDelegate
  void OnHeaderCrossClick() override;
  void OnHeaderLeftArrowClick() override;
  void OnHeaderRightArrowClick() override;
  void OnHeaderTitleClick() override;
  void OnDaySelected(int day) override;
  void OnProgressUpdateStart() override;
  void OnProgressUpdateEnd(bool completed) override;
  // SparvoCollectionViewIActionDelegate
  void OnSparvoCellClick(SparvoViewCell* cell) override;

  MonthlyDailySparvoPopupView* PopupView() const { return popupView.Get(); }
  MonthlyDailySparvoCollectionView* Grid() const { return sparvoCollectionView.Get(); }
  MonthlyDailySparvoPopupViewData ShownMonth() const { return {selectedMonth, selectedYear}; }
  const Engine::SwipeGestureRecognizer* SwipeGesture() const { return swipeGesture.get(); }

 private:
  void OnMonthChanged();
  void UpdateGridPadding();
  void OnSwipe(const Engine::GestureRecognizer& gesture);
  void RemoveSwipeGesture();
  void ShowAnimation(Callback callback);
  void HideAnimation(Callback callback);

  Engine::Ref<MonthlyDailySparvoPopupView> popupView;
  Engine::Ref<MonthlyDailySparvoCollectionView> sparvoCollectionView;
  std::unique_ptr<Engine::SwipeGestureRecognizer> swipeGesture;
  bool creationDidChange = false;
  int selectedMonth = 1;
  int selectedYear = 2024;
  UI::MessageCallback<CreationDidChangeMessage> onCreationDidChange_{
      [this](const CreationDidChangeMessage&) { creationDidChange = true; }};
};

}  // namespace Velmo::Sparvo
