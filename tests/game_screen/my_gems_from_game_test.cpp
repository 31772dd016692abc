// A finished artwork's gems on their way to the gem tab: the game screen unlocks them into the
// new-gem queue, and the tab's next visit reveals them and flies them into the gauge.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/config/layout_facade.h"
#include "game_screen/modes/custom_by_numbers_mode.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gem_collection/my_gems/my_gems_special_gem_cell.h"
#include "gem_collection/my_gems/new_gem_icon.h"
#include "shell/tabbar/my_gems_view_controller.h"
#include "tests/game_screen/controller_test_support.h"
#include "tests/support/blank_tab.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace {

using Velmo::Sparvo::GlyptarLevelManager;
using Velmo::Sparvo::MyGemsViewController;
using Velmo::Sparvo::SparvoDB;

// Plays an artwork to its end with taps on the board, then swaps the game for a tab bar and
// follows the same gems into the collection. The levels member is the test's window on the new-gem
// queue: its newIds is expected to hold the won gems once the artwork is complete and to be empty
// after the tab has revealed them.
class MyGemsFromGameTest : public Testing::ControllerTest {
 protected:
  MyGemsFromGameTest() {
    levels = GlyptarLevelManager::FromResource(Velmo::Sparvo::Facade::mainConfig().glyptar_config_path);
    levels->Init();
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so 0.6 s gives 36 frames even if the
  // product falls just under 36.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Needs an unfinished step, since CurrentStep is dereferenced unchecked; the painting loop tests
  // it first. Settle lets the gems land before the next step is asked for.
  void PaintStep(Velmo::Sparvo::CustomByNumbersMode& mode) {
    const auto& placements = mode.CurrentStep()->placements();
    for (auto* slot : Board().GetSlotsById({placements.begin(), placements.end()})) Tap(ScreenOf(*slot));
    Settle();
  }
  size_t FlyingIcons() { return app.GetScene().FindObjectsOfType<Velmo::Sparvo::NewGemIcon>(true).size(); }

  std::unique_ptr<GlyptarLevelManager> levels;
};

TEST_F(MyGemsFromGameTest, AFinishedArtworksGemsReachTheTabWithTheirFlight) {
  Open(GameMode::ByNumbers);
  auto& mode = *dynamic_cast<Velmo::Sparvo::CustomByNumbersMode*>(controller->Game()->GameMode());
  std::vector<std::string> won = controller->ComputeGemsToUnlock(mode.Steps());
  // Without this, the later comparisons could pass on two empty lists.
  ASSERT_FALSE(won.empty());
  Seconds(1);
  // Ends when CurrentStep turns null; the bound of 20 stops a step that never completes from
  // looping forever, and the IsCompleted check then fails.
  for (int i = 0; i < 20 && mode.CurrentStep(); ++i) {
    PaintStep(mode);
    Seconds(1);
  }
  ASSERT_TRUE(Board().IsCompleted());
  Seconds(1);
  // The game unlocked them and queued them for the tab.
  EXPECT_EQ(levels->newIds, won);
  controller->Dismiss(false);
  root->Dismiss(false);
  controller.reset();
  root.reset();
  Frames(2);

  auto tabs = std::make_shared<Velmo::UI::TabBarViewController>();
  Velmo::UI::UIViewController::SetRootController(tabs);
  // The blank tab takes index 0, so selecting index 1 later is a real switch to the gem tab.
  tabs->AddController(std::make_shared<Testing::BlankTab>());
  auto gems = std::make_shared<MyGemsViewController>();
  tabs->AddController(gems);
  tabs->SetSelectedIndex(0);
  Frames(3);
  tabs->SetSelectedIndex(1);
  Frames(2);

  std::vector<std::string> revealed;
  for (const auto& shape : gems->ShapeListDatas())
    for (const auto& item : shape.GemItemDatas())
      if (item.isNew) revealed.push_back(item.gemInfos->key);
  // The shapes list gems in their own order, so both sides are sorted and only the set of keys
  // counts.
  std::sort(revealed.begin(), revealed.end());
  std::sort(won.begin(), won.end());
  EXPECT_EQ(revealed, won);
  EXPECT_TRUE(levels->newIds.empty());
  // The gems are already revealed here, but the gauge must stay at 0 until their flight has
  // landed.
  const int before = gems->SpecialListDatas().at(0).GaugeCount;
  EXPECT_EQ(before, 0);

  // The carousel centres the card, then the gems fly into its gauge.
  Seconds(0.6);
  EXPECT_GT(FlyingIcons(), 0u);
  Seconds(3);
  EXPECT_EQ(FlyingIcons(), 0u);
  EXPECT_EQ(gems->SpecialListDatas()[0].GaugeCount, static_cast<int>(won.size()));
  // The data row and the card on screen hold separate gauge values, so the card's is checked too.
  auto* card = dynamic_cast<Velmo::Sparvo::MyGemsSpecialGemCollectionViewCell*>(
      gems->SpecialGemCollectionView()->VisibleCellAt(Velmo::UI::IndexPath(0, 0)));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->gauge->Value(), static_cast<int>(won.size()));
  tabs.reset();
  // This pointer is class-wide and would outlast the test, so it is cleared once the tabs are
  // released.
  Velmo::UI::UIViewController::SetTabBarController(nullptr);
}

}  // namespace
