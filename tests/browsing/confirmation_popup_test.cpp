/*
 * Presents the restart confirmation over a root controller and checks how it answers, its texts
 * and its look. A button press goes from the popup to its opener's OnAnswer, and the opener alone
 * decides whether to dismiss, through the root that presented the popup. The opener's root must
 * therefore be set before the popup is presented. One fixture drives the buttons and taps on a
 * small headless screen, the other compares a screenshot in each language.
 */
#include "browsing/popups/confirmation_popup_view_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/browsing/browsing_screenshots.h"

namespace {

using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Sparvo::ConfirmationPopupViewController;
using Velmo::Sparvo::Facade;

// The opener: keeps the answers and, as openers do, dismisses the popup.
struct Opener : Velmo::UI::IValidationAwaiter {
  std::vector<bool> answers;
  // Switched off, it lets a test see that the popup stays open after an answer.
  bool dismiss = true;
  std::shared_ptr<Velmo::UI::UIViewController> root;
  void OnAnswer(Velmo::UI::UIViewController&, bool isValidated) override {
    // True comes from the validate button, false from cancel.
    answers.push_back(isValidated);
    if (dismiss) root->Dismiss(true);
  }
};

class ConfirmationPopupTest : public Testing::ControllerTest {
 protected:
  ConfirmationPopupTest() {
    Testing::Browsing::InstallBrowsingFonts("en");
    // These pixels make a canvas of 200 x 400 units, two pixels to a unit, which the tests'
    // positions rely on.
    Engine::Render::Renderer::Get().CreateHeadless(400, 800);
    opener.root = Make("root");
    Velmo::UI::UIViewController::SetRootController(opener.root);
    Frame();
  }
  std::shared_ptr<ConfirmationPopupViewController> Show() {
    auto popup = std::make_shared<ConfirmationPopupViewController>(opener, Facade::mainConfig().restartConfirmationData,
                                                                   Engine::Color{0.9f, 0.3f, 0.5f, 1}, Engine::Color{1, 0.6f, 0.7f, 1},
                                                                   Engine::Color{0.9f, 0.3f, 0.5f, 1});
    opener.root->Present(popup, true);
    // Enough frames for the animated presentation to end, so that the buttons are in place.
    Frames(40);
    return popup;
  }
  bool Shown() const { return opener.root->presentedViewController() != nullptr; }
  Opener opener;
};

TEST_F(ConfirmationPopupTest, OnlyTheTwoButtonsAnswerAndThePopupLeavesItToTheOpener) {
  auto popup = Show();
  auto& view = *popup->ChoiceView();
  EXPECT_EQ(view.title->Text(), LocalisationPackageExtensions::Localized("confirmation.restart.title"));
  EXPECT_EQ(view.subtitle->Text(), LocalisationPackageExtensions::Localized("confirmation.restart.subtitle"));
  EXPECT_EQ(view.cancelButton->Text(), LocalisationPackageExtensions::Localized("cancel"));
  EXPECT_EQ(view.validateButton->Text(), LocalisationPackageExtensions::Localized("confirmation.restart.validate"));
  // The green channel is enough to tell the colours passed in Show apart: 0.3 in the first and
  // third, 0.6 in the second, which is the top of the validate button.
  EXPECT_EQ(view.title->Color().g, 0.3f);
  EXPECT_EQ(view.validateButton->TopColor().g, 0.6f);
  // 200 units wide: the container is min(max width, 200 x relative width), each button half of
  // it less the outer and half the inner spacing.
  const auto& config = Facade::mainConfig();
  const float width = view.popupContainer->Size().x;
  // Two such buttons, the spacing between them and the two outer spacings add up to the
  // container's width again.
  EXPECT_FLOAT_EQ(view.cancelButton->GetRectFrame().Size().x,
                  width * 0.5f - config.confirmationButtonSpacingFromContainer - config.confirmationInterButtonSpacing * 0.5f);

  // Both labels share one size although their texts differ in length.
  EXPECT_EQ(view.cancelButton->TextComponent()->FontSize(), view.validateButton->TextComponent()->FontSize());

  Tap(Px(100, 20));  // the blur
  Tap(Px(29, 400 - 35));  // where a cross would be
  Frames(40);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(opener.answers.empty());

  // With dismissal off, one showing can take both presses, and the answers must arrive in the
  // order of the presses.
  opener.dismiss = false;
  view.cancelButton->OnClick.Invoke();
  view.validateButton->OnClick.Invoke();
  Frames(40);
  EXPECT_EQ(opener.answers, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Shown());  // the popup does not dismiss itself

  opener.dismiss = true;
  // The same popup is still open and answers a third time; now the opener dismisses it.
  popup->ChoiceView()->validateButton->OnClick.Invoke();
  Frames(40);
  EXPECT_FALSE(Shown());
}

// The test's parameter: the code given to the screenshot fixture.
struct Language {
  const char* code;
};

class ConfirmationPopupScreenshotTest : public Testing::Browsing::BrowsingScreenshotTest,
                                        public ::testing::WithParamInterface<Language> {
 protected:
  ConfirmationPopupScreenshotTest() : BrowsingScreenshotTest(GetParam().code) {}
};

TEST_P(ConfirmationPopupScreenshotTest, Restart) {
  Screen(360, 640);
  Opener opener;
  // The opener needs its root before the next lines present the popup on it.
  opener.root = Testing::Browsing::TiledRoot(hooks);
  Frame();
  opener.root->Present(std::make_shared<ConfirmationPopupViewController>(
                           opener, Facade::mainConfig().restartConfirmationData, Engine::Color{0.906f, 0.463f, 0.612f, 1},
                           Engine::Color{0.96f, 0.6f, 0.72f, 1}, Engine::Color{0.906f, 0.463f, 0.612f, 1}),
                       true);
  // The picture is taken only after the popup's entry animation.
  Frames(40);
  EXPECT_TRUE(MatchesBrowsing("confirmation_popup"));
}

// Runs the test once in English and once in Chinese, under names without the hyphen, which gtest
// does not accept.
INSTANTIATE_TEST_SUITE_P(Languages, ConfirmationPopupScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
