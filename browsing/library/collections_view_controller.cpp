/*
 * Splits the collection banners between two tabs and shows the chosen ones in a list. ViewDidLoad
 * creates the list and the header and becomes the delegate of both; the first ViewWillAppear
 * selects a tab on the header, which calls back into ShowTab, and that filters bannerDatas and
 * passes the result to the list. The banners must therefore be set before the first appearance. A
 * creation change only raises a flag, which the next appearance turns into a reload.
 */
#include "browsing/library/collections_view_controller.h"

#include <algorithm>
#include <optional>

#include "browsing/library/category_grid_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/creation.h"
#include "engine/core/date_time.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/device/device_utility.h"
#include "foundation/util/color_extensions.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {

using UI::Extensions;

// The callback captures this, so it has to leave the bus before the controller goes, even if
// ViewWillUnload never ran.
SparvoCollectionsViewController::~SparvoCollectionsViewController() { UI::MessageBus::UnSubscribe(onCreationDidChange); }

bool SparvoCollectionsViewController::IsCompleted(const BannerData& banner) {
  if (!banner.SparvoCategory) return false;
  const int available = SparvoDB::GetNumberOfByNumbersAvailableInCategory(&*banner.SparvoCategory);
  // The test for more than zero matters because 0 completed of 0 available would otherwise count
  // as equal. With 12 available, 12 completed gives true and 11 gives false.
  return available > 0 && SparvoDB::GetNumberOfByNumbersCompletedInCategory(banner.SparvoCategory->id, false) == available;
}

// Looks up each banner's time once, sorts the pairs of time and index, then copies the banners in
// that order, so the comparison itself never asks the database.
std::vector<BannerData> SparvoCollectionsViewController::OrderByLastPlayed(const std::vector<BannerData>& banners) {
  std::vector<std::pair<std::optional<Engine::DateTime>, size_t>> keys;
  for (size_t i = 0; i < banners.size(); ++i) {
    std::optional<Engine::DateTime> played;
    if (banners[i].SparvoCategory)
      if (auto creation = SparvoDB::GetLastPlayedByNumbersCreationInCategory(banners[i].SparvoCategory->id))
        played = Creation::GetDateTimeFromProgressDateString(creation->progress_date);
    keys.emplace_back(played, i);
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    // A banner with a time goes before one without. Past this line both have a time or neither
    // has; neither compares as false, and the stable sort then keeps their order. Times of none, 2
    // and 5 come out as 5, 2, none.
    if (a.first.has_value() != b.first.has_value()) return a.first.has_value();
    return a.first && *a.first > *b.first;
  });
  std::vector<BannerData> ordered;
  for (const auto& key : keys) ordered.push_back(banners[key.second]);
  return ordered;
}

void SparvoCollectionsViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  MainView().SetBackgroundColor(Utility::ColorExtensions::ToColor(BackgroundColor));
  auto& list = UI::UIFactory::Create<SparvoCollectionsCollectionView>(nullptr);
  // The delegates are set here, before any tab is selected; without one the header would store the
  // selection and tell nobody, leaving the list empty.
  list.ActionDelegate = this;
  AddSubView(list);
  collectionView = &list;
  auto& header = UI::UIFactory::Create<SparvoCollectionsHeaderView>(nullptr);
  header.ActionDelegate = this;
  AddSubView(header);
  headerView = &header;
  UI::MessageBus::Subscribe(onCreationDidChange);
}

void SparvoCollectionsViewController::ViewWillAppear() {
  SparvoLauncherUIViewController::ViewWillAppear();
  // The reload shows the same banners again with fresh cells; which banners are listed changes
  // only through ShowTab.
  if (creationDidChange && collectionView) collectionView->Reload();
  creationDidChange = false;
  // Later appearances, such as the return from a grid, keep the tab that is selected.
  if (isInitialized) return;
  isInitialized = true;
  if (headerView) headerView->SelectTab(Categories::MyCollection, false);
}

void SparvoCollectionsViewController::ViewWillUnload() {
  UI::MessageBus::UnSubscribe(onCreationDidChange);
  SparvoLauncherUIViewController::ViewWillUnload();
}

void SparvoCollectionsViewController::SetLayout() {
  SparvoLauncherUIViewController::SetLayout();
  if (!headerView || !collectionView) return;
  UI::RectFrame& header = headerView->RectFrame();
  header.SetAnchorMin({0, 1});
  header.SetAnchorMax({1, 1});
  header.SetPivot({0.5f, 1});
  header.SetSizeDelta({0, header.SizeDelta().y});
  header.SetAnchoredPosition({0, 0});
  // The header is laid out first because its height decides the list's top edge: a header of 152
  // puts the list 162 below the top.
  headerView->SetLayout();
  UI::RectFrame& list = collectionView->RectFrame();
  list.SetAnchorMin({0, 0});
  list.SetAnchorMax({1, 1});
  list.SetPivot({0.5f, 0.5f});
  list.SetOffsetMin({0, 0});
  list.SetOffsetMax({0, -(header.Size().y + ListTopGap)});
  // The list answers size requests with the stored item size, so this has to come after its frame
  // is set and before its own layout.
  collectionView->ComputeItemSizes();
  if (UI::RectFrame* bar = collectionView->ScrollBarRt()) {
    Extensions::SetHeight(*bar, list.Size().y - Utility::DeviceUtility::SafeAreaInset().bottom);
    bar->SetAnchoredPosition({bar->AnchoredPosition().x, 0});
  }
  collectionView->SetLayout();
}

void SparvoCollectionsViewController::OnBackButtonClick() {
  AudioManagerExtensions::Play(AudioEventID::TickOn, 0, 1);
  Dismiss(true);
}

void SparvoCollectionsViewController::ShowTab(bool completed, bool animated, bool categoryHasChanged) {
  // Selecting the current tab again never filters anew: an animated call scrolls to the top, and
  // an unanimated one leaves the list as it is.
  if (!categoryHasChanged) {
    if (animated && collectionView) collectionView->ScrollCollectionToTop(true);
    return;
  }
  std::vector<BannerData> banners;
  // One comparison serves both tabs. A banner without a category is never completed, so it lands
  // in my collections.
  for (const BannerData& banner : bannerDatas)
    if (IsCompleted(banner) == completed) banners.push_back(banner);
  SetCollectionData(completed ? banners : OrderByLastPlayed(banners), animated);
}

void SparvoCollectionsViewController::OnClickMyCollection(bool animated, bool categoryHasChanged) {
  ShowTab(false, animated, categoryHasChanged);
}

void SparvoCollectionsViewController::OnClickCompleted(bool animated, bool categoryHasChanged) {
  ShowTab(true, animated, categoryHasChanged);
}

void SparvoCollectionsViewController::SetCollectionData(std::vector<BannerData> cellsData, bool animated) {
  if (!collectionView) return;
  if (animated) collectionView->AnimateSetData(std::move(cellsData), nullptr);
  else collectionView->SetData(std::move(cellsData), true);
}

void SparvoCollectionsViewController::OnCollectionCellClick(NewBannerCategoryViewCell* cell) {
  AudioManagerExtensions::Play(AudioEventID::BannerClick, 0, 1);
  if (!cell || !cell->BannerData().SparvoCategory) return;
  // Copied because the handler below runs much later and should not depend on the cell.
  const BannerData banner = cell->BannerData();
  Analytics::AnalyticsContext::SetCollectionId(banner.BannerID);
  Analytics::VelmoAnalyticsEvents::LogCollectionClick(banner.BannerID);
  auto grid = std::make_shared<CategoryGridViewController>(*banner.SparvoCategory);
  // A weak pointer keeps the grid's handler from holding this controller alive; if it is gone by
  // then, the handler does nothing.
  std::weak_ptr<UI::UIViewController> weak = weak_from_this();
  grid->AppendOnBackButtonClicked([weak, banner] {
    auto self = std::static_pointer_cast<SparvoCollectionsViewController>(weak.lock());
    if (self && self->headerView)
      self->headerView->SelectTab(IsCompleted(banner) ? Categories::Completed : Categories::MyCollection, false);
  });
  Present(grid, true);
}

}  // namespace Velmo::Sparvo
