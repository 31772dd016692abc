// Headless screenshots of the consent popup (its first texts, and its second ones after a
// refusal) and of a legal text, on a phone, in English and Chinese.
#include <gtest/gtest.h>

#include "shell/consent/china_agreement_popup_view_controller.h"
#include "tests/shell/consent_screens.h"

namespace {

using Velmo::Sparvo::ChinaAgreementPopupViewController;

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
  Frames(30);
  EXPECT_TRUE(MatchesShell("consent_second"));
}

TEST_P(ConsentScreenshotTest, TheUserAgreementOverThePopup) {
  popup->OnClickCgv();
  Frames(40);
  EXPECT_TRUE(MatchesShell("legal_text_user_agreement"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsentScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param == std::string("en") ? "en" : "zh"); });

}  // namespace
