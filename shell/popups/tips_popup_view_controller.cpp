/*
 * Joins the tips view and a list into one popup, serves as the list's data source and animates the
 * popup in and out. ViewDidLoad creates both views and copies the tips; SetLayout arranges the
 * view, fits the list below its border, works out the cell size and only then reloads the list.
 * The two animations installed by the constructor move the popup container, and the list travels
 * with it as its child.
 */
#include "shell/popups/tips_popup_view_controller.h"

#include "foundation/audio/audio_manager.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;

bool OnTablet() { return Utility::DeviceUtility::DeviceType() == Utility::DeviceUtility::Device::PAD; }

// Used for both showing and hiding, so the popup leaves by the edge it came from.
UI::UIAnimationPosition OffscreenPosition() {
  return OnTablet() ? UI::UIAnimationPosition::OffscreenBottom : UI::UIAnimationPosition::OffscreenRight;
}

}  // namespace

TipsPopupViewController::TipsPopupViewController(bool displayOverGameView) {
  transitioningDelegate = this;
  SetSortingLayerName(displayOverGameView ? "UI" : "Default");
  showAnimation = [this](Callback completion) { ShowAnimation(std::move(completion)); };
  hideAnimation = [this](Callback completion) { HideAnimation(std::move(completion)); };
}

void TipsPopupViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  MainView().SetBackgroundActive(false);
  TipsPopupView& view = UI::UIFactory::Create<TipsPopupView>(nullptr);
  tipsView = &view;
  // A weak pointer keeps the view's event from prolonging the controller's life. It needs the
  // controller to be owned by a shared_ptr already, which is why the handler is attached here and
  // not in the constructor.
  std::weak_ptr<UIViewController> weak = weak_from_this();
  view.OnCloseButtonClicked += [weak] {
    if (auto self = std::static_pointer_cast<TipsPopupViewController>(weak.lock())) self->Close();
  };
  AddSubView(view);
  TipsPopupCollectionView& list = UI::UIFactory::Create<TipsPopupCollectionView>(nullptr);
  list.eventDelegate = this;
  list.dataSource = this;
  collectionView = &list;
  AddSubView(list);
  // Moved from its place as a subview into the container, so that it follows the container's
  // animation.
  list.RectFrame().SetParent(&view.PopupContainer(), false);
  collectionData.assign(GameplayTips.begin(), GameplayTips.end());
}

void TipsPopupViewController::SetLayout() {
  if (!tipsView || !collectionView) return;
  const bool phone = !OnTablet();
  const float bottomMargin = phone ? Facade::mainConfig().GetMargins(typeid(*this)).second : 0;
  // The view goes first, because the list is stretched up to the border that this call places.
  tipsView->SetLayout();
  UI::RectFrame& list = collectionView->RectFrame();
  // The list starts as a line of no height along the container's bottom edge, is raised by the
  // bottom margin, then grows up to the border.
  list.SetAnchorMin({0, 0});
  list.SetAnchorMax({1, 0});
  list.SetPivot({0.5f, 0});
  list.SetAnchoredPosition({0, 0});
  list.SetSizeDelta({0, 0});
  Extensions::MoveToBottomMargin(list, bottomMargin);
  Extensions::ExpandUnder(list, tipsView->Border());
  // The width is final only now. Cells are twice as wide as high: a list 320 wide gets cells of
  // 320 by 160.
  const float width = Extensions::Width(list);
  collectionItemSize = {width, width / 2};
  // Reloading comes last because ItemSizeFor hands out the size just computed, which is zero
  // before the first layout.
  collectionView->Reload();
}

std::shared_ptr<UI::PresentationController> TipsPopupViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(true, OnTablet());
  return blur;
}

UI::UICollectionViewCell& TipsPopupViewController::CellForItemAt(UI::UICollectionView& collection,
                                                                 const UI::IndexPath& indexPath) {
  auto& cell = collection.DequeueCell<TipsPopupCollectionViewCell>(indexPath);
  // The item number is a direct index into the copied tips; at() throws if it is out of range.
  cell.SetData(collectionData.at(static_cast<size_t>(indexPath.Item)));
  cell.SetLayout();
  return cell;
}

void TipsPopupViewController::Close() {
  Audio::AudioManager::Play("TickOn");
  Dismiss(true);
}

void TipsPopupViewController::ShowAnimation(Callback completion) {
  if (!tipsView) {
    // With no view to move, the completion runs at once, so that a caller waiting for it can go
    // on.
    if (completion) completion();
    return;
  }
  // On tablets the card overshoots the middle slightly and settles back; on phones it only slows
  // down as it arrives.
  UI::UIAnimationExtension::AnimateAnchor(tipsView->PopupContainer(), OffscreenPosition(), UI::UIAnimationPosition::Middle,
                                          kAnimationDuration, OnTablet() ? Engine::Ease::OutBack : Engine::Ease::OutSine,
                                          std::move(completion));
}

void TipsPopupViewController::HideAnimation(Callback completion) {
  if (!tipsView) {
    if (completion) completion();
    return;
  }
  UI::UIAnimationExtension::AnimateAnchorTo(tipsView->PopupContainer(), OffscreenPosition(), kAnimationDuration,
                                            OnTablet() ? Engine::Ease::InBack : Engine::Ease::OutSine,
                                            std::move(completion));
}

}  // namespace Velmo::Sparvo
