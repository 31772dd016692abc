/*
 * Runs the level carousel around one list, byNumbers, fixed at construction, and lastIndex, a
 * position in it shared by scrolling, analytics and transitions. Card buttons come back through
 * the delegate methods, which give haptic feedback, look up the card's transition data and call
 * the launcher base class. Restart takes two steps: RestartByNumbers stores the creation and
 * presents a popup, and OnAnswer finishes or drops the request. Creation messages merely set a
 * flag, which the next ViewWillAppear turns into a reload.
 */
#include "browsing/levels/base_multiple_sparvo_selection_view_controller.h"

#include <algorithm>

#include "browsing/cells/loadable_button.h"
#include "browsing/popups/confirmation_popup_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "services/analytics/analytics_context.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/rect_extensions.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {
namespace {

using Utility::DeviceUtility;

// A banner category shows only its first level until its second date interval has started.
std::vector<std::shared_ptr<ByNumbers>> LevelsShown(Drawing& drawing) {
  // With four levels and one started interval only the first is returned; at two intervals all
  // four are. A drawing for which the banner lookup returns false gets its full list whatever the
  // count, and the empty check protects the call to front().
  const auto& all = drawing.ByNumbers();
  int startedIntervals = 0;
  if (SparvoDB::GetBannerDiffusionCountForDrawingID(drawing.id, startedIntervals) && startedIntervals < 2 && !all.empty())
    return {all.front()};
  return all;
}

// An id that is not in the list gives 0, which callers cannot tell apart from a real match on the
// first level.
int PositionOf(const std::vector<std::shared_ptr<ByNumbers>>& levels, const std::string& id) {
  const auto found = std::find_if(levels.begin(), levels.end(), [&](const auto& level) { return level->id == id; });
  return found == levels.end() ? 0 : static_cast<int>(found - levels.begin());
}

int IndexOfLastPlayedLevel(const std::vector<std::shared_ptr<ByNumbers>>& levels, const Drawing& drawing) {
  const auto creation = SparvoDB::GetLastPlayedByNumbersCreationForDrawing(drawing.id);
  // The creation's id is compared with level ids, so this relies on the two being the same. A last
  // played level hidden by the banner rule falls back to the first card.
  return creation ? PositionOf(levels, creation->id) : 0;
}

void PlayDown() { DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down); }

}  // namespace

BaseMultipleSparvoSelectionViewController::BaseMultipleSparvoSelectionViewController(
    std::shared_ptr<Velmo::Sparvo::Drawing> drawingValue, GameViewControllerQuitCallback onQuit)
    : drawing(std::move(drawingValue)), onGameViewControllerQuit(std::move(onQuit)) {
  // The list has to be set before the index, because the index counts within the levels shown and
  // not within all levels of the drawing.
  byNumbers = LevelsShown(*drawing);
  lastIndex = IndexOfLastPlayedLevel(byNumbers, *drawing);
}

BaseMultipleSparvoSelectionViewController::~BaseMultipleSparvoSelectionViewController() {
  // Covers destruction without a prior unload; ViewWillUnload clears the flag, so the callback is
  // not unsubscribed twice.
  if (isInitialized) UI::MessageBus::UnSubscribe(onCreationMessageReceived_);
}

void BaseMultipleSparvoSelectionViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  cellConfig = CellConfig{"continue", "share", "color.sparvo.numeroted", false};
  auto& carousel = UI::UIFactory::Create<MultipleSparvoSelectionCollectionView>(nullptr);
  AddSubView(carousel);
  carousel.dataSource = this;
  multipleSparvoSelectionCollectionView = &carousel;
}

void BaseMultipleSparvoSelectionViewController::SetLayout() {
  // The subclass must settle itemSize first, as the scroll check, the item size and the reload
  // below depend on it.
  ComputeItemSize();
  if (auto* carousel = multipleSparvoSelectionCollectionView.Get()) {
    UpdateSparvoSelectionCollectionScrollable();
    carousel->SetItemSize(itemSize);
    carousel->Reload();
  }
  SparvoLauncherUIViewController::SetLayout();
}

void BaseMultipleSparvoSelectionViewController::UpdateSparvoSelectionCollectionScrollable() {
  if (auto* carousel = multipleSparvoSelectionCollectionView.Get())
    carousel->UpdateScrollable(static_cast<int>(byNumbers.size()), itemSize);
}

void BaseMultipleSparvoSelectionViewController::ViewWillAppear() {
  SparvoLauncherUIViewController::ViewWillAppear();
  auto* carousel = multipleSparvoSelectionCollectionView.Get();
  // The reload comes before the jump to lastIndex, so the carousel is positioned on its refreshed
  // content.
  if (creationDidChange) {
    if (carousel) carousel->Reload();
    creationDidChange = false;
  }
  if (carousel) carousel->InstantAnimateTo(UI::IndexPath(0, lastIndex), UI::UICollectionView::TargetPosition::Center);
  // The subscription starts at the first appearance and lasts until unload, not until the screen
  // is hidden, so changes made while a game covers it are still noted. The flag keeps later
  // appearances from subscribing again.
  if (!isInitialized) {
    UI::MessageBus::Subscribe(onCreationMessageReceived_);
    isInitialized = true;
  }
}

void BaseMultipleSparvoSelectionViewController::ViewWillUnload() {
  SparvoLauncherUIViewController::ViewWillUnload();
  if (isInitialized) UI::MessageBus::UnSubscribe(onCreationMessageReceived_);
  isInitialized = false;
}

UI::UICollectionViewCell& BaseMultipleSparvoSelectionViewController::CellForItemAt(UI::UICollectionView& collection,
                                                                                   const UI::IndexPath& indexPath) {
  return BuildCellAt(collection, indexPath);
}

UI::UICollectionViewCell& BaseMultipleSparvoSelectionViewController::BuildCellAt(UI::UICollectionView& collection,
                                                                                 const UI::IndexPath& indexPath) {
  // The sound is tied to a card being built, not to the scroll gesture itself.
  AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
  auto& cell = collection.DequeueCell<MultipleSparvoSelectionCollectionViewCell>(indexPath);
  cell.SetConfig(cellConfig);
  cell.SelectionDelegate = this;
  // The item is not range-checked here; it must stay below the count reported by
  // NumberOfItemsInSection.
  cell.SetByNumbers(byNumbers[static_cast<size_t>(indexPath.Item)], indexPath.Item);
  cell.SetLayout();
  return cell;
}

std::optional<CellTransitionData> BaseMultipleSparvoSelectionViewController::TransitionDataFor(int index) {
  // The analytics index and lastIndex are updated even when no transition data can be returned.
  // For example, -1 is stored as 0, but there is no upper clamp, so callers must pass an index
  // within the list.
  index = std::max(index, 0);
  Analytics::AnalyticsContext::SetLevelIndex(index);
  lastIndex = index;
  auto* carousel = multipleSparvoSelectionCollectionView.Get();
  auto* cell = carousel ? dynamic_cast<MultipleSparvoSelectionCollectionViewCell*>(carousel->VisibleCellAt(UI::IndexPath(0, index)))
                        : nullptr;
  if (!cell || !cell->_imageContainer) return std::nullopt;
  return CellTransitionData(UI::RectExtensions::GetWorldRect(*cell->_imageContainer),
                            cell->_image ? cell->_image->GetTexture() : nullptr, drawing, false);
}

std::optional<CellTransitionData> BaseMultipleSparvoSelectionViewController::TransitionDataFor(
    const std::shared_ptr<ByNumbers>& level) {
  return TransitionDataFor(level ? PositionOf(byNumbers, level->id) : 0);
}

void BaseMultipleSparvoSelectionViewController::StartByNumbers(const std::shared_ptr<ByNumbers>& level, UI::VelmoButton& button) {
  PlayDown();
  // TransitionDataFor is evaluated as an argument, so the level index is already recorded when
  // Start begins.
  Start(level, false, false, TransitionDataFor(level), std::make_shared<LoadableButton>(button), false, nullptr, nullptr,
        onGameViewControllerQuit, true);
}

void BaseMultipleSparvoSelectionViewController::ContinueByNumbers(const std::shared_ptr<Creation>& creation,
                                                                  UI::VelmoButton& button) {
  PlayDown();
  Continue(creation, false, TransitionDataFor(creation->ByNumbers()), std::make_shared<LoadableButton>(button), false, nullptr,
           nullptr, nullptr, true);
}

void BaseMultipleSparvoSelectionViewController::ShareByNumbers(const std::shared_ptr<Creation>& creation, UI::VelmoButton& button) {
  PlayDown();
  Share(creation, TransitionDataFor(creation->ByNumbers()), std::make_shared<LoadableButton>(button), false, nullptr, nullptr,
        nullptr);
}

void BaseMultipleSparvoSelectionViewController::RestartByNumbers(const std::shared_ptr<Creation>& creation) {
  PlayDown();
  // The popup's answer carries only a controller and a yes or no, so the creation must be
  // remembered here for OnAnswer.
  selectedCreation = creation;
  const ByNumbers::Colors& colors = creation->ByNumbers()->LevelColors();
  Present(std::make_shared<ConfirmationPopupViewController>(*this, Facade::mainConfig().restartConfirmationData, colors.Text,
                                                            colors.TopOblong, colors.BottomOblong),
          true);
}

void BaseMultipleSparvoSelectionViewController::OnAnswer(UI::UIViewController& answeringController, bool isValidated) {
  // The type is checked before dismissing and captured as a bool, so the callback does not depend
  // on the popup still existing.
  const bool fromConfirmation = dynamic_cast<ConfirmationPopupViewController*>(&answeringController) != nullptr;
  Dismiss(true, [this, fromConfirmation, isValidated] {
    if (!fromConfirmation) return;
    if (isValidated && selectedCreation)
      Restart(selectedCreation, TransitionDataFor(selectedCreation->ByNumbers()), nullptr, false, nullptr, nullptr, nullptr);
    // Cleared after a refusal as well as a restart, so an old choice cannot be restarted by a
    // later answer.
    selectedCreation = nullptr;
  });
}

}  // namespace Velmo::Sparvo
