/*
 * Checks how a result message maps to its text key, its retry and error flags, and how the popup
 * that shows it looks and closes. The mapping test needs no screen. The popup tests present the
 * controller on a root controller in a headless renderer, let frames run until the presentation
 * settles, then read the views or tap. The message decides the button's text and, unless the
 * caller says otherwise, whether the cross shows. The last test compares a picture of the popup in
 * two languages.
 */
#include "browsing/popups/result_message_popup_view_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/browsing/browsing_screenshots.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/controllers/blur_presentation_controller.h"

namespace {

using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Sparvo::ResultMessage;
using Velmo::Sparvo::ResultMessageExtensions;
using Velmo::Sparvo::ResultMessagePopupViewController;

TEST(ResultMessageTest, KeysRetriesAndNetworkErrors) {
  // The numbers pin the enum's values, which have gaps (0, 4, 6, 8, 9), so a member added or moved
  // cannot shift them unnoticed. The two unknown errors differ only in whether a retry is offered.
  const struct {
    ResultMessage message;
    int number;
    const char* key;
    bool retry, error;
  } cases[] = {
      {ResultMessage::NONE, 0, "", false, false},
      {ResultMessage::ERROR_NO_INTERNET, 4, "internet.required", true, true},
      {ResultMessage::ERROR_TIMEOUT, 6, "error.timeout", true, true},
      {ResultMessage::ERROR_UNKNOWN, 8, "sparvocn.error.unknown", false, true},
      {ResultMessage::ERROR_UNKNOWN_RETRY, 9, "unknown.error.please.retry", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.message), c.number);
    EXPECT_EQ(ResultMessageExtensions::LocalisationKey(c.message), c.key);
    EXPECT_EQ(ResultMessageExtensions::ShouldAllowRetry(c.message), c.retry) << c.key;
    EXPECT_EQ(ResultMessageExtensions::IsError(c.message), c.error) << c.key;
  }
  using Velmo::Network::VelmoNetworkError;
  // Only a missing connection keeps a message of its own. A timeout becomes the general retry
  // message, not ERROR_TIMEOUT, and so does Ok, so this conversion cannot tell whether a request
  // succeeded.
  EXPECT_EQ(ResultMessageExtensions::ToResultMessage(VelmoNetworkError::NoInternetConnection), ResultMessage::ERROR_NO_INTERNET);
  for (auto other : {VelmoNetworkError::Timeout, VelmoNetworkError::Unknown, VelmoNetworkError::Aborted,
                     VelmoNetworkError::DataProcessingError, VelmoNetworkError::Ok})
    EXPECT_EQ(ResultMessageExtensions::ToResultMessage(other), ResultMessage::ERROR_UNKNOWN_RETRY);
}

class ResultMessagePopupTest : public Testing::ControllerTest {
 protected:
  // Fonts and the renderer come before the root controller is made and installed, and one frame
  // runs so that the root is in place before a popup is presented on it.
  ResultMessagePopupTest() {
    Testing::Browsing::InstallBrowsingFonts("en");
    Engine::Render::Renderer::Get().CreateHeadless(400, 800);
    root = Make("root");
    Velmo::UI::UIViewController::SetRootController(root);
    Frame();
  }
  // The callback adds to the fixture's list, so an empty list proves that the button's action did
  // not run. The forty frames let the animated presentation finish before a test reads or taps.
  std::shared_ptr<ResultMessagePopupViewController> Show(ResultMessage message) {
    auto popup = std::make_shared<ResultMessagePopupViewController>(message, Engine::Color{0.9f, 0.3f, 0.5f, 1},
                                                                    [this](ResultMessage m) { clicked.push_back(m); });
    root->Present(popup, true);
    Frames(40);
    return popup;
  }
  // The presented controller is cleared only as the dismissal goes through, so the tests run
  // frames between a tap and this check.
  bool Shown() const { return root->presentedViewController() != nullptr; }
  std::shared_ptr<Testing::RecordingController> root;
  std::vector<ResultMessage> clicked;
};

TEST_F(ResultMessagePopupTest, ARetryableMessageSaysTryAgainAndEveryWayOutDismisses) {
  auto popup = Show(ResultMessage::ERROR_NO_INTERNET);
  auto& view = *popup->View();
  EXPECT_EQ(view.descriptionText->Text(), LocalisationPackageExtensions::Localized("internet.required"));
  // The green part, 0.3, identifies the colour that Show passes in: the description takes the
  // button's colour.
  EXPECT_EQ(view.descriptionText->Color().g, 0.3f);
  EXPECT_EQ(view.button->Text(), LocalisationPackageExtensions::Localized("button.tryagain"));
  EXPECT_TRUE(popup->ShowsCrossButton());
  // The blur takes the tap away from the card: dismissed, the button's action not run.
  Tap(Px(100, 30));
  Frames(40);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(clicked.empty());

  popup = Show(ResultMessage::ERROR_UNKNOWN_RETRY);
  // Clicking the button does both things: it hands the message to the callback and closes the
  // popup, with no Dismiss call from the test.
  popup->View()->button->OnClick.Invoke();
  Frames(40);
  EXPECT_EQ(clicked, std::vector<ResultMessage>{ResultMessage::ERROR_UNKNOWN_RETRY});
  EXPECT_FALSE(Shown());
}

// The launcher gives the main text colour (white, a white button on the white card): the label
// must still read on the button, as it does on a coloured one.
TEST_F(ResultMessagePopupTest, TheButtonLabelAndTheDescriptionReadOnTheirBackgrounds) {
  const Engine::Color pink{0.9f, 0.3f, 0.5f, 1};
  const Velmo::Sparvo::MainConfig& config = Velmo::Sparvo::Facade::mainConfig();
  const struct {
    Engine::Color button, label, description;
  } cases[] = {{config.mainTextColor, config.themeLightTextColor, config.themeLightTextColor},
               {pink, config.themeDarkTextColor, pink}};
  // If these two colours were equal, the first case would pass even without the switch, so the
  // test stops here instead of proving nothing.
  ASSERT_NE(config.mainTextColor, config.themeLightTextColor);
  for (const auto& c : cases) {
    auto popup = std::make_shared<ResultMessagePopupViewController>(ResultMessage::ERROR_NO_INTERNET, c.button, nullptr);
    root->Present(popup, true);
    Frames(40);
    EXPECT_EQ(popup->View()->button->TextColor(), c.label);
    EXPECT_NE(popup->View()->button->TextColor(), popup->View()->button->TopColor());
    EXPECT_EQ(popup->View()->descriptionText->Color(), c.description);
    // Closes without animation and gives the root a few frames, because the next case presents its
    // popup on the same root.
    popup->Dismiss(false);
    Frames(5);
  }
}

TEST_F(ResultMessagePopupTest, TheCrossShowsOnlyForARetryOrWhenAskedFor) {
  const struct {
    ResultMessage message;
    // Left unset, the message decides: a retry brings the cross. A set value wins both ways: true
    // adds the cross to ERROR_UNKNOWN, false removes it from ERROR_TIMEOUT. The button's text
    // follows the message alone in all four cases.
    std::optional<bool> asked;
    bool cross;
    const char* button;
  } cases[] = {
      {ResultMessage::ERROR_NO_INTERNET, std::nullopt, true, "button.tryagain"},
      {ResultMessage::ERROR_UNKNOWN, std::nullopt, false, "sparvocn.button.confirm"},
      {ResultMessage::ERROR_UNKNOWN, true, true, "sparvocn.button.confirm"},
      {ResultMessage::ERROR_TIMEOUT, false, false, "button.tryagain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ResultMessageExtensions::LocalisationKey(c.message));
    // The default of the last parameter can be tested only by leaving the argument out, hence two
    // constructor calls.
    auto popup = c.asked ? std::make_shared<ResultMessagePopupViewController>(c.message, Engine::Color::Black(), nullptr, *c.asked)
                         : std::make_shared<ResultMessagePopupViewController>(c.message, Engine::Color::Black(), nullptr);
    root->Present(popup, true);
    Frames(40);
    EXPECT_EQ(popup->View()->button->Text(), LocalisationPackageExtensions::Localized(c.button));
    // The cross belongs to the blur's view, not to the popup's own, so the test reaches it through
    // the presentation controller.
    auto* blur = dynamic_cast<Velmo::UI::BlurPresentationController*>(popup->presentationController.get());
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->EffectView()->_closableButton->GetGameObject().ActiveSelf(), c.cross);
    Tap(c.cross ? Px(29, 400 - 35) : Px(100, 30));  // the cross when shown, else the blur: both dismiss
    Frames(40);
    EXPECT_FALSE(Shown());
  }
}

struct Language {
  const char* code;
};

class ResultMessagePopupScreenshotTest : public Testing::Browsing::BrowsingScreenshotTest,
                                         public ::testing::WithParamInterface<Language> {
 protected:
  // The language goes to the base class's constructor, so it is chosen before the test body builds
  // the controllers.
  ResultMessagePopupScreenshotTest() : BrowsingScreenshotTest(GetParam().code) {}
};

TEST_P(ResultMessagePopupScreenshotTest, NoInternet) {
  Screen(360, 640);
  auto root = Testing::Browsing::TiledRoot(hooks);
  Frame();
  root->Present(std::make_shared<ResultMessagePopupViewController>(ResultMessage::ERROR_NO_INTERNET,
                                                                   Engine::Color{0.906f, 0.463f, 0.612f, 1}, nullptr),
                true);
  // The picture is compared only after the presentation has run; an earlier frame could catch it
  // halfway.
  Frames(40);
  EXPECT_TRUE(MatchesBrowsing("result_message_popup"));
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so "zh-CN" cannot
// be used as it is. Every code other than "en" becomes "zh", so a third language needs a name of
// its own here, as names must be unique.
INSTANTIATE_TEST_SUITE_P(Languages, ResultMessagePopupScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
