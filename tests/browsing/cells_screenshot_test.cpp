// Headless screenshots of the artwork cells and of a grid of a real category: the build's
// content database, the previews served by the local content server over the built content
// and loaded through the image caches.
#include <gtest/gtest.h>

#include "browsing/cells/sparvo_view_cell.h"
#include "browsing/grid/base_sparvo_collection_view.h"
#include "browsing/grid/sparvo_grid_template.h"
#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/creation.h"
#include "engine/core/system_clock.h"
#include "engine/io/settings_store.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/images/disk_cache.h"
#include "foundation/images/image_provider.h"
#include "foundation/prefs/player_props.h"
#include "tests/browsing/content_screenshot_test.h"
#include "tests/support/http/pump.h"
#include "tools/content_server/content_server.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::SparvoCollectionViewCellData;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::SparvoViewCell;

class ScreenshotGrid : public Velmo::Sparvo::BaseSparvoCollectionView<SparvoCollectionViewCellData,
                                                                       Velmo::Sparvo::SparvoCollectionViewIActionDelegate> {};

using Testing::Browsing::Language;

class CellsScreenshotTest : public Testing::Browsing::ContentScreenshotTest {
 protected:
  CellsScreenshotTest() {
    Engine::Templates::Register("ScreenshotGrid",
                                [](Engine::GameObject& root) { Velmo::Sparvo::SparvoGridTemplate::Build<ScreenshotGrid>(root); });
  }
  ~CellsScreenshotTest() override { Engine::Templates::Unregister("ScreenshotGrid"); }
};

// Six cells of the animals: new, two of three levels done, numbered at half opacity, numbered
// and locked with the focus, opening (the ring), and a level whose preview is not there.
TEST_P(CellsScreenshotTest, CellStates) {
  Engine::UI::Canvas& screen = Screen(360, 640);
  const Engine::Color animals = SparvoDB::GetCategory("animals")->Color();
  Complete("unicorn_001_l1");
  Complete("unicorn_001_l2");
  Drawing::UpdateNewDrawings({SparvoDB::GetDrawing("fox_001")});
  std::vector<SparvoViewCell*> cells;
  for (int i = 0; i < 6; ++i) {
    auto& cell = Velmo::UI::UIFactory::Create<SparvoViewCell>(&screen.GetTransform());
    cell.RectFrame().SetAnchorMin({0.5f, 1});
    cell.RectFrame().SetAnchorMax({0.5f, 1});
    cell.RectFrame().SetAnchoredPosition({i % 2 == 0 ? -164.0f : 4.0f, -36.0f - 184 * static_cast<float>(i / 2)});
    cell.SetSizeAndLayout({160, 160});
    cells.push_back(&cell);
  }
  cells[0]->DisplaySparvo(SparvoDB::GetDrawing("fox_001"), std::nullopt, false);
  cells[1]->DisplaySparvo(SparvoDB::GetDrawing("unicorn_001"), std::nullopt, true);
  cells[2]->SetIndex(7, animals, SparvoDB::GetDrawing("cat_001"), false, false, false);
  cells[3]->SetIndex(8, animals, SparvoDB::GetDrawing("dog_001"), true, true, true);
  cells[4]->DisplaySparvo(SparvoDB::GetDrawing("penguin_001"), animals, false);
  auto played = Velmo::Sparvo::Creation::Create(SparvoDB::GetByNumbers("bee_001_l1"));
  played->type = CreationStatus::PROGRESS;
  SparvoDB::SaveCreationProgress(*played);
  cells[5]->DisplaySparvo(SparvoDB::GetDrawing("bee_001"), std::nullopt, false);
  WaitForPictures(cells);
  cells[4]->StartLoading();
  Frames(40);  // the picture faded out, the ring well into its turn
  EXPECT_TRUE(MatchesBrowsing("cell_states"));
}

// The animals' grid on a phone and on a tablet, two artworks played and one new.
TEST_P(CellsScreenshotTest, CategoryGrid) {
  const struct {
    const char* name;
    int width, height;
  } screens[] = {{"category_grid_phone", 360, 640}, {"category_grid_tablet", 768, 1024}};
  Complete("unicorn_001_l1");
  Complete("bee_001_l1");
  std::vector<SparvoCollectionViewCellData> animals;
  for (const auto& drawing : SparvoDB::GetDrawingsByCategory("animals")) animals.push_back({drawing});
  ASSERT_GE(animals.size(), 8u);
  Drawing::UpdateNewDrawings({animals[1].Drawing});
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    Engine::UI::Canvas& screen = Screen(s.width, s.height);
    auto& grid = Velmo::UI::UIFactory::Create<ScreenshotGrid>(&screen.GetTransform());
    grid.RectFrame().SetAnchorMin({0, 0});
    grid.RectFrame().SetAnchorMax({1, 1});
    grid.RectFrame().SetSizeDelta({0, 0});
    grid.SetVerticalPadding(16, 16);
    grid.SetData(animals, false);
    grid.SetLayout();
    std::vector<SparvoViewCell*> cells;
    for (int i = 0; i < static_cast<int>(animals.size()); ++i)
      if (auto* cell = dynamic_cast<SparvoViewCell*>(grid.VisibleCellAt({0, i}))) cells.push_back(cell);
    WaitForPictures(cells);
    EXPECT_TRUE(MatchesBrowsing(s.name));
    Engine::DestroyImmediate(&grid.GetGameObject());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CellsScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
