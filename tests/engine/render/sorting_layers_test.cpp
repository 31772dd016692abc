#include <gtest/gtest.h>

#include "engine/render/sorting_layers.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::SortingLayers;

class SortingLayersTest : public Testing::EngineTest {};

TEST_F(SortingLayersTest, ProjectListMapsNamesToIndexesWithTheTopmostLast) {
  EXPECT_EQ(SortingLayers::NameToIndex("Default"), 0);
  // The batched gems' layers back to front, the board's around them, all under the screens';
  // the characters' "VFX" over the screens.
  const char* backToFront[] = {"GAME_BACK", "Sparvo Back", "Sparvo Board", "GAME_BOARD", "Sparvo UI", "Sparvo Front",
                               "GAME_FRONT", "Sparvo VFX", "UI", "VFX", "HUD", "GAME_UI_FRONT"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(SortingLayers::NameToIndex(backToFront[i]), i + 1) << backToFront[i];
  EXPECT_EQ(SortingLayers::TopLayer(), 13);
  EXPECT_EQ(SortingLayers::IndexToName(SortingLayers::TopLayer()), "Topmost");
  EXPECT_EQ(SortingLayers::NameToIndex("ui"), -1);  // names are case-sensitive
  EXPECT_EQ(SortingLayers::IndexToName(14), "");
  EXPECT_EQ(SortingLayers::IndexToName(-1), "");
}

TEST_F(SortingLayersTest, ProjectMayReplaceTheListButNotWithABrokenOne) {
  SortingLayers::SetLayers({"Default", "GAME_BOARD", "UI", "Top"});
  EXPECT_EQ(SortingLayers::NameToIndex("GAME_BOARD"), 1);
  EXPECT_EQ(SortingLayers::TopLayer(), 3);
  EXPECT_THROW(SortingLayers::SetLayers({}), std::invalid_argument);
  EXPECT_THROW(SortingLayers::SetLayers({"UI", "Default"}), std::invalid_argument);
  EXPECT_THROW(SortingLayers::SetLayers({"Default", "UI", "UI"}), std::invalid_argument);
  EXPECT_EQ(SortingLayers::Count(), 4);  // unchanged by the rejected lists
}

}  // namespace
