/*
 * Runs one full-screen grid over three kinds of content, where Mode says which list an item number
 * indexes. A constructor fills the lists, ViewDidLoad builds the grid and its header, and
 * ViewWillAppear refreshes both if a creation message came in meanwhile. For a category,
 * DrawingIndexAt and StatusAt turn an item into an artwork position and its cached status, and
 * both the cell drawing and the tap handlers branch on that status. RevealAt writes to the same
 * cache, so cells drawn and taps made afterwards agree with the reveal.
 */
#include "browsing/library/category_grid_view_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "browsing/cells/sparvo_view_cell.h"
#include "browsing/creation_card/single_sparvo_selection_view_controller.h"
#include "browsing/launcher/launcher_messages.h"
#include "browsing/launcher/loading_indicator.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/creation.h"
#include "engine/core/log.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/social/deep_link.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui/messaging/message_bus.h"
#include "ui_components/popups/message_popup_controller.h"

namespace Velmo::Sparvo {
namespace {

using Analytics::AnalyticsDescriptionContext;
using Analytics::VelmoAnalyticsEvents;
using UI::Extensions;

constexpr const char* kMessagePopupParams = "ParamControllerMessagePopup";

void Haptic() { Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Down); }

}  // namespace

// The other constructors delegate here, so each of them gets the default back action and the
// message callback. The callback only raises a flag, and the costly reload waits for
// ViewWillAppear.
CategoryGridViewController::CategoryGridViewController(std::string titleValue) : title(std::move(titleValue)) {
  OnBackButtonClicked = [this] { Dismiss(true); };
  onCreationDidChange = [this](const CreationDidChangeMessage&) { creationDidChange = true; };
}

CategoryGridViewController::CategoryGridViewController(std::vector<std::shared_ptr<ByNumbers>> levels, std::string titleValue)
    : CategoryGridViewController(std::move(titleValue)) {
  // Without a category, levelDrawingIndexes stays empty: DrawingIndexAt returns the item itself
  // and StatusAt returns none, so these levels are never shown as locked.
  Mode = MODE::BYNUMBERS;
  byNumbers = std::move(levels);
}

CategoryGridViewController::CategoryGridViewController(const SparvoCategory& categoryValue)
    : CategoryGridViewController(categoryValue.GetLabel()) {
  category = categoryValue;
  drawings = SparvoDB::GetDrawingsByCategory(categoryValue.id);
  if (categoryValue.IsAppCategory()) {
    Mode = MODE::BYNUMBERS;
    // Flattens the artworks into one list of levels. The two vectors grow together, so entry i of
    // levelDrawingIndexes belongs to entry i of byNumbers: artworks with 2, 1 and 3 levels give 0,
    // 0, 1, 2, 2, 2.
    for (size_t d = 0; d < drawings.size(); ++d)
      for (const auto& level : drawings[d]->ByNumbers()) {
        byNumbers.push_back(level);
        levelDrawingIndexes.push_back(static_cast<int>(d));
      }
    enableComingSoon = true;
  }
  // Set for any category. One whose status list is empty still behaves as unscheduled, because
  // StatusAt then finds no entry for its items.
  isContentFromActiveBanner = true;
  bannerStatus = categoryValue.GetBannerStatusList();
}

CategoryGridViewController::CategoryGridViewController(std::vector<std::shared_ptr<Drawing>> drawingsValue, std::string titleValue)
    : CategoryGridViewController(std::move(titleValue)) {
  Mode = MODE::DRAWING;
  drawings = std::move(drawingsValue);
}

// The callback captures this, so it must not stay on the bus after the controller is gone, even
// when ViewWillUnload did not run.
CategoryGridViewController::~CategoryGridViewController() { UI::MessageBus::UnSubscribe(onCreationDidChange); }

// Nothing is reloaded here, so a grid already on screen keeps its cells until its next reload.
void CategoryGridViewController::SetFreeCreationDrawingIds(std::vector<std::string> ids) {
  Mode = MODE::FREE_CREATION;
  creationDrawingIds = std::move(ids);
}

void CategoryGridViewController::AppendOnBackButtonClicked(std::function<void()> action) {
  // The previous action moves into the new closure before the assignment replaces it. Repeated
  // calls therefore nest and run in the order they were appended, with the default dismissal
  // first.
  OnBackButtonClicked = [first = std::move(OnBackButtonClicked), action = std::move(action)] {
    if (first) first();
    if (action) action();
  };
}

int CategoryGridViewController::NumbersOfSparvoCells() const {
  switch (Mode) {
    case MODE::DRAWING:
      return static_cast<int>(drawings.size());
    case MODE::BYNUMBERS:
      return static_cast<int>(byNumbers.size());
    case MODE::FREE_CREATION:
      return static_cast<int>(creationDrawingIds.size());
  }
  throw std::logic_error("CategoryGridViewController: no content for mode " + std::to_string(static_cast<int>(Mode)));
}

bool CategoryGridViewController::IsComingSoonCell(const UI::IndexPath& indexPath) const {
  // The coming-soon line sits one past the content: with 12 levels it is item 12. The test does
  // not look at enableComingSoon; without it, NumberOfItemsInSection simply offers no such item.
  return indexPath.Item == NumbersOfSparvoCells();
}

int CategoryGridViewController::DrawingIndexAt(int item) const {
  // Only a category's levels need the mapping. With levelDrawingIndexes 0, 0, 1, item 2 gives
  // artwork 1 and item 3 gives -1. In the other cases the item is returned unchecked, so range
  // checks are left to the caller.
  if (Mode == MODE::BYNUMBERS && category)
    return item >= 0 && item < static_cast<int>(levelDrawingIndexes.size()) ? levelDrawingIndexes[static_cast<size_t>(item)] : -1;
  return item;
}

std::optional<CategoryGridViewController::Status> CategoryGridViewController::StatusAt(int item) const {
  if (!category) return std::nullopt;
  const int d = DrawingIndexAt(item);
  // A position the statuses do not cover (an artwork released since they were read) has no schedule.
  if (d < 0 || d >= static_cast<int>(bannerStatus.size())) return std::nullopt;
  return bannerStatus[static_cast<size_t>(d)];
}

Engine::Color CategoryGridViewController::GridColor() const {
  return category ? category->Color() : Facade::mainConfig().sparvoPinkColor;
}

std::string CategoryGridViewController::LockedMessageKey(const std::vector<Status>& statuses, int drawingIndex) {
  const InfoConfig& info = Facade::infoConfig();
  // The answer depends on the neighbour before the tapped artwork. With AVAILABLE, PENDING, NO,
  // NO, position 2 looks at PENDING and gets the "tomorrow" text, while position 3 looks at NO and
  // gets the "previous" text. A neighbour beyond the end of the list counts as locked.
  const int reference = std::max(0, drawingIndex - 1);
  const bool previousLocked =
      drawingIndex <= 0 || reference >= static_cast<int>(statuses.size()) || statuses[static_cast<size_t>(reference)] == Status::NO;
  return previousLocked ? info.unlockedPrevious() : info.unlockedTomorrow();
}

// ---- Life.

void CategoryGridViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  auto& grid = UI::UIFactory::Create<CategoryGridCollectionView>(nullptr);
  grid.dataSource = this;
  grid.eventDelegate = this;
  AddSubView(grid);
  collectionView = &grid;

  // Made under the main view: its canvas is a nested one from the start.
  auto& header = UI::UIFactory::Create<CategoryGridView>(&MainView().RectFrame());
  AddSubView(header);
  categoryGridHeaderView = &header;
  if (MainViewCanvas()) header.SetSortingOrder(MainViewCanvas()->SortingOrder() + 2);
  // The member is read at each click, not copied, so an action replaced or appended after loading
  // still takes effect.
  header.OnBack += [this] {
    if (OnBackButtonClicked) OnBackButtonClicked();
  };
  header.OnAppLogoClicked += [this] { OnAppLogoClicked(); };

  SetCategoryGridHeader();
  // Must come before the scroll below: itemSize is zero until SetLayout has computed it.
  SetLayout();

  if (isContentFromActiveBanner) {
    const auto pending = std::find(bannerStatus.begin(), bannerStatus.end(), Status::PENDING);
    // Brings the first artwork waiting to be unlocked into view. In a grid of levels the target is
    // that artwork's first level: with indexes 0, 0, 1, 1 and artwork 1 pending, it is item 2. An
    // artwork without levels gives -1 and no scroll.
    if (pending != bannerStatus.end()) {
      const int d = static_cast<int>(pending - bannerStatus.begin());
      int item = d;
      if (Mode == MODE::BYNUMBERS) {
        const auto level = std::find(levelDrawingIndexes.begin(), levelDrawingIndexes.end(), d);
        item = level == levelDrawingIndexes.end() ? -1 : static_cast<int>(level - levelDrawingIndexes.begin());
      }
      if (item >= 0 && item < NumbersOfSparvoCells())
        grid.AnimateTo(UI::IndexPath(0, item), UI::UICollectionView::TargetPosition::Front, 0.5f);
    }
  }

  // A grid without a category reports the id "unknown". The context registered here is taken off
  // again in ViewWillUnload.
  context = std::make_shared<AnalyticsDescriptionContext::CategoryContext>(kAnalyticsContextId, category ? category->id : "unknown");
  if (!AnalyticsDescriptionContext::IsRegistered(context)) AnalyticsDescriptionContext::Register(context);
}

void CategoryGridViewController::ViewWillAppear() {
  SparvoLauncherUIViewController::ViewWillAppear();
  // The view can appear many times; the flag keeps the callback from being subscribed again each
  // time.
  if (!isInitialized) {
    UI::MessageBus::Subscribe(onCreationDidChange);
    isInitialized = true;
  }
  // Without a change the cells and the scroll position are left alone.
  if (!creationDidChange) return;
  // The statuses are read again before the reload, because CellForItemAt chooses between a number
  // and a picture from them.
  if (isContentFromActiveBanner && category) bannerStatus = category->GetBannerStatusList();
  SetCategoryGridHeader();
  if (collectionView) collectionView->Reload();
  creationDidChange = false;
}

void CategoryGridViewController::ViewDidAppear() {
  SparvoLauncherUIViewController::ViewDidAppear();
  RefreshFocusParticles();
}

void CategoryGridViewController::ViewWillUnload() {
  SparvoLauncherUIViewController::ViewWillUnload();
  UI::MessageBus::UnSubscribe(onCreationDidChange);
  AnalyticsDescriptionContext::UnregisterUntil<AnalyticsDescriptionContext::CategoryContext>();
}

void CategoryGridViewController::RefreshFocusParticles() {
  if (!collectionView) return;
  // Stops before the coming-soon line, and the cast skips whatever is not a SparvoViewCell.
  for (int i = 0; i < NumbersOfSparvoCells(); ++i)
    if (auto* cell = dynamic_cast<SparvoViewCell*>(collectionView->VisibleCellAt({0, i}))) cell->RefreshFocusParticles();
}

void CategoryGridViewController::SetCategoryGridHeader() {
  if (!categoryGridHeaderView) return;
  if (!category) return categoryGridHeaderView->SetHeaderData(title, GridColor());
  // The total comes from the database, while the completed count adds up the first value of each
  // listed artwork's Progress: artworks giving 2, 0 and 1 count as 3.
  const int total = SparvoDB::GetNumberOfByNumbersAvailableInCategory(&*category);
  int completed = 0;
  for (const auto& drawing : drawings) completed += drawing->Progress().first;
  categoryGridHeaderView->SetHeaderData(*category, completed, total);
}

void CategoryGridViewController::SetLayout() {
  SparvoLauncherUIViewController::SetLayout();
  // Until ViewDidLoad has made both views, only the base layout runs.
  if (!collectionView || !categoryGridHeaderView) return;
  const MainConfig& config = Facade::mainConfig();
  MainView().SetBackgroundColor(config.sparvoBackgroundColor);
  MainView().SetBackgroundActive(true);
  UI::RectFrame& header = categoryGridHeaderView->RectFrame();
  // Anchors on both top corners with a zero width delta make the header as wide as its parent, and
  // the top pivot holds its upper edge in place. It is laid out before the grid because the grid's
  // top margin is derived from its height.
  header.SetAnchorMin({0, 1});
  header.SetAnchorMax({1, 1});
  header.SetPivot({0.5f, 1});
  header.SetSizeDelta({0, header.SizeDelta().y});
  header.SetAnchoredPosition({0, 0});
  categoryGridHeaderView->SetLayout();
  UI::RectFrame& grid = collectionView->RectFrame();
  // Anchors and pivot at the bottom fix the lower edge above the configured margin, so the
  // expansion below moves only the top edge.
  grid.SetAnchorMin({0, 0});
  grid.SetAnchorMax({1, 0});
  grid.SetPivot({0.5f, 0});
  grid.SetSizeDelta({0, grid.Size().y});
  grid.SetAnchoredPosition({0, config.GetMargins(typeid(CategoryGridViewController)).second});
  // Under the white band; the separator fades over the grid's first line.
  Extensions::ExpandToTopMargin(grid, header.Size().y - config.CategoryGridHeaderSeparatorHeight);
  // Square cells, three a line on a tablet and two on a phone, with a narrow gap around each.
  const float perLine = Utility::DeviceUtility::IsTablet() ? 3.0f : 2.0f;
  // A line of n cells has n + 1 gaps, counting both edges. On a phone 390 wide this is (390 - 24)
  // / 2 = 183; on a tablet 768 wide, (768 - 32) / 3 is floored to 245. Rounding down matters, as a
  // line wider than the grid would no longer fit the intended number of cells.
  const float side = std::floor((grid.Size().x - CellGap * (perLine + 1)) / perLine);
  itemSize = {side, side};
  auto& layout = *collectionView->CollectionViewLayout();
  layout.padding.left = layout.padding.right = layout.padding.top = layout.padding.bottom = static_cast<int>(CellGap);
  layout.lineSpacing = layout.interitemSpacing = CellGap;
  // Comes last, so that the collection lays itself out with the new item size, padding and
  // spacing.
  collectionView->SetLayout();
}

// ---- Data source.

int32_t CategoryGridViewController::NumberOfSections(UI::UICollectionView&) { return 1; }

int32_t CategoryGridViewController::NumberOfItemsInSection(UI::UICollectionView&, int32_t) {
  return NumbersOfSparvoCells() + (enableComingSoon ? 1 : 0);
}

Engine::Vector2 CategoryGridViewController::ItemSizeFor(UI::UICollectionView&, const UI::IndexPath& indexPath) {
  // Takes the whole line between the two side paddings: 374 for a main view 390 wide.
  if (IsComingSoonCell(indexPath))
    return {MainView().RectFrame().Size().x - 2 * CellGap, BottomGridComingSoonViewCell::Height};
  return itemSize;
}

UI::UICollectionViewCell& CategoryGridViewController::CellForItemAt(UI::UICollectionView& view, const UI::IndexPath& indexPath) {
  AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
  const int i = indexPath.Item;
  if (IsComingSoonCell(indexPath)) {
    auto& cell = view.DequeueCell<BottomGridComingSoonViewCell>(indexPath);
    cell.SetColor(GridColor());
    return cell;
  }
  auto& cell = view.DequeueCell<SparvoViewCell>(indexPath);
  const auto item = static_cast<size_t>(i);
  const std::optional<Status> status = StatusAt(i);
  const Engine::Color color = GridColor();
  // An empty optional equals neither value, so items without a schedule fall through to the
  // ordinary display below, as do AVAILABLE and MISSED ones.
  if (status == Status::PENDING || status == Status::NO) {
    const bool pending = status == Status::PENDING;
    // Locked levels of a sister application show the padlock; locked artworks do not.
    const bool padlock = !pending && Mode == MODE::BYNUMBERS;
    // The number shown is the item's own position counted from 1, whereas the picture comes from
    // its artwork. In a grid of levels, items 3 and 4 of one artwork show 4 and 5 over the same
    // drawing.
    cell.SetIndex(i + 1, color, drawings[static_cast<size_t>(DrawingIndexAt(i))], pending, pending, padlock);
    return cell;
  }
  switch (Mode) {
    case MODE::FREE_CREATION:
      cell.DisplayCreation(creationDrawingIds[item]);
      break;
    case MODE::BYNUMBERS:
      cell.DisplayByNumbers(byNumbers[item]);
      break;
    case MODE::DRAWING:
      cell.DisplaySparvo(drawings[item], color, false);
      break;
  }
  return cell;
}

// ---- Taps.

void CategoryGridViewController::DidSelectItemAt(UI::UICollectionView& view, const UI::IndexPath& indexPath) {
  Haptic();
  // Ignoring the item being revealed keeps a second tap from opening it in mid-animation. An empty
  // currentlyAnimatedIndexPath matches no item.
  if (IsComingSoonCell(indexPath) || currentlyAnimatedIndexPath == indexPath) return;
  AudioManagerExtensions::Play(AudioEventID::ClickSparvo, 0, 1);
  // The handlers take their transition data from the cell on screen, so without one the tap ends
  // here.
  auto* cell = dynamic_cast<SparvoViewCell*>(view.VisibleCellAt(indexPath));
  if (!cell) return;
  switch (Mode) {
    case MODE::FREE_CREATION:
      return ReactClickCustomCreationCell(indexPath, *cell);
    case MODE::BYNUMBERS:
      return ReactClickByNumbersCell(indexPath, *cell);
    case MODE::DRAWING:
      return ReactClickDrawingCell(indexPath, *cell);
  }
}

void CategoryGridViewController::OpenSelection(const std::shared_ptr<Drawing>& drawing, SparvoViewCell& cell) {
  OpenSelectByNumbers(drawing, cell.TransitionData(), true, {});
}

void CategoryGridViewController::StartLevel(const std::shared_ptr<ByNumbers>& level, SparvoViewCell& cell) {
  // StartDrawing passes on the artwork's first level unchecked; when there is none, the tap does
  // nothing.
  if (!level) return;
  Start(level, false, false, cell.TransitionData(), SceneLoadingIndicator::Of(cell), false, {}, {}, {}, true);
}

void CategoryGridViewController::StartDrawing(const std::shared_ptr<Drawing>& drawing, SparvoViewCell& cell) {
  StartLevel(drawing->GetFirstByNumbers(), cell);
}

void CategoryGridViewController::ReactClickDrawingCell(const UI::IndexPath& indexPath, SparvoViewCell& cell) {
  const int i = indexPath.Item;
  const std::shared_ptr<Drawing>& drawing = drawings[static_cast<size_t>(i)];
  const std::optional<Status> status = isContentFromActiveBanner ? StatusAt(i) : std::nullopt;
  // Without a schedule, only the FREE status combined with an existing creation leads to the
  // selection; anything else starts the first level.
  if (!status) {
    if (drawing->currentStatus() == DrawingStatus::FREE && drawing->hasCreation()) return OpenSelection(drawing, cell);
    return StartDrawing(drawing, cell);
  }
  switch (*status) {
    case Status::AVAILABLE: {
      const DrawingStatus current = drawing->currentStatus();
      // A scheduled artwork also reaches the selection as FREE_WITHOUT_AD, which the unscheduled
      // branch above does not accept.
      const bool free = current == DrawingStatus::FREE || current == DrawingStatus::FREE_WITHOUT_AD;
      if (free && drawing->hasCreation()) return OpenSelection(drawing, cell);
      return StartDrawing(drawing, cell);
    }
    case Status::PENDING:
      Engine::Debug::Log("Play effect and then unlock sparvo " + drawing->id);
      // This tap only unlocks. RevealAt turns the status into AVAILABLE, so the next tap after the
      // animation opens the artwork.
      return RevealAt(indexPath);
    case Status::NO:
      VelmoAnalyticsEvents::LogClickSparvoLocked(drawing->id, VelmoAnalyticsEvents::LockReason::NotAvailable);
      // In this mode item and artwork positions are the same, so the item can be passed as it is.
      return ShowLockedMessage(i);
    case Status::MISSED:
      Engine::Debug::Log("Sparvo missed by user " + drawing->id);
      // Unlike AVAILABLE, a missed artwork is not asked for its current status; an existing
      // creation is enough.
      if (drawing->hasCreation()) return OpenSelection(drawing, cell);
      return StartDrawing(drawing, cell);
  }
}

void CategoryGridViewController::ReactClickByNumbersCell(const UI::IndexPath& indexPath, SparvoViewCell& cell) {
  const int i = indexPath.Item;
  const std::shared_ptr<ByNumbers>& level = byNumbers[static_cast<size_t>(i)];
  const std::optional<Status> status = StatusAt(i);
  if (status == Status::PENDING) return RevealAt(indexPath);
  // The artwork's position is handed over rather than the item, because the locked message looks
  // up the previous artwork in bannerStatus, not the previous level.
  if (status == Status::NO) return ReactCategoryLockedSparvo(drawings[static_cast<size_t>(DrawingIndexAt(i))], DrawingIndexAt(i));
  if (status) {  // AVAILABLE or MISSED
    // A scheduled level with a creation resumes directly, without the selection card that the
    // unscheduled branch below presents.
    if (auto creation = Creation::Get(level))
      return Continue(creation, false, cell.TransitionData(), SceneLoadingIndicator::Of(cell), false, {}, {}, {}, true);
    return StartLevel(level, cell);
  }
  std::shared_ptr<Creation> creation;
  // TryGet runs only for a FREE artwork and fills `creation`; if either test fails, the level
  // starts normally.
  if (level->Drawing()->currentStatus() == DrawingStatus::FREE && Creation::TryGet(level, creation))
    return Present(std::make_shared<SingleSparvoSelectionViewController>(creation, cell.TransitionData()), true);
  StartLevel(level, cell);
}

void CategoryGridViewController::ReactClickCustomCreationCell(const UI::IndexPath& indexPath, SparvoViewCell& cell) {
  const std::string& id = creationDrawingIds[static_cast<size_t>(indexPath.Item)];
  if (auto creation = SparvoDB::GetDrawingFreeCreation(id))
    return Present(std::make_shared<SingleSparvoSelectionViewController>(creation, cell.TransitionData()), true);
  // An artwork that has no free creation yet gets one at the tap and goes straight to Continue,
  // skipping the selection card.
  auto creation = Creation::Create(std::nullopt, Drawing::Get(id));
  Continue(creation, false, cell.TransitionData(), SceneLoadingIndicator::Of(cell), false, {}, {}, {}, true);
}

void CategoryGridViewController::ReactCategoryLockedSparvo(const std::shared_ptr<Drawing>& drawing, int drawingIndex) {
  VelmoAnalyticsEvents::LogClickSparvoLocked(drawing->id, VelmoAnalyticsEvents::LockReason::NotAvailable);
  if (category && category->IsAppCategory()) {
    auto popup = std::make_shared<DuzorozuPopupViewController>(
        DuzorozuPopupViewController::PresentationData(SisterAppMainColor, SisterAppTopColor, SisterAppBottomColor));
    // Set before presenting, since the card's answer comes back through this delegate to OnSuccess
    // or OnDecline.
    popup->LogicDeleguate = this;
    return Present(popup, true);
  }
  ShowLockedMessage(drawingIndex);
}

void CategoryGridViewController::ShowLockedMessage(int drawingIndex) {
  const std::string text = Loc::LocalisationPackageExtensions::Localized(LockedMessageKey(bannerStatus, drawingIndex));
  Present(std::make_shared<Components::MessagePopupController>(kMessagePopupParams, std::nullopt, text, std::nullopt,
                                                               GridColor(), Engine::Color::White(), nullptr),
          true);
}

// The order matters: unlock the artwork, correct the cached status, mark the item as animating,
// start the animation, then tell the others. Each step relies on the state left by the ones before
// it.
void CategoryGridViewController::RevealAt(const UI::IndexPath& indexPath) {
  const int d = DrawingIndexAt(indexPath.Item);
  if (d < 0 || d >= static_cast<int>(drawings.size())) return;
  // A copy of the pointer, so the artwork stays alive through the calls below whatever happens to
  // `drawings`.
  const std::shared_ptr<Drawing> drawing = drawings[static_cast<size_t>(d)];
  auto* cell = collectionView ? dynamic_cast<SparvoViewCell*>(collectionView->VisibleCellAt(indexPath)) : nullptr;
  drawing->Unlock();
  // The cache is otherwise read again only after a creation message. Without this line, reloaded
  // levels would still look locked and the next tap would reveal again.
  if (d < static_cast<int>(bannerStatus.size())) bannerStatus[static_cast<size_t>(d)] = Status::AVAILABLE;
  // Must precede the animation: `done` may run at once, as it does without a cell, and a path set
  // after it would never be cleared and would block that item's taps.
  currentlyAnimatedIndexPath = indexPath;
  // The animation may outlast the controller, hence the weak pointer. The path is compared because
  // a reveal of another item may have replaced it, and the older one's end must not clear the
  // newer mark.
  const auto done = [weak = std::weak_ptr<UI::UIViewController>(weak_from_this()), indexPath] {
    if (auto self = std::static_pointer_cast<CategoryGridViewController>(weak.lock()))
      if (self->currentlyAnimatedIndexPath == indexPath) self->currentlyAnimatedIndexPath.reset();
  };
  if (cell)
    cell->RevealSparvo(drawing, Facade::mainConfig().categoryGridRevealDuration,
                       Utility::ColorExtensions::WithAlpha(GridColor(), 0), done);
  else
    done();
  ReloadOtherLevelsOf(d, indexPath.Item);
  UI::MessageBus::Send(SparvoUnveilMessage(drawing->category, drawing->id));
}

// The artwork's other levels show their pictures at once.
void CategoryGridViewController::ReloadOtherLevelsOf(int drawingIndex, int item) {
  // With indexes 0, 0, 1, 1, 1, revealing item 3 reloads items 2 and 4 if they are shown. The
  // tapped item is left out so that its animation is not cut, and items off screen read the new
  // status when CellForItemAt next builds them.
  if (Mode != MODE::BYNUMBERS || !collectionView) return;
  for (int i = 0; i < static_cast<int>(levelDrawingIndexes.size()); ++i)
    if (i != item && levelDrawingIndexes[static_cast<size_t>(i)] == drawingIndex && collectionView->IsShown({0, i}))
      collectionView->ReloadAt({0, i});
}

// ---- The sister application.

void CategoryGridViewController::OpenSisterApp(const char* context) {
  DeepLink::OpenUrl(DeepLink::AppID::brindlo, "open_any_action", context);
}

void CategoryGridViewController::OnAppLogoClicked() {
  // Guards against a logo click in a grid that is not an app category's.
  if (category && category->IsAppCategory()) OpenSisterApp("brindlo_collection");
}

void CategoryGridViewController::OnSuccess() {
  // The flag records the answer: true when the user accepts, false in OnDecline.
  VelmoAnalyticsEvents::LogPopupBrindloBridgeDisplayed(true);
  OpenSisterApp("brindlo_collection");
  Dismiss(true);
}

void CategoryGridViewController::OnDecline() {
  VelmoAnalyticsEvents::LogPopupBrindloBridgeDisplayed(false);
  Dismiss(true);
}

}  // namespace Velmo::Sparvo
