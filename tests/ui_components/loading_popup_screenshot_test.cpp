// Headless screenshots of the loading popup's retry message over some content, in English and
// Chinese.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/ui_components/screenshot_test.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui_components/popups/loading_popup.h"

namespace {

using namespace Velmo::Components;
using Testing::Screenshots::ScreenshotTest;

// One language's case: `code` goes to the harness, which sets the device language and fonts from
// it and ends the reference file's name with it, while title and message are finished texts rather
// than keys.
struct PopupTexts {
  const char* code;
  const char* title;
  const char* message;
};

class LoadingPopupScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<PopupTexts> {
 protected:
  // The base constructor sets the language and installs the fonts, so both are in place before the
  // test body builds any text.
  LoadingPopupScreenshotTest() : ScreenshotTest(GetParam().code) {}
};

TEST_P(LoadingPopupScreenshotTest, RetryMessage) {
  Engine::UI::Canvas& canvas = Screen(360, 640);
  const Engine::Color tiles[] = {{0.98f, 0.62f, 0.7f, 1}, {0.62f, 0.55f, 0.95f, 1}, {0.47f, 0.8f, 0.75f, 1},
                                 {1, 0.8f, 0.45f, 1}};
  // Two columns at x = -80 and 80, four rows from y = 225 down to -225, with the colours repeating
  // after four tiles. Tile 5 lands in column 1, row 2: x = 80, y = 225 - 300 = -75.
  for (int i = 0; i < 8; ++i) {
    auto& rect = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("tile", &canvas.GetTransform()));
    rect.SetSizeDelta({150, 130});
    rect.SetAnchoredPosition({-80.0f + 160 * (i % 2), 225.0f - 150 * (i / 2)});
    rect.GetGameObject().AddComponent<Engine::UI::Image>().SetColor(tiles[i % 4]);
  }
  LoadingPopup::CreateInstance(canvas.GetTransform(), Velmo::UI::SortingLayerExtensions::GetTopLayer(), 5000);
  Frame();
  LoadingPopup::ShowRetryCancelMessage(GetParam().title, GetParam().message, nullptr, [] { return false; }, nullptr,
                                       nullptr);
  // Enough frames for the card to finish sliding in; captured earlier, it would be out of place.
  Frames(40);
  EXPECT_TRUE(Matches("loading_popup_message"));
}

const PopupTexts kTexts[] = {
    {"en", "No video available", "We could not find a video for your hint. Check your connection and try again."},
    {"zh-CN", "暂无可播放的视频", "暂时找不到可以领取提示的视频。请检查网络连接后重试。"},
};
// Test names may hold only letters, digits and underscores, so "zh-CN" becomes "zh". The
// comparison goes through std::string because two `const char*` would compare by address.
INSTANTIATE_TEST_SUITE_P(Languages, LoadingPopupScreenshotTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
