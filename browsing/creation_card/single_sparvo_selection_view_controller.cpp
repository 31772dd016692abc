/*
 * Shows one creation as a card and turns taps on it, and on the button under it, into launches,
 * shares, restarts and deletions through the launcher base class. ViewDidLoad builds both views
 * and makes this controller the card's delegate; the first ViewWillAppear subscribes to creation
 * messages. A message just raises creationDidChange, and the views are refilled at the next
 * appearance. Restart and delete share one confirmation path that ends in OnAnswer, where the
 * creation's type tells which of the two was asked. The transition data given at construction and
 * the card's own are the two ends of the opening and closing flights.
 */
#include "browsing/creation_card/single_sparvo_selection_view_controller.h"

#include <algorithm>
#include <cmath>

#include "browsing/cells/loadable_button.h"
#include "browsing/popups/confirmation_popup_view_controller.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "services/analytics/analytics_description_context.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {
namespace {

using Analytics::AnalyticsDescriptionContext;
using Utility::DeviceUtility;

void PlayDown() { DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down); }

}  // namespace

SingleSparvoSelectionViewController::SingleSparvoSelectionViewController(std::shared_ptr<Creation> shown,
                                                                         CellTransitionData transitionData)
    : parentTransitionData(std::move(transitionData)), creation(std::move(shown)) {
  // Both animations capture this, so they may run only while the controller lives.
  hideAnimation = [this](Callback callback) { FadeOutHideAnimation(std::move(callback)); };
  showAnimation = [this](Callback callback) { FadeInShowAnimation(std::move(callback)); };
  transitioningDelegate = this;
}

SingleSparvoSelectionViewController::~SingleSparvoSelectionViewController() {
  // ViewWillUnload clears the flag once it has unsubscribed, so this acts only when the controller
  // dies while still subscribed. The callback captures this and must not outlive it.
  if (isInitialized) UI::MessageBus::UnSubscribe(onCreationMessageReceived_);
}

std::shared_ptr<UI::PresentationController> SingleSparvoSelectionViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  return std::make_shared<UI::BlurPresentationController>(presented, presenting);
}

void SingleSparvoSelectionViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  // The view's own background is off so that the blurred capture behind the card stays visible.
  MainView().SetBackgroundActive(false);
  auto& card = UI::UIFactory::Create<SingleSparvoSelectionView>(nullptr);
  card.selectionDelegate = this;
  card.SetDatas(creation);
  AddSubView(card);
  view = &card;
  auto& bottom = UI::UIFactory::Create<BottomButtonCreationView>(nullptr);
  bottom.OnCreationButtonClick = [this](UI::VelmoButton& button) { StartFreeSparvo(button); };
  AddSubView(bottom);
  buttonCreationView = &bottom;
  // The size comes before the layout, which hands itemSize to both views; the other way round they
  // would be laid out at the default 400 by 400.
  ComputeItemSize();
  SetLayout();
  // The creation must have a drawing, since its category is read here unchecked. ViewWillUnload
  // takes the context back.
  AnalyticsDescriptionContext::Register(
      std::make_shared<AnalyticsDescriptionContext::CategoryContext>(kAnalyticsContextId, creation->Drawing()->category));
}

// Once, from ViewDidLoad: turning the device keeps the card's size.
void SingleSparvoSelectionViewController::ComputeItemSize() {
  // The shorter side sets the width, so the card fits in both orientations. With a 390 by 844 view
  // and a ratio of 0.75, the width is floor(292.5) = 292, and the height follows from that width.
  const Engine::Vector2 size = MainView().RectFrame().Size();
  const float width = std::floor(std::min(size.x, size.y) * Facade::sparvoSelectionConfig().itemRelativeWidth());
  itemSize = {width, SingleSparvoSelectionView::ComputeItemHeight(width)};
}

void SingleSparvoSelectionViewController::SetLayout() {
  if (view) view->SetItemSize(itemSize);
  if (!buttonCreationView) return;
  // Laid out again at its new width, which also gives the button its label.
  buttonCreationView->SetMaxButtonWidth(itemSize.x);
  buttonCreationView->SetLayout();
}

void SingleSparvoSelectionViewController::ViewWillAppear() {
  SparvoLauncherUIViewController::ViewWillAppear();
  // The card is refilled from the same creation object, which other screens may have changed
  // meanwhile. Clearing the flag spares later appearances the work until another message arrives.
  if (creationDidChange) {
    if (view) view->SetDatas(creation);
    if (buttonCreationView) buttonCreationView->SetLayoutFromData();
    creationDidChange = false;
  }
  // A view can appear many times between load and unload; the flag keeps it to one subscription.
  if (!isInitialized) {
    UI::MessageBus::Subscribe(onCreationMessageReceived_);
    isInitialized = true;
  }
}

void SingleSparvoSelectionViewController::ViewWillUnload() {
  SparvoLauncherUIViewController::ViewWillUnload();
  if (isInitialized) UI::MessageBus::UnSubscribe(onCreationMessageReceived_);
  isInitialized = false;
  AnalyticsDescriptionContext::UnregisterUntil<AnalyticsDescriptionContext::CategoryContext>();
}

void SingleSparvoSelectionViewController::Continue(const std::shared_ptr<Creation>& shown, UI::VelmoButton& button) {
  PlayDown();
  // The picture's rectangle is read at the tap, so it matches where the card is at that moment.
  // This needs the view built by ViewDidLoad.
  SparvoLauncherUIViewController::Continue(shown, false, view->TransitionData(), std::make_shared<LoadableButton>(button), false,
                                           nullptr, nullptr, nullptr, true);
}

void SingleSparvoSelectionViewController::ShareByNumbers(const std::shared_ptr<Creation>& shown, UI::VelmoButton& button) {
  // Unlike the other actions here, this one plays no haptic feedback of its own.
  Share(shown, view->TransitionData(), std::make_shared<LoadableButton>(button), false, nullptr, nullptr, nullptr);
}

void SingleSparvoSelectionViewController::StartFreeSparvo(UI::VelmoButton& button) {
  PlayDown();
  // Only the artwork is taken from the shown creation; the creation itself is left as it is.
  Start(creation->Drawing(), view->TransitionData(), std::make_shared<LoadableButton>(button), false, nullptr, nullptr, nullptr,
        true);
}

void SingleSparvoSelectionViewController::RestartByNumbers(const std::shared_ptr<Creation>& shown) {
  PlayDown();
  // Valid only for a creation that has a level, whose own colors tint the popup. Nothing is
  // restarted until OnAnswer.
  const ByNumbers::Colors& colors = shown->ExpectByNumbers()->LevelColors();
  Present(std::make_shared<ConfirmationPopupViewController>(*this, Facade::mainConfig().restartConfirmationData, colors.Text,
                                                            colors.TopOblong, colors.BottomOblong),
          true);
}

// The argument is ignored: the deletion happens in OnAnswer, on the creation this controller
// holds.
void SingleSparvoSelectionViewController::DeleteCreation(const std::shared_ptr<Creation>&) {
  PlayDown();
  const Engine::Color pink = Facade::mainConfig().sparvoPinkColor;
  Present(std::make_shared<ConfirmationPopupViewController>(*this, Facade::mainConfig().deleteConfirmationData, pink, pink, pink),
          true);
}

void SingleSparvoSelectionViewController::OnAnswer(UI::UIViewController&, bool isValidated) {
  // The work waits for the popup's dismissal to complete, so neither a restart nor the closing of
  // this card overlaps with the popup leaving.
  Dismiss(true, [this, isValidated] {
    if (!isValidated) return;
    // A STATIC creation is a free one, whose card offers delete and no restart, so a confirmed
    // answer can only mean deletion. Any other type means restart.
    if (creation->type == CreationStatus::STATIC) {
      creation->Delete();
      // Sent after Delete, so receivers act on a deletion already made.
      UI::MessageBus::Send(CreationDidChangeMessage({creation}));
      // The popup is already gone, so this second dismissal closes the card itself.
      Dismiss(true);
      return;
    }
    Restart(creation, view ? std::optional(view->TransitionData()) : std::nullopt, nullptr, false, nullptr, nullptr, nullptr);
  });
}

// Both ways take the hide duration: the picture flies between the cell and the card while the
// card fades over the flight's second half (in) or first half (out).
void SingleSparvoSelectionViewController::FadeInShowAnimation(Callback callback) {
  const float d = HideAnimationDuration();
  // Alpha drops to 0 before the sequence is built, so neither view flashes at full strength before
  // its fade begins.
  for (UI::UIView* shown : {static_cast<UI::UIView*>(view.Get()), static_cast<UI::UIView*>(buttonCreationView.Get())})
    if (shown) shown->CanvasGroup().SetAlpha(0);
  auto sequence = AnimatePresentation(d, parentTransitionData, view ? std::optional(view->TransitionData()) : std::nullopt,
                                      std::move(callback));
  // With a duration of 0.25 s the fades start at 0.125 s and last 0.125 s, ending together with
  // the flight.
  for (UI::UIView* shown : {static_cast<UI::UIView*>(view.Get()), static_cast<UI::UIView*>(buttonCreationView.Get())})
    if (shown) sequence.Insert(d / 2, Engine::DOFade(shown->CanvasGroup(), 1, d / 2));
}

void SingleSparvoSelectionViewController::FadeOutHideAnimation(Callback callback) {
  AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1);
  const float d = HideAnimationDuration();
  // Starts from full opacity even when the opening fade was cut short.
  for (UI::UIView* shown : {static_cast<UI::UIView*>(view.Get()), static_cast<UI::UIView*>(buttonCreationView.Get())})
    if (shown) shown->CanvasGroup().SetAlpha(1);
  // The same flight with its ends swapped: from the card's present rectangle to the cell's, as
  // stored at construction.
  auto sequence = AnimatePresentation(d, view ? std::optional(view->TransitionData()) : std::nullopt, parentTransitionData,
                                      std::move(callback));
  for (UI::UIView* shown : {static_cast<UI::UIView*>(view.Get()), static_cast<UI::UIView*>(buttonCreationView.Get())})
    if (shown) sequence.Insert(0, Engine::DOFade(shown->CanvasGroup(), 0, d / 2));
}

}  // namespace Velmo::Sparvo
