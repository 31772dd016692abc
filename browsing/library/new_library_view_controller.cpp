/*
 * Runs the library screen: a scrolling grid of artworks under a header, a banner carousel, a row
 * of category tags and a progress counter. ViewDidLoad creates the views and turns the library
 * models into one data set per tag; selecting a tag feeds its data set to the grid and its counter
 * source to the counter. SetLayout stacks the views from the top down and gives the sticky ones
 * the positions at which they stop. Messages about changed creations only set a flag, which
 * ViewWillAppear acts on. The controller is also the carousel's data source and the receiver of
 * taps on artworks and banners.
 */
#include "browsing/library/new_library_view_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "browsing/cells/sparvo_view_cell.h"
#include "browsing/launcher/loading_indicator.h"
#include "browsing/library/category_grid_view_controller.h"
#include "browsing/library/collections_view_controller.h"
#include "browsing/library/library_banner_view.h"
#include "browsing/library/library_collection_scrolling_follower.h"
#include "browsing/library/library_header_view.h"
#include "browsing/library/library_metrics.h"
#include "browsing/library/library_sparvo_counter_view.h"
#include "browsing/library/library_sprites.h"
#include "browsing/library/popups/update_checker_popup_view_controller.h"
#include "data/progression/user_progression.h"
#include "engine/platform/launch_link.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/analytics_description_context.h"
#include "services/analytics/velmo_analytics_events.h"
#include "shell/settings/settings_view_controller.h"
#include "shell/startup/main.h"
#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/prefs/player_props.h"
#include "services/social/deep_link.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui/messaging/message_bus.h"
#include "ui/tabbar/tab_bar_view_controller.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"
#include "engine/core/type_name.h"

namespace Velmo::Sparvo {
namespace {

using Analytics::AnalyticsContext;
using Analytics::AnalyticsDescriptionContext;
using Analytics::VelmoAnalyticsEvents;
using Components::HorizontalTagSelectorState;
using UI::Extensions;

// The sister app's promotional page, opened in the browser.
constexpr const char* kTovaquinWebLink = "http://127.0.0.1:8765/tovaquin";

// Full parent width and a fixed height. With the pivot on the top edge, a negative anchored y is
// the distance down from the parent's top, which is how SetLayout places things.
void HangFromTop(UI::RectFrame& rect, float height) {
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, height});
}

float AnchoredY(const UI::RectFrame& rect) { return rect.AnchoredPosition().y; }
void SetAnchoredY(UI::RectFrame& rect, float y) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, y}); }

}  // namespace

// The two message handlers are members created once, so that the same objects can be subscribed
// when the view loads and unsubscribed later. The creation handler does no work itself: a change
// may come while another screen is in front, and the refresh waits for ViewWillAppear.
NewLibraryViewController::NewLibraryViewController() {
  Components::ComponentSprites::Register();
  tabBarItemSelectedSprite = LibrarySprites::Load("library_icon_on@3x");
  tabBarItemUnselectedSprite = LibrarySprites::Load("library_icon_off@3x");
  onCreationDidChange = [this](const CreationDidChangeMessage&) { creationDidChange = true; };
  onBackButton = [this](const AndroidBackButtonPressedMessage& message) { OnAndroidBackButtonPressed(message); };
}

// The handlers capture a bare this, so they must leave the bus before the controller's memory
// goes.
NewLibraryViewController::~NewLibraryViewController() {
  UI::MessageBus::UnSubscribe(onCreationDidChange);
  UI::MessageBus::UnSubscribe(onBackButton);
}

// The order carries dependencies: the grid comes first because the followers need its scroll rect,
// the banner view before the library data that takes a reference to it, and the first tag is
// selected once grid, tag row and counter exist to receive it.
void NewLibraryViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  // Until the tutorial has been played, its first by-numbers is loaded ahead. Either lookup may
  // come back empty, and then nothing is preloaded.
  if (!UserProgression::IsTutorialPlayed())
    if (auto tutorial = Drawing::Get(Facade::mainConfig().TutoDrawingID))
      if (auto first = tutorial->GetFirstByNumbers()) PreLoad(first, {});
  // Kept so that ViewWillAppear can notice that the tab bar was switched on or off in the
  // meantime.
  isTabBarPreviouslyEnabled = PlayerProps::IsTabBarViewEnable();
  MainView().SetBackgroundColor(Facade::mainConfig().sparvoBackgroundColor);

  Engine::Transform* parent = &MainView().RectFrame();
  auto& grid = UI::UIFactory::Create<NewLibraryCollectionView>(parent);
  Components::TemplateBuilding::Fill(grid.RectFrame());
  grid.ActionDelegate = this;
  libraryCollectionView = &grid;
  UI::VelmoScrollRect* scroll = grid.ScrollRect();

  auto& banner = UI::UIFactory::Create<LibraryBannerView>(parent);
  banner.SetBannerCollectionDataSource(this);
  banner.SetBannerCollectionEventDelegate(this);
  banner.ScrollingFollower()->SetScrollingTarget(scroll);
  bannerView = &banner;

  libraryData = std::make_unique<LibraryData>(Engine::Ref<Engine::Component>(&banner));
  libraryData->LoadModels();
  tagContentDatas = ComputeTagSelectorData();

  auto& tags = UI::UIFactory::Create<HorizontalTagProgressionSelectorCollectionView>(parent);
  HangFromTop(tags.RectFrame(), TagSelectorHeight);
  tags.SetData(ComputeHorizontalTagSelectorCellData());
  auto& tagFollower = tags.GetGameObject().AddComponent<LibraryCollectionScrollingFollower>();
  // Makes the row stick instead of scrolling away; where it stops is not known until SetLayout has
  // measured the header.
  tagFollower.IsStopFollowAtPositionEnabled = true;
  tagFollower.SetScrollingTarget(scroll);
  tagSelectorCollectionView = &tags;
  tagSelectorScrollingFollower = &tagFollower;

  auto& counter = UI::UIFactory::Create<LibrarySparvoCounterView>(parent);
  counter.ScrollingFollower()->IsStopFollowAtPositionEnabled = true;
  counter.ScrollingFollower()->SetScrollingTarget(scroll);
  sparvoCounterView = &counter;

  auto& header = UI::UIFactory::Create<LibraryHeaderView>(parent);
  header.OnSettingsClick += [this] { OnSettingsSelected(); };
  headerView = &header;

  // Drawn in this order: the header over everything that scrolls.
  for (UI::RectFrame* rect : {&grid.RectFrame(), &banner.RectFrame(), &tags.RectFrame(), &counter.RectFrame(), &header.RectFrame()})
    rect->SetAsLastSibling();

  SelectTag(selectedTagIndex);
  RegisterNotifications();
}

void NewLibraryViewController::RegisterNotifications() {
  UI::MessageBus::Subscribe(onCreationDidChange);
  UI::MessageBus::Subscribe(onBackButton);
  // For the life of the screen: the handler holds the library weakly, so it outlives it harmlessly
  // (the screen may go while the engine's services are being taken down).
  if (!deepLinkSubscribed) {
    // Guards against a second subscription when the view is loaded again, which would handle each
    // link twice.
    deepLinkSubscribed = true;
    std::weak_ptr<UI::UIViewController> weak = weak_from_this();
    Engine::LaunchLink::DeepLinkActivated().Subscribe([weak](const std::string& url) {
      if (auto self = std::static_pointer_cast<NewLibraryViewController>(weak.lock())) self->OnDeepLinkActivated(url);
    });
  }
}

void NewLibraryViewController::ViewWillUnload() {
  // Only the back button is dropped here. The creation handler stays subscribed, so changes made
  // while the view is unloaded are still noted.
  UI::MessageBus::UnSubscribe(onBackButton);
  SparvoLauncherUIViewController::ViewWillUnload();
}

std::vector<NewLibraryViewController::TagContentData> NewLibraryViewController::ComputeTagSelectorData() const {
  std::vector<TagContentData> tags;
  for (const LibraryModel& model : libraryData->Models()) {
    TagContentData tag;
    tag.Title = model.category.Label();
    tag.CounterDataSource = std::make_shared<CounterDataSource>();
    // A plain pointer into libraryData's models. It holds only until the models are loaded again,
    // so each LoadModels call must be followed by recomputing the tags, as ViewDidLoad and
    // ViewWillAppear do.
    tag.CounterDataSource->libraryModel = &model;
    for (const auto& drawing : model.drawings) tag.ContentData.emplace_back(drawing);
    tag.IdForAnalytics = model.category.id;
    tags.push_back(std::move(tag));
  }
  return tags;
}

std::vector<std::shared_ptr<Components::HorizontalTagSelectorCellData>>
NewLibraryViewController::ComputeHorizontalTagSelectorCellData() {
  std::vector<std::shared_ptr<Components::HorizontalTagSelectorCellData>> chips;
  for (size_t i = 0; i < tagContentDatas.size(); ++i) {
    auto chip = std::make_shared<HorizontalTagProgressionSelectorCellData>();
    chip->Text = tagContentDatas[i].Title;
    // The chip's index is its position in tagContentDatas. It comes back with the click and is
    // used to look the tag up, so both lists must be rebuilt together.
    chip->CellIndex = static_cast<int>(i);
    chip->State = HorizontalTagSelectorState::Default;
    chip->Icon = UI::PackagedSprites::Load("IconCheck");
    chip->OnClick = [this](const Components::HorizontalTagSelectorClickParams& params) { OnTagSelected(params); };
    chip->CounterDataSource = tagContentDatas[i].CounterDataSource;
    chip->GaugeProgressOutdated = true;
    chips.push_back(std::move(chip));
  }
  return chips;
}

// Selects a tag from code, without animation, and brings the grid, the chip row and the counter
// into agreement. An index out of range changes nothing, which also covers an empty tag list. Taps
// go through OnTagSelected instead.
void NewLibraryViewController::SelectTag(int index) {
  if (index < 0 || index >= static_cast<int>(tagContentDatas.size())) return;
  const TagContentData& tag = tagContentDatas[static_cast<size_t>(index)];
  AnalyticsContext::SetCategoryId(tag.IdForAnalytics);
  StopLoading();
  selectedTagIndex = index;
  if (libraryCollectionView) libraryCollectionView->SetData(tag.ContentData, true);
  if (tagSelectorCollectionView) {
    tagSelectorCollectionView->SelectTag(index, false);
    tagSelectorCollectionView->InstantScrollTo(index);
  }
  if (sparvoCounterView) {
    sparvoCounterView->DataSource = tag.CounterDataSource;
    sparvoCounterView->UpdateCounter();
  }
}

// Reacts to a chip's change of state: Default to Selected switches the content, Selected to
// Selected is a second tap on the current tag and scrolls to the top, and other changes are
// ignored. The chip row has already updated itself, so unlike SelectTag this does not touch it.
void NewLibraryViewController::OnTagSelected(const Components::HorizontalTagSelectorClickParams& params) {
  if (params.NewState != HorizontalTagSelectorState::Selected) return;
  if (params.PreviousState == HorizontalTagSelectorState::Selected) {
    ScrollLibraryToTop(true);
    return;
  }
  if (params.PreviousState != HorizontalTagSelectorState::Default) return;
  if (params.CellIndex < 0 || params.CellIndex >= static_cast<int>(tagContentDatas.size())) return;
  const TagContentData& tag = tagContentDatas[static_cast<size_t>(params.CellIndex)];
  AnalyticsContext::SetCategoryId(tag.IdForAnalytics);
  StopLoading();
  selectedTagIndex = params.CellIndex;
  // Copied into locals so that the callback captures these references and not this; each is tested
  // again when the animation reaches it.
  Engine::Ref<NewLibraryCollectionView> grid = libraryCollectionView;
  Engine::Ref<LibraryCollectionScrollingFollower> follower = tagSelectorScrollingFollower;
  if (grid)
    grid->AnimateSetData(tag.ContentData, [grid, follower] {
      // The new content continues where the sticky tag row stands.
      if (grid && follower) grid->SetContentRectFramePosY(follower->Displacement());
    }, false);
  if (sparvoCounterView) {
    sparvoCounterView->DataSource = tag.CounterDataSource;
    sparvoCounterView->AnimateUpdateCounter();
  }
  VelmoAnalyticsEvents::LogBarCategoryClick(tag.IdForAnalytics);
}

// A missing grid, scroll rect or content counts as being at the top, since there is nothing to
// scroll.
bool NewLibraryViewController::IsLibraryCollectionAtTop() const {
  if (!libraryCollectionView) return true;
  UI::VelmoScrollRect* scroll = libraryCollectionView->ScrollRect();
  if (!scroll || !scroll->content()) return true;
  const float normalized = scroll->verticalNormalizedPosition();
  // The normalized position is 1 at the top. It may be no number when the content leaves no room
  // to scroll; then the content's own offset decides.
  if (!std::isnan(normalized) && normalized >= 0.999f) return true;
  return scroll->content()->AnchoredPosition().y <= 0.01f;
}

// Returns whether there was anything to scroll, which the back button uses to decide if the press
// has been consumed.
bool NewLibraryViewController::ScrollLibraryToTop(bool animated) {
  if (!libraryCollectionView || !tagSelectorCollectionView) return false;
  // Read before the scroll starts; an instant scroll would otherwise make the answer always true.
  const bool atTop = IsLibraryCollectionAtTop();
  libraryCollectionView->ScrollCollectionToTop(animated);
  tagSelectorCollectionView->ScrollTo(selectedTagIndex, 0.6f);
  return !atTop;
}

void NewLibraryViewController::Reset() {
  isInitialized = false;
  if (libraryCollectionView) libraryCollectionView->ScrollCollectionToTop(false);
}

void NewLibraryViewController::InstantlyDissmissAllPresentingController(std::function<void()> callback) {
  const auto tabs = UI::UIViewController::TabBarController();
  // Only when the library's view is loaded but hidden, for instance behind another tab. If it is
  // already showing, the callback runs straight away.
  if (tabs && tabs->SelectedIndex() >= 0 && IsViewLoaded() && !MainView().GetGameObject().ActiveInHierarchy()) {
    const std::shared_ptr<UI::UIViewController> active = tabs->ActiveController();
    // Closed without animation, so that the screen is gone before the tab changes.
    if (active->presentedViewController()) active->Dismiss(false);
    const bool tablet = Utility::DeviceUtility::IsTablet();
    Main::AllowRotationIf(tablet, !tablet);
    if (active.get() != this) {
      // The library's tab index is looked up by identity, so the order of the tabs can change
      // without touching this.
      const auto& all = tabs->Controllers();
      const auto library = std::find_if(all.begin(), all.end(), [this](const auto& c) { return c.get() == this; });
      if (library != all.end()) tabs->SetSelectedIndex(static_cast<int>(library - all.begin()));
    }
  }
  // Also after the dismissal, so that a caller waiting for the library always goes on.
  if (callback) callback();
}

void NewLibraryViewController::OnAvailableUpdate(const std::string& downloadUrl) {
  // An empty address means that there is nothing to offer, so no popup appears.
  if (downloadUrl.empty()) return;
  Present(std::make_shared<UpdateCheckerPopupViewController>(downloadUrl), true);
}

// Steps aside when someone else has handled the press, when the library is hidden, or when a
// screen is presented over it.
void NewLibraryViewController::OnAndroidBackButtonPressed(const AndroidBackButtonPressedMessage& message) {
  if (message.Handled() || !IsViewLoaded() || !MainView().GetGameObject().ActiveInHierarchy() || presentedViewController())
    return;
  // At the top the message stays unhandled, so that other receivers can still act on the press.
  if (ScrollLibraryToTop(true)) message.SetHandled(true);
}

// Brings the screen up to date with as little work as possible. A changed tab bar setting needs a
// new layout, a changed creation needs the visible content reloaded, and requireTagsRefresh
// rebuilds models, tags and layout. With none of these the method ends after setting the analytics
// ids.
void NewLibraryViewController::ViewWillAppear() {
  SparvoLauncherUIViewController::ViewWillAppear();
  if (selectedTagIndex >= 0 && selectedTagIndex < static_cast<int>(tagContentDatas.size()))
    AnalyticsContext::SetCategoryId(tagContentDatas[static_cast<size_t>(selectedTagIndex)].IdForAnalytics);
  AnalyticsContext::SetCollectionId("");
  // Kept in a local because the member is cleared at once, while the branches below still need the
  // answer.
  const bool changed = creationDidChange;
  if (changed) {
    creationDidChange = false;
    // Every tag: the artwork that changed also counts in its own category's tag, which the
    // selected tag (all the artworks, say) is not.
    if (tagSelectorCollectionView) tagSelectorCollectionView->SetProgressOutdated();
  }
  if (PlayerProps::IsTabBarViewEnable() != isTabBarPreviouslyEnabled) {
    isTabBarPreviouslyEnabled = PlayerProps::IsTabBarViewEnable();
    if (!requireTagsRefresh) {
      if (tagSelectorCollectionView) tagSelectorCollectionView->SetProgressOutdated();
      // The bottom padding of the grid depends on whether the tab bar is shown, so the layout has
      // to be computed again.
      SetLayout();
      return;
    }
  } else if (!requireTagsRefresh) {
    if (changed) {
      if (libraryCollectionView) libraryCollectionView->Reload();
      if (sparvoCounterView) sparvoCounterView->UpdateCounter();
      if (bannerView) bannerView->ReloadBannerCollection();
      if (tagSelectorCollectionView) tagSelectorCollectionView->Reload();
    }
    return;
  }
  requireTagsRefresh = false;
  libraryData->LoadModels();
  // The old tags point into the models that were just replaced, so they are rebuilt before
  // anything reads them.
  tagContentDatas = ComputeTagSelectorData();
  if (tagSelectorCollectionView) tagSelectorCollectionView->SetData(ComputeHorizontalTagSelectorCellData());
  // The new list may be shorter or ordered differently, so the old index is not carried over.
  SelectTag(0);
  if (tagSelectorCollectionView) tagSelectorCollectionView->SetProgressOutdated();
  SetLayout();
}

// Places the views from the top down, each measured after its own layout because the next one
// starts from its height. With a margin of 20 and a header 44 high, the header sits at -20 and the
// banner at -64. Everything is first placed as if unscrolled; the loop at the end adds the scroll
// back.
void NewLibraryViewController::SetLayout() {
  SparvoLauncherUIViewController::SetLayout();
  // Rotation or a size change may ask for a layout before ViewDidLoad has created the views.
  if (!libraryCollectionView || !headerView || !bannerView || !tagSelectorCollectionView || !sparvoCounterView) return;
  const LibrairyConfig& config = Facade::librairyConfig();
  // The larger of the two wins: a notch pushes the header down, and without one the configured
  // minimum still applies.
  const float margin = std::max(config.titleContainerMinMargin(), Utility::DeviceUtility::SafeAreaInset().top);
  const float width = MainView().RectFrame().Size().x;

  UI::RectFrame& header = headerView->RectFrame();
  SetAnchoredY(header, -margin);
  headerView->SetLayout();
  const float headerHeight = header.Size().y;

  UI::RectFrame& banner = bannerView->RectFrame();
  SetAnchoredY(banner, -margin - headerHeight);
  bannerView->SetLayout();

  UI::RectFrame& tags = tagSelectorCollectionView->RectFrame();
  SetAnchoredY(tags, AnchoredY(banner) - banner.Size().y - TagSelectorTopMargin);
  tagSelectorCollectionView->SetLayout();

  auto* tagFollower = tagSelectorScrollingFollower.Get();
  // The lower edge of the header, which is also where the banner starts. The tag row therefore
  // travels over the banner's whole height and then sticks right under the header.
  tagFollower->StopFollowAtPosition = -margin - headerHeight;
  UI::RectFrame& counter = sparvoCounterView->RectFrame();
  // The counter's anchors coincide at the centre, so this width is absolute and leaves
  // CounterSideMargin on either side.
  counter.SetSizeDelta({width - 2 * CounterSideMargin, counter.Size().y});
  SetAnchoredY(counter, AnchoredY(tags) - TagSelectorHeight);
  // One tag row lower than the row's own stop, so the two remain stacked without a gap once both
  // stick.
  sparvoCounterView->ScrollingFollower()->StopFollowAtPosition = tagFollower->StopFollowAtPosition - TagSelectorHeight;

  libraryCollectionView->ComputeItemSizes();
  // Has to follow the placement above, as it reads the final heights of header, banner and
  // counter.
  RecalculateCollectionPadding();
  sparvoCounterView->UpdateCounter();
  libraryCollectionView->SetLayout();
  bannerView->ResetBannerCollection();

  // The sticky views keep their scrolled place across the relayout.
  for (auto* follower : {bannerView->ScrollingFollower(), tagFollower, sparvoCounterView->ScrollingFollower()}) {
    auto& rect = Engine::UI::RequireRectTransform(follower->GetGameObject());
    // The views were just set to their unscrolled places. Adding the displacement restores what
    // the user saw, and the follower then takes its offset from the moved rect; in the other order
    // it would work from the wrong place.
    SetAnchoredY(rect, AnchoredY(rect) + follower->Displacement());
    follower->UpdateOffset();
    follower->ForceScrollingTargetUpdate();
  }
  libraryCollectionView->SetLastStickyMenuTarget(counter);
}

// Collects the heights of everything that covers the grid, so that its first row starts below the
// counter and its last row clears the bottom edge. Header, banner and counter must have been laid
// out before.
void NewLibraryViewController::RecalculateCollectionPadding() {
  LibraryMetrics::StickyHeights h;
  h.safeAreaTop = Utility::DeviceUtility::SafeAreaInset().top;
  h.titleContainerMinMargin = Facade::librairyConfig().titleContainerMinMargin();
  h.header = headerView->RectFrame().Size().y;
  h.banner = bannerView->RectFrame().Size().y;
  h.tagSelector = TagSelectorHeight;
  h.counter = sparvoCounterView->RectFrame().Size().y;
  h.tabBarEnabled = PlayerProps::IsTabBarViewEnable();
  h.sectionMenuHeight = Facade::mainConfig().sectionMenuHeight();
  h.safeAreaBottom = Utility::DeviceUtility::SafeAreaInset().bottom;
  const auto padding = LibraryMetrics::LibraryGridPadding(h);
  libraryCollectionView->SetVerticalPadding(padding.top, padding.bottom);
}

// ---- Carousel.

namespace {
// The data source methods below serve the carousel only. A call from another collection view is a
// wiring mistake, and failing loudly beats answering with banner data.
[[noreturn]] void NotTheCarousel(const char* what) {
  throw std::logic_error(std::string("NewLibraryViewController: ") + what + " asked by an unknown collection view");
}
}  // namespace

int32_t NewLibraryViewController::NumberOfSections(UI::UICollectionView& view) {
  if (!bannerView || &view != bannerView->carousel.Get()) NotTheCarousel("NumberOfSections");
  return 1;
}

Engine::Vector2 NewLibraryViewController::ItemSizeFor(UI::UICollectionView& view, const UI::IndexPath&) {
  if (!bannerView || &view != bannerView->carousel.Get()) NotTheCarousel("ItemSizeFor");
  return bannerView->GetItemSize();
}

int32_t NewLibraryViewController::NumberOfItemsInSection(UI::UICollectionView& view, int32_t) {
  if (!bannerView || &view != bannerView->carousel.Get()) NotTheCarousel("NumberOfItemsInSection");
  // The banner view gets its data source before libraryData is created, so a question in between
  // is answered with an empty carousel.
  return libraryData ? static_cast<int32_t>(libraryData->TopBannersData().size()) : 0;
}

UI::UICollectionViewCell& NewLibraryViewController::CellForItemAt(UI::UICollectionView& view, const UI::IndexPath& indexPath) {
  if (!bannerView || &view != bannerView->carousel.Get())
    throw std::logic_error(Engine::SimpleTypeName(typeid(view)) + ": unknown collection type for CellForItemAt");
  AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
  auto& cell = view.DequeueCell<NewBannerCategoryViewCell>(indexPath);
  cell.TryCleanData();
  // The index is not checked here; it relies on NumberOfItemsInSection having reported the size of
  // this same list.
  cell.SetBannerData(libraryData->TopBannersData()[static_cast<size_t>(indexPath.Item)]);
  return cell;
}

void NewLibraryViewController::DidSelectItemAt(UI::UICollectionView&, const UI::IndexPath& indexPath) {
  Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Down);
  const auto& banners = libraryData->TopBannersData();
  // A tap may refer to an item that the current list no longer has; it is then ignored after the
  // haptic feedback.
  if (indexPath.Item >= 0 && indexPath.Item < static_cast<int>(banners.size()))
    OnBannerClick(banners[static_cast<size_t>(indexPath.Item)], true);
}

void NewLibraryViewController::DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath& indexPath) {
  if (bannerView) bannerView->UpdateDot(indexPath.Item);
}

// ---- Taps.

std::string NewLibraryViewController::TabBarItemLabel() { return Loc::LocalisationPackageExtensions::Localized("library"); }

void NewLibraryViewController::TabBarOnClickAction() { AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1); }

void NewLibraryViewController::OnCollectionCellClick(NewBannerCategoryViewCell* cell) {
  if (!cell) return;
  // A copy, because the click may present another screen and the cell could be given other data
  // before the id is logged.
  const BannerData banner = cell->BannerData();
  OnBannerClick(banner, false);
  VelmoAnalyticsEvents::LogCollectionClick(banner.BannerID);
}

// Common path for taps on the carousel and on banners in the grid. The type is checked first, so
// that an unknown one throws before analytics are changed or a sound is played.
void NewLibraryViewController::OnBannerClick(const BannerData& banner, bool isTopBanner) {
  if (banner.BannerType != BannerType::Category && banner.BannerType != BannerType::AppLink &&
      banner.BannerType != BannerType::Collections)
    throw std::logic_error("OnBannerClick: unknown banner type");
  if (banner.BannerType == BannerType::Category) {
    // A carousel banner does not belong to the selected tag, so that tag's category is cleared. A
    // banner tapped in the grid keeps it.
    if (isTopBanner) AnalyticsContext::SetCategoryId("");
    AnalyticsContext::SetCollectionId(banner.BannerID);
  }
  if (isTopBanner) VelmoAnalyticsEvents::LogClickBanner(banner.BannerID);
  AudioManagerExtensions::Play(AudioEventID::BannerClick, 0, 1);
  switch (banner.BannerType) {
    case BannerType::Category: return OnCategoryBannerSelected(banner, isTopBanner);
    case BannerType::AppLink: return OnAppLinkBannerSelected(banner);
    case BannerType::Collections: return OnCollectionsBannerSelected();
  }
}

void NewLibraryViewController::OnCategoryBannerSelected(const BannerData& banner, bool isTopBanner) {
  // Checked before the dereference below, so that a category banner with no category fails with a
  // clear message.
  if (!banner.SparvoCategory) throw std::logic_error("OnCategoryBannerSelected: a category banner without its category");
  Present(std::make_shared<CategoryGridViewController>(*banner.SparvoCategory), true);
  auto context = isTopBanner
                     ? std::make_shared<AnalyticsDescriptionContext::RootContext>(
                           "TopBanner", AnalyticsDescriptionContext::RootContextType::TopBanner)
                     : std::make_shared<AnalyticsDescriptionContext::RootContext>(
                           "LibraryCollection", AnalyticsDescriptionContext::RootContextType::LibraryCollection);
  // Registered only if an equal context is not there yet, which avoids a duplicate entry.
  if (!AnalyticsDescriptionContext::IsRegistered(context)) AnalyticsDescriptionContext::Register(context);
}

void NewLibraryViewController::OnAppLinkBannerSelected(const BannerData& banner) {
  if (banner.BannerID == "brindlo") return DeepLink::OpenUrl(DeepLink::AppID::brindlo, "open_any_action", "banner_brindlo");
  // This app is reached through a web page, while the other two are opened by deep link. Each new
  // app banner needs its own line here, as an unlisted id throws.
  if (banner.BannerID == "tovaquin") return Engine::UrlOpener::Open(kTovaquinWebLink);
  if (banner.BannerID == "orvandel") return DeepLink::OpenUrl(DeepLink::AppID::orvandel, "open_any_action", "banner_orvandel");
  throw std::logic_error("OnAppLinkBannerSelected: unknown app " + banner.BannerID);
}

void NewLibraryViewController::OnCollectionsBannerSelected() {
  auto screen = std::make_shared<SparvoCollectionsViewController>();
  // The data is handed over before presenting, so that the screen has its list when its view
  // loads.
  screen->SetData(libraryData->BannerCollectionsDatas());
  Present(screen, true);
}

void NewLibraryViewController::OnSettingsSelected() {
  Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Down);
  AudioManagerExtensions::Play(AudioEventID::TickOn, 0, 1);
  Present(std::make_shared<SettingsViewController>(), true);
}

// Opens the tapped artwork. One that already has a creation leads to the choice of by-numbers; an
// untouched one starts its first by-numbers directly.
void NewLibraryViewController::OnSparvoCellClick(SparvoViewCell* cell) {
  AudioManagerExtensions::Play(AudioEventID::ClickSparvo, 0, 1);
  // The cell may be missing or hold no drawing; the sound is then the only effect.
  if (!cell || !cell->Drawing()) return;
  const std::shared_ptr<Drawing> drawing = cell->Drawing();
  if (drawing->hasCreation()) return OpenSelectByNumbers(drawing, cell->TransitionData(), true, {});
  auto first = drawing->GetFirstByNumbers();
  // A drawing without by-numbers has nothing to start.
  if (!first) return;
  Start(first, false, false, cell->TransitionData(), SceneLoadingIndicator::Of(*cell), false, {}, {}, FlowQuitCallback(),
        true);
}

}  // namespace Velmo::Sparvo
