// Headless screenshot of the gem tab on a phone after a visit's flight: the revealed gems marked
// new at the head of their rows, the first card turned into a gift, in English and Chinese.
#include <gtest/gtest.h>

#include "tests/gem_collection/my_gems_fixture.h"

namespace {

using namespace Testing::GemTab;

class MyGemsScreenshotTest : public MyGemsTest {};

TEST_P(MyGemsScreenshotTest, NewGemsAndAGift) {
  UnlockSevenSeenAndFiveQueued();
  ShowTabBar(360, 640);
  MyGemsViewController& gems = ShowGems();
  Seconds(4);
  ASSERT_EQ(gems.SpecialListDatas()[0].State, State::Unlockable);
  EXPECT_TRUE(MatchesIn("gem_collection", "my_gems_new_and_gift"));
}

INSTANTIATE_TEST_SUITE_P(Languages, MyGemsScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
