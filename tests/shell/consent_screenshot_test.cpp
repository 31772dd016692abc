// Headless screenshots of the consent popup (its first texts, and its second ones after a
// refusal) and of a legal text, on a phone, in English and Chinese.
#include <gtest/gtest.h>

#include "shell/consent/china_agreement_popup_view_controller.h"
#include "tests/shell/consent_screens.h"
#include "ui/layout/rect_extensions.h"

namespace {

using Velmo::Sparvo::ChinaAgreementPopupViewController;

// Runs each test once per language code. GetParam() is static, so it can be read for the first
// base's constructor although the parameter interface, the second base, is not constructed yet.
class ConsentScreenshotTest : public Testing::Shell::ConsentScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ConsentScreenshotTest() : ConsentScreenTest(GetParam()) {
    Device(Engine::DeviceKind::Phone, 360, 640);
    popup = PresentOverRoot(std::make_shared<ChinaAgreementPopupViewController>());
  }
  std::shared_ptr<ChinaAgreementPopupViewController> popup;
};

TEST_P(ConsentScreenshotTest, TheFirstTextsThenTheSecondOnes) {
  EXPECT_TRUE(MatchesShell("consent_first"));
  popup->OnDisagree();
  // Lets the bump that follows a refusal settle, so that the picture shows the card at its normal
  // scale.
  Frames(30);
  EXPECT_TRUE(MatchesShell("consent_second"));
}

// Whether some pixel of the label's rect on the screen passes `test`.
template <class Test>
bool AnyPixelOf(const Engine::Texture2D& screen, const Engine::UI::Label& label, Test test) {
  const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(label.GetRectTransform());
  // Bounds are cut to whole pixels and the upper one is excluded: a rect from 100.6 with a height
  // of 20.5 covers rows 100 to 120. An empty rect tests no pixel and gives false.
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      if (test(screen.GetPixel(x, y))) return true;
  return false;
}

TEST_P(ConsentScreenshotTest, BothTextsButtonLabelsReadOnTheirButtonsAtOneSize) {
  // Both states are checked on the same popup, the untouched one first. It is refused only once,
  // because a second refusal closes it.
  for (const bool refused : {false, true}) {
    if (refused) {
      popup->OnDisagree();
      Frames(30);
    }
    const auto& view = *popup->chinaAgreementPopupView();
    const Engine::UI::Label& agree = *view.agreeButton->TextComponent();
    const Engine::UI::Label& disagree = *view.disagreeButton->TextComponent();
    const auto screen = renderer.CaptureScreen();
    // All three channels have to be nearly full, so the pink of the button itself does not count
    // as a stroke. One such pixel is enough.
    EXPECT_TRUE(AnyPixelOf(*screen, agree, [](Engine::Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }))
        << "white strokes on the pink button, refused: " << refused;
    // The other label is looked for by a low red channel, that is, by strokes darker than what
    // surrounds them.
    EXPECT_TRUE(AnyPixelOf(*screen, disagree, [](Engine::Color c) { return c.r < 0.6f; })) << "refused: " << refused;
    // The two labels differ in length, yet they have to share one size, and a readable one, in
    // each language and in both states.
    EXPECT_EQ(agree.FontSize(), disagree.FontSize()) << "refused: " << refused;
    EXPECT_GE(agree.FontSize(), 12) << "refused: " << refused;
  }
}

TEST_P(ConsentScreenshotTest, TheUserAgreementOverThePopup) {
  popup->OnClickCgv();
  Frames(40);
  EXPECT_TRUE(MatchesShell("legal_text_user_agreement"));
}

// Test name suffixes may hold only letters, digits and underscores, so "zh-CN" is shortened to
// "zh". The comparison goes through std::string because the parameters are C strings, which ==
// would compare by address.
INSTANTIATE_TEST_SUITE_P(Languages, ConsentScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param == std::string("en") ? "en" : "zh"); });

}  // namespace
