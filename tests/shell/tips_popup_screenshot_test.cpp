// Headless screenshots of the tips popup on a phone, in English and Chinese.
#include <gtest/gtest.h>

#include "foundation/config/layout_facade.h"
#include "shell/popups/tips_popup_view_controller.h"
#include "tests/shell/tips_popup_fonts.h"

namespace {

// The value of the parameter is a language code; it picks the popup's fonts and also names the
// picture file.
class TipsPopupScreenshotTest : public Testing::Shell::TipsPopupScreenTest,
                                public ::testing::WithParamInterface<const char*> {
 protected:
  TipsPopupScreenshotTest() : TipsPopupScreenTest(GetParam()) {}
};

TEST_P(TipsPopupScreenshotTest, OnAPhone) {
  Screen(360, 640);
  Engine::Device::Current().SetKind(Engine::DeviceKind::Phone);
  Velmo::Sparvo::Facade::configIndex().Init(Velmo::Utility::DeviceUtility::Device::PHONE,
                                            Velmo::Utility::DeviceUtility::DeviceOrientation::PORTRAIT);
  auto root = Make("root");
  Velmo::UI::UIViewController::SetRootController(root);
  root->Present(std::make_shared<Velmo::Sparvo::TipsPopupViewController>(false), true);
  // Presenting is animated, so these frames let the popup come to rest before the capture.
  Frames(40);
  auto screen = renderer.CaptureScreen();
  const std::string file = std::string("tips_popup_") + GetParam();
  // With the variable set, the full-size picture is written before the comparison, so it is kept
  // even when the comparison fails.
  if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))
    Testing::WriteFileBytes(std::filesystem::path(keep) / (file + "_full.png"), screen->EncodeToPNG());
  EXPECT_TRUE(Testing::MatchesHalfSizeReference(*screen, "shell/" + file + ".png"));
}

// Google Test does not allow a hyphen in these names, so "zh-CN" becomes "zh" here, while its
// picture is still tips_popup_zh-CN.png.
INSTANTIATE_TEST_SUITE_P(Languages, TipsPopupScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param == std::string("en") ? "en" : "zh"); });

}  // namespace
