#pragma once
// TipsPopupViewController: the eight gameplay tips in a vertical list, over a blurred capture
// of the screen. A tap on the blur closes it; so does its cross, on tablets only (on phones the
// popup's own close button does). On phones the popup fills the screen and slides in from the
// right; on tablets it is a rounded card that rises from the bottom. Drawn on the sorting
// layer "UI" over the game screen, "Default" elsewhere. Selecting a tip does nothing.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "shell/popups/tips_data.h"
#include "shell/popups/tips_popup_collection_view.h"
#include "shell/popups/tips_popup_view.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class TipsPopupViewController : public UI::UIViewController,
                                public UI::TransitioningDelegate,
                                public UI::IUICollectionViewDataSource,
                                public UI::IUICollectionViewDelegate {
 public:
  static constexpr float kAnimationDuration = 0.3f;
  float ShowAnimationDuration() override { return kAnimationDuration; }
  float HideAnimationDuration() override { return kAnimationDuration; }

  explicit TipsPopupViewController(bool displayOverGameView);

  TipsPopupView* TipsView() const { return tipsView.Get(); }
  TipsPopupCollectionView* CollectionView() const { return collectionView.Get(); }
  Engine::Vector2 CollectionItemSize() const { return collectionItemSize; }

  void ViewDidLoad() override;
  void SetLayout() override;
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  void DidSelectItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  int32_t NumberOfSections(UI::UICollectionView&) override { return 1; }
  Engine::Vector2 ItemSizeFor(UI::UICollectionView&, const UI::IndexPath&) override { return collectionItemSize; }
  int32_t NumberOfItemsInSection(UI::UICollectionView&, int32_t) override {
    return static_cast<int32_t>(collectionData.size());
  }
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;

  // The close button: the TickOn sound, then an animated dismissal.
  void Close();

 private:
  void ShowAnimation(Callback completion);
  void HideAnimation(Callback completion);

  Engine::Ref<TipsPopupView> tipsView;
  Engine::Ref<TipsPopupCollectionView> collectionView;
  std::vector<TipsData> collectionData;
  Engine::Vector2 collectionItemSize{0, 0};
};

}  // namespace Velmo::Sparvo
