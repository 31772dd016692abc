// Headless screenshots of the main tab bar over the empty gem tab, with the daily tab's badge up
// (today's artwork waits), on a phone and on a tablet, in English and Chinese.
#include <gtest/gtest.h>

#include "gems/catalogue/pack_extensions.h"
#include "tests/shell/tab_bar_test.h"

namespace {

using Testing::Browsing::Language;

class TabBarScreenshotTest : public Testing::Shell::TabBarTest {};

TEST_P(TabBarScreenshotTest, OverAnEmptyScreen) {
  Velmo::Sparvo::SparvoDB::UnlockGem(Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo).front()->key);
  const struct {
    const char* name;
    int width, height;
  } screens[] = {{"tab_bar_phone", 360, 640}, {"tab_bar_tablet", 1024, 768}};
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    ShowTabBar(s.width, s.height);
    tabs->SelectGlyptar();
    Frames(3);
    EXPECT_TRUE(MatchesIn("shell", s.name));
    tabs.reset();
    Velmo::UI::UIViewController::SetTabBarController(nullptr);
    Frames(2);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TabBarScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
