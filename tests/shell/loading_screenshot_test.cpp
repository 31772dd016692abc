// Headless screenshots of the loading screen on a phone: at mid progress and with the
// no-internet message, in English and Chinese.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "shell/loading/loading_foreground.h"
#include "tests/shell/shell_screen_test.h"

namespace {

using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Sparvo::LoadingForeground;

// The parameter is a language code. The constructor passes it to the base fixture, so the language
// is in place before a test builds the screen.
class LoadingScreenshotTest : public Testing::Shell::ShellScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  LoadingScreenshotTest() : ShellScreenTest(GetParam()) {}
  // The fonts are marked ready because the title stays inactive until then and would be absent
  // from the picture.
  LoadingForeground& Show() {
    Screen(360, 640);
    Engine::Templates::Instantiate(LoadingForeground::kTemplate);
    Frame();
    LoadingForeground& screen = *LoadingForeground::Instance();
    screen.FontIsReady();
    screen.SetProgression(0.55f);
    Frames(3);
    return screen;
  }
};

TEST_P(LoadingScreenshotTest, AtMidProgress) {
  Show();
  EXPECT_TRUE(MatchesShell("loading_mid_progress"));
}

TEST_P(LoadingScreenshotTest, NoInternetMessage) {
  LoadingForeground& screen = Show();
  screen.ShowMessage(LocalisationPackageExtensions::Localized("nointernet"),
                     LocalisationPackageExtensions::Localized("internet.required.retry"),
                     LocalisationPackageExtensions::Localized("button.tryagain"), [] {});
  // The popup slides in from above. 40 frames outlast the slide, which the loading screen's own
  // test finds finished after 30.
  Frames(40);
  EXPECT_TRUE(MatchesShell("loading_no_internet"));
}

// gtest allows no hyphen in a test name, so "zh-CN" becomes "zh". Another language would also be
// named "zh" and clash, so it needs its own branch here.
INSTANTIATE_TEST_SUITE_P(Languages, LoadingScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param == std::string("en") ? "en" : "zh"); });

}  // namespace
