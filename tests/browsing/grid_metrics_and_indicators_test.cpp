/*
 * Checks the arithmetic behind the artwork grid, then a button's loading indicator. The metrics
 * are plain functions run against tables, with no scene. The indicator needs the controller
 * fixture, which supplies a canvas and steps frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "browsing/cells/loadable_button.h"
#include "browsing/grid/sparvo_grid_metrics.h"
#include "engine/core/templates.h"
#include "tests/ui/controllers/controller_test.h"

namespace {

namespace Metrics = Velmo::Sparvo::SparvoGridMetrics;

TEST(SparvoGridMetricsTest, CellsPerLineAndSide) {
  const struct {
    float width;
    int perLine;
    float side;
  } cases[] = {
      {400, 2, 180}, {800, 3, 250}, {150, 2, 55}, {0, 2, -20},  // never fewer than two
      {766, 2, 363}, {767, 3, 239},                              // 250 x 3 + 8 x 2 = 766 must be passed strictly
      {5000, 10, 489},                                           // never more than ten
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Metrics::CellsPerLine(c.width), c.perLine) << c.width;
    // The side is what the paddings of 16 and the gaps of 8 leave, shared out and rounded down:
    // for 800, (800 - 32 - 16) / 3 = 250.67, so 250. A width of 0 gives (0 - 32 - 8) / 2 = -20,
    // which is not clamped.
    EXPECT_EQ(Metrics::CellSize(c.width, 16, 16), (Engine::Vector2{c.side, c.side})) << c.width;
  }
}

TEST(SparvoGridMetricsTest, TheScrollBarFollowsTheContentAndNeverReadsNaN) {
  const struct {
    float content, viewport, y, bar;
    float size, value;
  } cases[] = {
      {2000, 500, 0, 400, 0.25f, 0},
      {2000, 500, 1500, 400, 0.25f, 1},
      {2000, 500, 750, 400, 0.25f, 0.5f},
      {100000, 500, 0, 400, 10.0f / 400, 0},  // the handle's minimal length
      {0, 500, 0, 400, 1, 0},                  // empty
      {500, 500, 0, 400, 1, 0},                // no taller than the viewport
      {300, 500, 20, 400, 1, 0},
  };
  for (const auto& c : cases) {
    // Size is viewport / content and value is y / (content - viewport): 500 / 2000 = 0.25 and 750
    // / 1500 = 0.5. For a content of 100000 the handle would be 2 units long and is raised to 10.
    // Content no taller than the viewport gives 1 and 0, without dividing by zero.
    const auto state = Metrics::ScrollBar(c.content, c.viewport, c.y, c.bar, 10);
    EXPECT_FALSE(std::isnan(state.size) || std::isnan(state.value)) << c.content;
    EXPECT_FLOAT_EQ(state.size, c.size) << c.content;
    EXPECT_FLOAT_EQ(state.value, c.value) << c.content;
  }
}

class LoadableButtonTest : public Testing::ControllerTest {};

TEST_F(LoadableButtonTest, TheButtonShowsTheLoadUntilItStopsAndADestroyedOneStillCompletes) {
  auto& object = Engine::Templates::Instantiate("VelmoButton", &RootCanvas().GetTransform());
  auto& button = *object.GetComponent<Velmo::UI::VelmoButton>();
  Velmo::Sparvo::LoadableButton indicator(button);
  indicator.StartLoading();
  Frames(5);
  ASSERT_NE(button.LoadingRingComponent(), nullptr);
  EXPECT_TRUE(button.LoadingRingComponent()->IsAnimating());
  int completed = 0;
  indicator.StopLoading([&] { ++completed; });
  Frames(200);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(button.LoadingRingComponent()->IsAnimating());

  indicator.StartLoading();
  Engine::DestroyImmediate(&object);
  // The indicator outlives its button here. No frame runs before the count is checked, so the
  // completion must be called at once.
  indicator.StopLoading([&] { ++completed; });
  EXPECT_EQ(completed, 2);
}

}  // namespace
