// The main tab bar: its menu items, the four tabs with the library selected, the gem badge from
// the new-gem queue and its messages (0 after a reset of the progression), the refresh of a tab
// tapped again, the haptic tick, the analytics contexts of each tab, the bar hidden until a gem
// is owned, and the dismissal back to the library.
#include <gtest/gtest.h>

#include "browsing/daily/daily_sparvo_view_controller.h"
#include "browsing/gallery/my_gallery_view_controller.h"
#include "browsing/library/new_library_view_controller.h"
#include "data/progression/progression_version_control.h"
#include "data/progression/user_progression_manager.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gems/catalogue/pack_extensions.h"
#include "services/analytics/analytics_description_context.h"
#include "shell/tabbar/my_gems_view_controller.h"
#include "shell/tabbar/sparvo_tab_bar_view.h"
#include "tests/shell/tab_bar_test.h"
#include "ui/messaging/message_bus.h"
#include "ui/tabbar/badge.h"
#include "ui/tabbar/tab_bar_item.h"

namespace {

using Testing::Browsing::Language;
using Velmo::Analytics::AnalyticsDescriptionContext;
using Velmo::Sparvo::SparvoTabBarViewController;
using MenuItem = SparvoTabBarViewController::MenuItem;

TEST(SparvoTabBarMenuItems, MapToTheirTabIndexAndNothingElse) {
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(SparvoTabBarViewController::GetMenuItemIndex(static_cast<MenuItem>(i)), i);
    EXPECT_EQ(SparvoTabBarViewController::GetMenuItem(i), static_cast<MenuItem>(i));
  }
  for (int i : {-1, 5}) {
    EXPECT_THROW(SparvoTabBarViewController::GetMenuItem(i), Velmo::Connect::Progression::NotImplementedError);
    EXPECT_THROW(SparvoTabBarViewController::GetMenuItemIndex(static_cast<MenuItem>(i)),
                 Velmo::Connect::Progression::NotImplementedError);
  }
}

class SparvoTabBarTest : public Testing::Shell::TabBarTest {
 protected:
  // The context stack as "Kind:id" entries, bottom first.
  static std::vector<std::string> Contexts() {
    std::vector<std::string> out;
    for (const auto& c : AnalyticsDescriptionContext::GetFullContext()) {
      const bool root = dynamic_cast<AnalyticsDescriptionContext::RootContext*>(c.get()) != nullptr;
      out.push_back(std::string(root ? "Root:" : "Controller:") + c->Id);
    }
    return out;
  }
  Velmo::UI::Badge& GemBadge() const { return *tabs->GetItem(MenuItem::Glyptar)->badge; }
  // The player taps an item of the bar.
  void Tap(MenuItem item) {
    tabs->GetItem(item)->OnSelected.Invoke(SparvoTabBarViewController::GetMenuItemIndex(item));
    Frame();
  }
  size_t Haptics() const { return Engine::Device::Current().Haptics().size(); }
};

TEST_P(SparvoTabBarTest, LoadsItsFourTabsAndSelectsTheLibrary) {
  ShowTabBar(360, 640);
  EXPECT_EQ(SparvoTabBarViewController::Instance(), tabs.get());
  ASSERT_EQ(tabs->Controllers().size(), 4u);
  EXPECT_NE(tabs->GetLibraryController(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<Velmo::Sparvo::DailySparvoViewController>(tabs->Controllers()[1]), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<Velmo::Sparvo::MyGemsViewController>(tabs->Controllers()[2]), nullptr);
  // The daily tab badges its item while today's artwork waits.
  EXPECT_EQ(tabs->GetItem(MenuItem::DailySparvo)->badge->Value(), 1);
  EXPECT_TRUE(tabs->GetItem(MenuItem::DailySparvo)->badge->Visible());
  EXPECT_NE(std::dynamic_pointer_cast<Velmo::Sparvo::MyGalleryViewController>(tabs->Controllers()[3]), nullptr);
  EXPECT_EQ(tabs->SelectedIndex(), 0);
  EXPECT_EQ(tabs->GetItem(MenuItem::Glyptar)->Label()->Text(), "My gems");
  EXPECT_EQ(tabs->GetItem(MenuItem::Glyptar)->Label()->Font(),
            Velmo::Loc::FontManager::StyleAssetFor("LinealLight").languagefontAsset);
  EXPECT_EQ(Contexts(), (std::vector<std::string>{"Controller:LibraryViewController", "Root:LibraryViewController"}));

  // The bar: as high as the configuration says, its items above the bottom margin.
  auto& bar = *tabs->BarView();
  const auto& main = Velmo::Sparvo::Facade::mainConfig();
  EXPECT_FLOAT_EQ(Velmo::UI::Extensions::Height(bar.RectFrame()), main.sectionMenuHeight());
  EXPECT_FLOAT_EQ(bar.container->AnchoredPosition().y, main.tabBarMinMargin);
  EXPECT_FLOAT_EQ(Velmo::UI::Extensions::Height(*bar.container), main.tabBarItemHeight());

  // The news has no tab: nothing changes.
  tabs->SelectSparvoNews();
  EXPECT_EQ(tabs->SelectedIndex(), 0);
}

TEST_P(SparvoTabBarTest, GemBadgeFollowsTheQueueAndIsClearedByAResetOrTheGemTab) {
  auto gems = Velmo::Sparvo::GlyptarLevelManager::FromResource(Velmo::Sparvo::Facade::mainConfig().glyptar_config_path);
  gems->Init();
  std::vector<std::string> mainPack;
  for (const auto* gem : Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo)) mainPack.push_back(gem->key);
  gems->UnlockedGems({mainPack[0], mainPack[1]}, "GameViewController", true);

  ShowTabBar(360, 640);
  EXPECT_EQ(GemBadge().Value(), 2);  // the queue's length when the bar loads
  EXPECT_TRUE(GemBadge().Visible());
  gems->UnlockedGems({mainPack[2]}, "GameViewController", true);
  EXPECT_EQ(GemBadge().Value(), 3);

  Velmo::Connect::Progression::UserProgressionManager::Reset();
  EXPECT_EQ(GemBadge().Value(), 0);
  EXPECT_FALSE(GemBadge().Visible());

  Velmo::UI::MessageBus::Send(Velmo::Sparvo::CollectedGemCountMessage(4, true));
  EXPECT_TRUE(GemBadge().Visible());
  tabs->SelectGlyptar();  // the gem tab shown clears its badge
  EXPECT_FALSE(GemBadge().Visible());
  // The badge's place for the gems that fly to it: above its origin by half its width.
  const Engine::Vector3 origin = GemBadge().GetTransform().TransformPoint({0, 0, 0});
  EXPECT_GT(tabs->GetBadgePosition(MenuItem::Glyptar).y, origin.y);
}

TEST_P(SparvoTabBarTest, TappingTheSelectedTabRefreshesItAndEveryTapTicksAndRegistersItsContexts) {
  ShowTabBar(360, 640);
  auto library = tabs->GetLibraryController();
  const auto scrollLibrary = [&] {
    library->LibraryCollectionView()->SetContentRectFramePosY(600);
    Frames(2);
  };
  const struct {
    MenuItem item;
    bool scrolledFirst;  // the library's grid away from its top before the tap
    bool libraryAtTop;   // after the tap
    const char* context;
  } taps[] = {
      {MenuItem::Library, true, true, "LibraryViewController"},       // again: scrolled back to the top
      {MenuItem::Glyptar, true, false, "GemsViewController"},         // another tab: no refresh
      {MenuItem::Glyptar, false, false, "GemsViewController"},        // again
      {MenuItem::DailySparvo, false, false, "DailySparvoViewController"},
      {MenuItem::Gallery, false, false, "GalleryViewController"},
      {MenuItem::Gallery, false, false, "GalleryViewController"},     // again: the gallery refreshes
      {MenuItem::Library, false, false, "LibraryViewController"},     // back, still scrolled
  };
  for (const auto& t : taps) {
    SCOPED_TRACE(t.context);
    if (t.scrolledFirst) scrollLibrary();
    const size_t haptics = Haptics();
    Tap(t.item);
    Frames(40);
    EXPECT_EQ(tabs->SelectedIndex(), SparvoTabBarViewController::GetMenuItemIndex(t.item));
    EXPECT_EQ(library->IsLibraryCollectionAtTop(), t.libraryAtTop);
    EXPECT_EQ(Haptics(), haptics + 1);
    // The previous tab's contexts are unwound: one controller and one root context.
    EXPECT_EQ(Contexts(), (std::vector<std::string>{std::string("Controller:") + t.context, std::string("Root:") + t.context}));
  }
  const auto root = AnalyticsDescriptionContext::GetLast<AnalyticsDescriptionContext::RootContext>();
  EXPECT_EQ(root->Type, AnalyticsDescriptionContext::RootContextType::LibraryCategory);
}

TEST_P(SparvoTabBarTest, BarShowsOnlyOnceAGemIsOwned) {
  ShowTabBar(360, 640);
  tabs->SetActive(true);
  EXPECT_FALSE(tabs->MainView().GetGameObject().ActiveSelf());  // a fresh install owns no gem
  Velmo::Sparvo::SparvoDB::UnlockGem(Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo).front()->key);
  tabs->SetActive(true);
  EXPECT_TRUE(tabs->MainView().GetGameObject().ActiveSelf());
  tabs->SetActive(false);
  EXPECT_FALSE(tabs->MainView().GetGameObject().ActiveSelf());
}

TEST_P(SparvoTabBarTest, ChainedDismissToLibraryTakesEverythingAwayThenSelectsTheLibrary) {
  ShowTabBar(360, 640);
  // Already on the library with nothing over it: the library resets and the callback runs at once.
  int done = 0;
  tabs->GetLibraryController()->ScrollLibraryToTop(false);
  tabs->ChainedDismissToLibrary(true, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tabs->SelectedIndex(), 0);

  // From the gallery with two screens presented over it.
  tabs->SelectGallery();
  Frame();
  const size_t haptics = Haptics();
  const auto contexts = Contexts();
  auto& gallery = tabs->ActiveController();
  auto first = std::make_shared<Velmo::Sparvo::MyGemsViewController>();
  auto second = std::make_shared<Velmo::Sparvo::MyGemsViewController>();
  gallery->Present(first, false);
  Frames(2);
  first->Present(second, false);
  Frames(2);
  tabs->ChainedDismissToLibrary(true, [&] { ++done; });
  EXPECT_EQ(done, 1);  // waits for the dismissal
  EXPECT_EQ(tabs->SelectedIndex(), 3);
  Frames(60);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(gallery->presentedViewController(), nullptr);
  EXPECT_EQ(tabs->SelectedIndex(), 0);
  Frame();
  EXPECT_EQ(Haptics(), haptics);  // selected without a tap: no tick, no context change
  EXPECT_EQ(Contexts(), contexts);
}

INSTANTIATE_TEST_SUITE_P(English, SparvoTabBarTest, ::testing::Values(Language{"en"}),
                         [](const auto&) { return std::string("en"); });

}  // namespace
