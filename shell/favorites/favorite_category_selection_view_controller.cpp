/*
 * Runs the screen where the player picks favourite categories, and stores the result. ViewDidLoad
 * turns the category asset into cells and sets up the header, grid and footer. A click on a cell
 * comes back through OnTagSelected, which passes the new number of picks to the footer; a valid
 * submit from the footer reaches OnButtonSubmit, which saves the picks and dismisses the screen.
 * The grid holds the selection, and the footer only knows the count it was last given.
 */
#include "shell/favorites/favorite_category_selection_view_controller.h"

#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "engine/core/log.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/util/color_extensions.h"
#include "services/analytics/velmo_analytics_events.h"
#include "shell/onboarding/onboarding_view_controller.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;
using State = FavoriteCategorySelectorState;
using Analytics::VelmoAnalyticsEvents;

}  // namespace

// Makes one cell for each category, in the same order. GetDefaultVisualByNumberId throws for a
// drawing that is not in the content database, so one bad entry stops the whole list.
std::vector<std::shared_ptr<FavoriteCategorySelectorCellData>> FavoriteCategorySelectionViewController::ComputeCellsData(
    const std::vector<FavoriteCategoryDataAsset::CategoryData>& categoriesData) {
  std::vector<std::shared_ptr<FavoriteCategorySelectorCellData>> cells;
  // The controller owns the cells and the cells own their callbacks, so a shared pointer here
  // would form a cycle and keep the controller alive. The controller must already be held by a
  // shared_ptr, otherwise this pointer is empty and clicks do nothing.
  std::weak_ptr<UIViewController> weak = weak_from_this();
  for (const FavoriteCategoryDataAsset::CategoryData& category : categoriesData) {
    auto cell = std::make_shared<FavoriteCategorySelectorCellData>();
    cell->CategoryId = category.CategoryId;
    cell->VisualDrawingId = category.VisualDrawingId;
    cell->VisualByNumberId = category.GetDefaultVisualByNumberId();
    cell->LinkedPostOnboardingDrawingId1 = category.LinkedPostOnboardingDrawingId1;
    cell->LinkedPostOnboardingDrawingId2 = category.LinkedPostOnboardingDrawingId2;
    // Taken before the push, so it is the cell's own position: 0 for the first. OnTagSelected uses
    // it to index cellsData.
    cell->CellIndex = static_cast<int>(cells.size());
    cell->State = State::Default;
    cell->OnClick = [weak](const FavoriteCategorySelectorClickParams& params) {
      if (auto self = std::static_pointer_cast<FavoriteCategorySelectionViewController>(weak.lock()))
        self->OnTagSelected(params);
    };
    cells.push_back(std::move(cell));
  }
  return cells;
}

void FavoriteCategorySelectionViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  MainView().SetBackgroundColor(Utility::ColorExtensions::ToColor(BackgroundColor));
  headerView = &UI::UIFactory::Create<FavoriteCategorySelectionHeaderView>(nullptr);
  footerView = &UI::UIFactory::Create<FavoriteCategorySelectionFooterView>(nullptr);
  collectionView = &UI::UIFactory::Create<FavoriteCategorySelectorCollectionView>(nullptr);
  // Without the asset the cells stay empty, and the screen still loads with an empty grid.
  if (collectionView->CategoryData) cellsData = ComputeCellsData(collectionView->CategoryData->CategoriesData);
  collectionView->SetData(cellsData);
  footerView->ActionDelegate = this;
  AddSubView(*collectionView);
  AddSubView(*headerView);
  AddSubView(*footerView);
  // Forced, because the footer's count is already 0 and an unforced update would set the label but
  // no style.
  footerView->UpdateButton(0, false, true);
}

void FavoriteCategorySelectionViewController::ViewDidAppear() {
  UIViewController::ViewDidAppear();
  if (!InstantPresentOnboarding) return Engine::Debug::Log("[FavoriteCategorySelectionViewController] waits for picks");
  // Cleared before presenting, so that when this screen appears again after the onboarding it
  // waits for picks instead of opening the onboarding once more.
  InstantPresentOnboarding = false;
  Present(std::make_shared<OnboardingViewController>(), true);
}

// Works from the edges inwards. Header and footer get their width first, compute their own heights
// from it, and are then placed inside the safe area; the grid takes what is left. With a top inset
// of 50 and a header 200 high, the grid starts 250 below the top.
void FavoriteCategorySelectionViewController::SetLayout() {
  UIViewController::SetLayout();
  if (!headerView || !footerView || !collectionView) return;
  const Utility::DeviceUtility::Inset inset = Utility::DeviceUtility::SafeAreaInset();
  const float width = Extensions::Width(MainView().RectFrame());
  for (UI::UIView* view : {static_cast<UI::UIView*>(headerView.Get()), static_cast<UI::UIView*>(footerView.Get())})
    Extensions::SetWidth(view->RectFrame(), width);
  headerView->SetLayout();
  headerView->DisplayVareOver(*this);
  footerView->SetLayout();
  Extensions::MoveToTopMargin(headerView->RectFrame(), inset.top);
  Extensions::MoveToBottomMargin(footerView->RectFrame(), inset.bottom);
  UI::RectFrame& grid = collectionView->RectFrame();
  Extensions::SetWidth(grid, width);
  Extensions::MoveUnder(grid, headerView->RectFrame(), 0);
  // Needs the grid's top edge and the footer's final place, so it comes after both; the grid lays
  // out its cells only once its size is settled.
  Extensions::ExpandAbove(grid, footerView->RectFrame(), 0);
  collectionView->SetLayout();
}

void FavoriteCategorySelectionViewController::UIViewController_OnOrientationDidChange() {
  UIViewController::UIViewController_OnOrientationDidChange();
  // The width and the safe area can both differ after a turn, so everything is measured again.
  SetLayout();
}

void FavoriteCategorySelectionViewController::OnTagSelected(const FavoriteCategorySelectorClickParams& params) {
  // The count is read from the grid's selection and not worked out from the click. The update is
  // animated but not forced, so the style changes only when the count enters or leaves the valid
  // range.
  if (footerView && collectionView)
    footerView->UpdateButton(static_cast<int>(collectionView->SelectedCells().Count()), true, false);
  if (params.NewState == State::Default) {
    Audio::AudioManager::Play("TickOff");
  } else if (params.NewState == State::Selected) {
    Audio::AudioManager::Play("TickOn");
    // An index outside the list skips the analytics event; the sound and the button update have
    // already happened.
    if (params.CellIndex >= 0 && params.CellIndex < static_cast<int>(cellsData.size()))
      VelmoAnalyticsEvents::LogOnboardingCategoryClick(cellsData[static_cast<size_t>(params.CellIndex)]->CategoryId);
  }
}

void FavoriteCategorySelectionViewController::OnButtonSubmit() {
  if (!collectionView) return;
  const auto picks = collectionView->SelectedCells().InOrder();
  // The footer submits on its stored count, while the picks are read afresh here, so the list is
  // checked before picks[0] is used.
  if (picks.empty()) {
    Engine::Debug::LogWarning("[FavoriteCategorySelectionViewController] a submit without picks is ignored");
    return;
  }
  const auto& first = *picks[0];
  // Always two drawings. A single pick A gives A's first and second drawing; picks A, B and C give
  // the first drawings of A and B, and C adds none here though it is still saved as a favourite
  // below.
  SparvoDB::SetFirstDrawings(picks.size() == 1
                                 ? std::vector<std::string>{first.LinkedPostOnboardingDrawingId1,
                                                            first.LinkedPostOnboardingDrawingId2}
                                 : std::vector<std::string>{first.LinkedPostOnboardingDrawingId1,
                                                            picks[1]->LinkedPostOnboardingDrawingId1});
  std::vector<std::string> favourites;
  for (const auto& pick : picks) favourites.push_back(pick->CategoryId);
  UserLocalProgression::SetFavoriteCategories(favourites);
  UserLocalProgression::SetIsFavoriteCategorySelected(true);
  std::string joined;
  // The comma goes before each id except the first, so "a" and "b" become "a,b".
  for (const std::string& id : favourites) joined += (joined.empty() ? "" : ",") + id;
  VelmoAnalyticsEvents::LogOnboardingCategoryChoose(joined, static_cast<int32_t>(favourites.size()));
  VelmoAnalyticsEvents::LogOnboardingCompleted();
  // Comes last, so the first drawings, the favourites and the selected flag are set before the
  // screen starts to leave.
  Dismiss(true);
}

}  // namespace Velmo::Sparvo
