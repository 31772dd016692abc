// A grid drawn by the headless renderer while it coasts after a swipe, against a committed
// reference picture (tests/fixtures/ui_lists; SPARVO_UPDATE_REFERENCES=1 rewrites it).
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "tests/support/reference_image.h"
#include "tests/ui/collection/collection_test_support.h"

namespace CollectionTesting {
namespace {

// Cells coloured by their item, so that a cell bound to the wrong item shows.
class ColouredGrid : public TestList {
 public:
  UICollectionViewCell& CellForItemAt(UICollectionView& view, const IndexPath& p) override {
    UICollectionViewCell& cell = TestList::CellForItemAt(view, p);
    const float t = static_cast<float>(p.Item % 12) / 12;
    cell.GetGameObject().GetComponent<Engine::UI::Image>()->SetColor(
        {0.25f + 0.7f * t, 0.9f - 0.6f * t, 0.35f + 0.5f * ((p.Item / 3) % 2), 1});
    return cell;
  }
};

// A 240 x 360 pixel screen at scale 2: a canvas of 120 x 180 units.
class GridScreenshotTest : public CollectionTest {
 protected:
  GridScreenshotTest() : renderer(Engine::Render::Renderer::Get()) {
    Engine::Device::Current().SetResolution(240, 360);
    renderer.CreateHeadless(240, 360);
    renderer.SetClearColor({0.1f, 0.1f, 0.14f, 1});
  }
  Engine::Render::Renderer& renderer;
};

TEST_F(GridScreenshotTest, AGridCoastingAfterASwipeShowsEveryItemInItsPlace) {
  Frame();
  ColouredGrid& grid = MakeList<ColouredGrid>(canvas.GetTransform(), {100, 160});
  grid.Layout().interitemSpacing = 5;
  grid.Layout().lineSpacing = 5;
  grid.Layout().padding = {0, 0, 4, 4};
  grid.Background().SetColor({0.2f, 0.22f, 0.3f, 1});
  grid.Uniform(300, {30, 30});
  grid.SetLayout();
  Frame();

  // The grid covers canvas x 10..110, y 10..170: swipe up by 60 units over six frames.
  Press(Px(60, 60));
  for (int i = 1; i <= 6; ++i) Move(Px(60, 60 + 10.0f * i));
  Release(Px(60, 120));
  Frames(9);
  ASSERT_GT(grid.ScrollRect()->velocity().y, 10);  // still coasting
  const float y = grid.Content().AnchoredPosition().y;
  EXPECT_GT(y, 60);
  EXPECT_LT(y, 400);
  for (int item : grid.ShownItems()) EXPECT_EQ(grid.CellOf({0, item})->bound, IndexPath(0, item));

  auto screen = renderer.CaptureScreen();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Testing::MatchesReference(*screen, "ui_lists/grid_mid_scroll.png", 24, 0.01))
      << "content at y " << y;
}

}  // namespace
}  // namespace CollectionTesting
