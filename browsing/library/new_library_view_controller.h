#pragma once
// NewLibraryViewController: the library, the first tab. From top to bottom: the header, the
// banner carousel with its dots, the tag row with its gauges, the counter of the selected tag
// and the grid of its artworks. The carousel, the tag row and the counter scroll up with the
// grid until they stick under the header. A tag tap swaps the grid's content with a fade; the
// selected tag tapped again, the tab tapped again and the back key on a scrolled library
// scroll it back to the top.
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

namespace Velmo::Sparvo {

class LibraryBannerView;
class LibraryCollectionScrollingFollower;
class LibraryHeaderView;
class LibrarySparvoCounterView;

class NewLibraryViewController : public SparvoLauncherUIViewController,
                                 public UI::IUICollectionViewDataSource,
                                 public UI::IUICollectionViewDelegate,
                                 public UI::ITabBarControllable,
                                 public NewLibraryCollectionViewIActionDelegate {
 public:
  static constexpr float TagSelectorTopMargin = 10;
  static constexpr float TagSelectorHeight = 48;
  static constexpr float CounterSideMargin = 16;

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
  void ViewWillUnload() override;
  void SetLayout() override;
  void UIViewController_OnOrientationDidChange() override { SetLayout(); }

  void SelectTag(int index);
  // Whether the grid was away from its top.
  bool ScrollLibraryToTop(bool animated);
  bool IsLibraryCollectionAtTop() const;
  void Reset();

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
  void TabBarOnRefreshController() { ScrollLibraryToTop(true); }

  // Grid.
  void OnCollectionCellClick(NewBannerCategoryViewCell* cell) override;
  void OnSparvoCellClick(SparvoViewCell* cell) override;

  void OnBannerClick(const BannerData& banner, bool isTopBanner);
  void OnAndroidBackButtonPressed(const AndroidBackButtonPressedMessage& message);

  // For the screens over it and for tests.
  int SelectedTagIndex() const { return selectedTagIndex; }
  const std::vector<TagContentData>& TagContentDatas() const { return tagContentDatas; }
  NewLibraryCollectionView* LibraryCollectionView() const { return libraryCollectionView.Get(); }
  HorizontalTagProgressionSelectorCollectionView* TagSelector() const { return tagSelectorCollectionView.Get(); }
  LibrarySparvoCounterView* CounterView() const { return sparvoCounterView.Get(); }
  LibraryBannerView* BannerView() const { return bannerView.Get(); }
  LibraryHeaderView* HeaderView() const { return headerView.Get(); }
  LibraryCollectionScrollingFollower* TagSelectorFollower() const { return tagSelectorScrollingFollower.Get(); }
  void SetRequireTagsRefresh() { requireTagsRefresh = true; }

 private:
  std::vector<TagContentData> ComputeTagSelectorData() const;
  std::vector<std::shared_ptr<Components::HorizontalTagSelectorCellData>> ComputeHorizontalTagSelectorCellData();
  void OnTagSelected(const Components::HorizontalTagSelectorClickParams& params);
  void RecalculateCollectionPadding();
  void OpenAppLink(const BannerData& banner);
  void RegisterNotifications();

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
  int selectedTagIndex = 0;
  std::shared_ptr<Engine::Sprite> tabBarItemSelectedSprite;
  std::shared_ptr<Engine::Sprite> tabBarItemUnselectedSprite;

  UI::MessageCallback<CreationDidChangeMessage> onCreationDidChange;
  UI::MessageCallback<AndroidBackButtonPressedMessage> onBackButton;
};

}  // namespace Velmo::Sparvo
