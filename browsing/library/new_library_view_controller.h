#pragma once
// NewLibraryViewController: the library, the first tab. From top to bottom: the header, the
// banner carousel with its dots, the tag row with its gauges, the counter of the selected tag
// and the grid of its artworks. The carousel, the tag row and the counter scroll up with the
// grid until they stick under the header. A tag tap swaps the grid's content with a fade; the
// selected tag tapped again, the tab tapped again and the back key on a scrolled library
// scroll it back to the top. What it does at each appearance (the first-run walk, the next
// artwork of a flow, the link that opened the application) is in
// new_library_view_controller_appearance.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browsing/launcher/launcher_messages.h"
#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "browsing/library/new_library_collection_view.h"
#include "browsing/library/tag_progression_selector.h"
#include "data/library/library_data.h"
#include "data/rows/messages.h"
#include "engine/core/object.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/messaging/message_callback.h"
#include "ui/tabbar/tab_bar_controllable.h"
#include "ui/tabbar/tab_bar_refreshable.h"

namespace Velmo::Sparvo {

class LibraryBannerView;
class LibraryCollectionScrollingFollower;
class LibraryHeaderView;
class LibrarySparvoCounterView;

class NewLibraryViewController : public SparvoLauncherUIViewController,
                                 public UI::IUICollectionViewDataSource,
                                 public UI::IUICollectionViewDelegate,
                                 public UI::ITabBarControllable,
                                 public UI::ITabBarRefreshable,
                                 public NewLibraryCollectionViewIActionDelegate {
 public:
  static constexpr float TagSelectorTopMargin = 10;
  static constexpr float TagSelectorHeight = 48;
  static constexpr float CounterSideMargin = 16;
  // Each field of a logged link is cut to this many UTF-16 units.
  static constexpr size_t MaxLoggedLinkFieldLength = 1024;

  enum class GameFlowState { Ended = 0, Started = 1, Paused = 2 };

  struct TagContentData {
    std::string Title;
    std::shared_ptr<Sparvo::CounterDataSource> CounterDataSource;
    std::vector<NewLibraryCollectionView::CellData> ContentData;
    std::string IdForAnalytics;
  };

  NewLibraryViewController();
  ~NewLibraryViewController() override;

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewDidAppear() override;
  void ViewWillUnload() override;
  void SetLayout() override;
  void UIViewController_OnOrientationDidChange() override { SetLayout(); }

  void SelectTag(int index);
  // Whether the grid was away from its top.
  bool ScrollLibraryToTop(bool animated);
  bool IsLibraryCollectionAtTop() const;
  // The first-appearance walk runs again at the next appearance; the grid jumps to its top.
  void Reset();
  // From another tab: what that tab presents goes without animation, the tablet's free rotation
  // comes back and the library is selected. Then the callback.
  void InstantlyDissmissAllPresentingController(std::function<void()> callback);
  // A new version to download: the update popup over the library (nothing for an empty url).
  void OnAvailableUpdate(const std::string& downloadUrl);

  // Carousel.
  int32_t NumberOfSections(UI::UICollectionView& view) override;
  Engine::Vector2 ItemSizeFor(UI::UICollectionView& view, const UI::IndexPath& indexPath) override;
  int32_t NumberOfItemsInSection(UI::UICollectionView& view, int32_t section) override;
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& view, const UI::IndexPath& indexPath) override;
  void DidSelectItemAt(UI::UICollectionView& view, const UI::IndexPath& indexPath) override;
  void DidScrollOverItemAt(UI::UICollectionView& view, const UI::IndexPath& indexPath) override;
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}

  // Tab.
  std::string TabBarItemLabel() override;
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return tabBarItemSelectedSprite; }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return tabBarItemUnselectedSprite; }
  void TabBarOnClickAction() override;
  void TabBarOnRefreshController() override { ScrollLibraryToTop(true); }

  // Grid.
  void OnCollectionCellClick(NewBannerCategoryViewCell* cell) override;
  void OnSparvoCellClick(SparvoViewCell* cell) override;

  void OnBannerClick(const BannerData& banner, bool isTopBanner);
  void OnSettingsSelected();
  void OnAndroidBackButtonPressed(const AndroidBackButtonPressedMessage& message);

  // ---- The appearance walk. Each step returns whether it showed or launched something.
  bool TryDisplayAgreementPopups();
  bool TryPlayTuto();
  bool TryDisplayOnboarding();
  bool TryDisplayGemOfTheDay();
  // A card of a main-pack gem not yet unlocked, drawn at random; null when none is left.
  std::shared_ptr<UI::UIViewController> TryGetRandomGemPopup();
  void UnlockPresentedGem(const std::string& gemId, std::function<void()> callback);
  bool TryFollowNotificationIntent();
  // The link that opened the application, parsed and logged (nothing for an empty url).
  static bool HasDeepLink();
  void OnDeepLinkActivated(const std::string& url);

  // ---- The flow: after a completed library artwork, the next new artwork is proposed.
  bool TryPresentMostRecentIncompleteByNumbers();
  void TryEnableFlow();
  void StopGameFlow() { gameFlowState = GameFlowState::Ended; }
  void PauseGameFlow() { gameFlowState = GameFlowState::Paused; }

  // For the screens over it and for tests.
  int SelectedTagIndex() const { return selectedTagIndex; }
  const std::vector<TagContentData>& TagContentDatas() const { return tagContentDatas; }
  const LibraryData& Data() const { return *libraryData; }
  NewLibraryCollectionView* LibraryCollectionView() const { return libraryCollectionView.Get(); }
  HorizontalTagProgressionSelectorCollectionView* TagSelector() const { return tagSelectorCollectionView.Get(); }
  LibrarySparvoCounterView* CounterView() const { return sparvoCounterView.Get(); }
  LibraryBannerView* BannerView() const { return bannerView.Get(); }
  LibraryHeaderView* HeaderView() const { return headerView.Get(); }
  LibraryCollectionScrollingFollower* TagSelectorFollower() const { return tagSelectorScrollingFollower.Get(); }
  void SetRequireTagsRefresh() { requireTagsRefresh = true; }
  bool IsInitialized() const { return isInitialized; }
  GameFlowState FlowState() const { return gameFlowState; }

 private:
  std::vector<TagContentData> ComputeTagSelectorData() const;
  std::vector<std::shared_ptr<Components::HorizontalTagSelectorCellData>> ComputeHorizontalTagSelectorCellData();
  void OnTagSelected(const Components::HorizontalTagSelectorClickParams& params);
  void RecalculateCollectionPadding();
  void OnCategoryBannerSelected(const BannerData& banner, bool isTopBanner);
  void OnAppLinkBannerSelected(const BannerData& banner);
  void OnCollectionsBannerSelected();
  void RegisterNotifications();
  // The quit callback of the launches the grid starts: a completed artwork may start the flow.
  GameViewControllerQuitCallback FlowQuitCallback();

  Engine::Ref<NewLibraryCollectionView> libraryCollectionView;
  Engine::Ref<LibraryHeaderView> headerView;
  Engine::Ref<LibraryBannerView> bannerView;
  Engine::Ref<HorizontalTagProgressionSelectorCollectionView> tagSelectorCollectionView;
  Engine::Ref<LibraryCollectionScrollingFollower> tagSelectorScrollingFollower;
  Engine::Ref<LibrarySparvoCounterView> sparvoCounterView;
  std::unique_ptr<LibraryData> libraryData;
  std::vector<TagContentData> tagContentDatas;

  bool creationDidChange = false;
  bool isTabBarPreviouslyEnabled = true;
  bool requireTagsRefresh = false;
  bool isInitialized = false;
  // Cleared once the agreement popup was presented: a later appearance without the agreements quits.
  bool isFirstAgreementPopup = true;
  GameFlowState gameFlowState = GameFlowState::Ended;
  int selectedTagIndex = 0;
  std::shared_ptr<Engine::Sprite> tabBarItemSelectedSprite;
  std::shared_ptr<Engine::Sprite> tabBarItemUnselectedSprite;

  UI::MessageCallback<CreationDidChangeMessage> onCreationDidChange;
  UI::MessageCallback<AndroidBackButtonPressedMessage> onBackButton;
  bool deepLinkSubscribed = false;
};

}  // namespace Velmo::Sparvo
