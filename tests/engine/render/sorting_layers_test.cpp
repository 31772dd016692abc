#include <gtest/gtest.h>

#include "engine/render/sorting_layers.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::SortingLayers;

class SortingLayersTest : public Testing::EngineTest {};

TEST_F(SortingLayersTest, ProjectListMapsNamesToIndexesWithTheTopmostLast) {
  EXPECT_EQ(SortingLayers::NameToIndex("Default"), 0);
  EXPECT_EQ(SortingLayers::NameToIndex("UI"), 1);
  EXPECT_EQ(SortingLayers::NameToIndex("HUD"), 2);
  EXPECT_EQ(SortingLayers::NameToIndex("GAME_UI_FRONT"), 3);
  EXPECT_EQ(SortingLayers::TopLayer(), 4);
  EXPECT_EQ(SortingLayers::IndexToName(SortingLayers::TopLayer()), "Topmost");
  EXPECT_EQ(SortingLayers::NameToIndex("ui"), -1);  // names are case-sensitive
  EXPECT_EQ(SortingLayers::IndexToName(5), "");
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
