// The client account screen, the sign-in screen and the create-account screen over the account
// server: what their columns show, the message band, the provider sign-ins, the newsletter
// consent, the create-account spacing and scrolling.
#include <gtest/gtest.h>

#include "accounts/client_account_view_controller.h"
#include "accounts/create_account_view_controller.h"
#include "accounts/error_popup_view_controller.h"
#include "accounts/profile_account_view_controller.h"
#include "accounts/signin_account_view_controller.h"
#include "engine/tween/tweening.h"
#include "foundation/localisation/localization_manager.h"
#include "tests/accounts/account_screen_test.h"
#include "tests/accounts/recording_backend.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/rect_extensions.h"
#include "ui/messaging/message_bus.h"
#include "ui_components/forms/velmo_text_box.h"

namespace {

using namespace Velmo::Connect;
using Type = ClientAccountData::Type;
using Velmo::UI::Extensions;
using Outcome = Engine::Sdk::ProviderSignIn::Outcome;

// Expected texts go through the same localisation lookup under their keys, so the assertions name
// keys rather than wording.
std::string Term(const char* key) { return Velmo::Loc::LocalizationManager::Localize(key); }

// Fixture for tests that drive whole account screens. Its base supplies the connection, canvas,
// log and frame helpers; this class adds a recording backend behind two static slots of
// VelmoConnect, so a test can read what a screen sent or make a sign-in fail. Tests present a
// screen, fill its boxes by key, invoke a button and pump frames until the outcome shows.
class AccountFormsScreensTest : public Testing::AccountScreenTest {
 protected:
  // The body runs after the members are built, so both slots receive the address of a finished
  // backend. A test that needs a slot empty clears it before it opens a screen.
  AccountFormsScreensTest() {
    VelmoConnect::ProxySlot = &backend;
    VelmoConnect::EmailLoggerSlot = &backend;
  }
  // Walks the form's fields in order and returns the first one with the key. The cast is
  // unchecked, so the key must belong to a text box.
  static Velmo::Components::VelmoTextBox& Box(Velmo::Components::VelmoForm& form, const std::string& key) {
    for (auto& [label, field] : form.Fields())
      if (label == key) return *static_cast<Velmo::Components::VelmoTextBox*>(field);
    // A missing key ends the test with the key as the exception's text instead of handing back a
    // null reference.
    throw std::out_of_range(key);
  }
  // The top edge of a rect below the previous one's bottom, both hung from the same top.
  static float GapBetween(const Velmo::UI::RectFrame& above, const Velmo::UI::RectFrame& below) {
    // Anchored y is negative below the top, hence the sign change. A lower rect at y -130 under
    // one whose bottom is 102 from the top gives 130 - 102 = 28.
    return -below.AnchoredPosition().y - Extensions::GetDistanceFromTopToObjectBottom(above);
  }
  // The type is set before Present so the screen already has it when it is shown. Settle then lets
  // the animated presentation finish, so callers can measure the layout at once.
  std::shared_ptr<ClientAccountViewController> OpenForm(Type type) {
    auto screen = std::make_shared<ClientAccountViewController>();
    screen->SetType(type);
    Origin()->Present(screen, true);
    Settle();
    return screen;
  }

  // Built from the client of the base fixture's connection, which therefore has to exist before
  // this member is initialised.
  Testing::RecordingBackend backend{*connection->client};
};

// Deletion has two buttons and neither form nor submit button, which makes it the type to measure
// button spacing on. The gaps of 28 and 13 are the values its data carries.
TEST_F(AccountFormsScreensTest, TheColumnShowsWhatTheDataHasAndAButtonSpaceOfZeroGivesThirty) {
  auto deletion = OpenForm(Type::DeleteAccount);
  ClientAccountView& view = *deletion->View();
  EXPECT_FALSE(view.FormView().GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.submitButtonContainer->GetGameObject().ActiveSelf());
  EXPECT_NEAR(GapBetween(Extensions::GetRectFrame(*view.subTitle), *view.firstButtonContainer), 28, 0.01);
  EXPECT_NEAR(GapBetween(*view.firstButtonContainer, *view.secondButtonContainer), 13, 0.01);
  EXPECT_EQ(view.firstButton->Text(), Term("account.deletion.buttonkeep"));

  // A copy, so the spaces can be changed without touching the data of the screen on display.
  ClientAccountData data = view.Data();
  data.UnderForm.AboveFirstButtonSpace = 0;
  // A negative space is treated like zero: both gaps measured below come out as 30, not as 0 or
  // -4.
  data.UnderForm.AboveSecondButtonSpace = -4;
  // This view is created without a controller, so the test itself hands it the data and then asks
  // for the layout, in that order.
  auto& custom = Velmo::UI::UIFactory::Create<ClientAccountView>(&canvas.GetTransform());
  custom.SetData(data);
  custom.SetLayout();
  EXPECT_NEAR(GapBetween(Extensions::GetRectFrame(*custom.subTitle), *custom.firstButtonContainer), 30, 0.01);
  EXPECT_NEAR(GapBetween(*custom.firstButtonContainer, *custom.secondButtonContainer), 30, 0.01);

  // A missing form does not hide the submit button: sign-out has no fields, yet its button is
  // active, unlike on the deletion screen above.
  auto signout = OpenForm(Type::Signout);
  EXPECT_FALSE(signout->View()->HasForm());
  EXPECT_TRUE(signout->View()->submitButtonContainer->GetGameObject().ActiveSelf());
}

// Covers the band while it is already up: a second text is dropped with a warning, and the pulse
// is the sign the user gets.
TEST_F(AccountFormsScreensTest, ASecondBandTextKeepsTheFirstWarnsAndPulses) {
  auto screen = OpenForm(Type::MailConnexion);
  ClientAccountView& view = *screen->View();
  screen->ShowMessage("First", IClientAccountController::MessageType::ERROR, "", nullptr);
  Settle();
  EXPECT_TRUE(view.TopMessageDisplayed());
  // The column's top is expected at the band's bottom plus the margin, so the band pushes the
  // content down instead of covering it.
  EXPECT_NEAR(-view.scrollRectFrame->AnchoredPosition().y,
              Extensions::GetDistanceFromTopToObjectBottom(*view.topMessage) + ClientAccountView::topMessageMargins, 0.5)
      << "the column moved under the band";
  screen->ShowMessage("Second", IClientAccountController::MessageType::ERROR, "", nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'ShowMessage' doesn't implement dynamic text swap when already displayed"));
  // A few frames let the pulse grow past 1.01; sampled straight after the call, the scale could
  // still be 1.
  Frames(4);
  EXPECT_EQ(view.topMessageText->Text(), "First");
  EXPECT_GT(view.topMessageCenteredContainer->LocalScale().x, 1.01f) << "the band pulses";

  // The sign-in form has the keys email and password, so an unknown key is logged as an error
  // rather than thrown.
  screen->SetFieldError("nickname", "x");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Cannot set field `nickname` value"));
}

// Two screens are alive when the message goes out, which shows that the sign-in form reacts to it
// and the sign-out screen keeps its title.
TEST_F(AccountFormsScreensTest, AResetEmailRetitlesTheSignInFormAndClearsIt) {
  auto form = OpenForm(Type::MailConnexion);
  auto signout = OpenForm(Type::Signout);
  // Text is entered first; otherwise the empty box checked below would prove nothing.
  Box(form->View()->FormView().Form(), "email").Input().SetText("ada@example.org");
  // No frame runs between Send and the checks, so the screens must have handled the message by the
  // time Send returns.
  Velmo::UI::MessageBus::Send(ResetPasswordEmailSentMessage{});
  EXPECT_EQ(form->View()->HeaderView().Data().Title, Term("reset.email.sent"));
  EXPECT_EQ(Box(form->View()->FormView().Form(), "email").Input().Text(), "");
  EXPECT_EQ(signout->View()->HeaderView().Data().Title, Term("want.disconnect"));
}

// The carousel and the newsletter box do not depend on the loggers and must still be there when
// the buttons are gone.
TEST_F(AccountFormsScreensTest, WithoutLoggersTheSignInScreenShowsNeitherProviderNorMailButtons) {
  // Cleared before Open because the fixture's constructor filled the slot. No providers are
  // plugged in either, so neither kind of button has anything behind it.
  VelmoConnect::EmailLoggerSlot = nullptr;
  Open();
  auto signin = Top<SigninAccountViewController>();
  ASSERT_NE(signin, nullptr);
  EXPECT_TRUE(signin->View()->ConnexionButtons().empty());
  EXPECT_FALSE(signin->View()->mailButtonContainer->GetGameObject().ActiveSelf());
  EXPECT_EQ(signin->View()->CarouselView().Dots().size(), 2u);
  EXPECT_TRUE(signin->View()->NewsletterCheckbox()->GetGameObject().ActiveInHierarchy());
}

// Runs two sign-ins on one screen, first a cancelled Google one, then a successful Facebook one,
// so the second also shows that a cancel leaves the buttons usable.
TEST_F(AccountFormsScreensTest, ProviderSignInsCatchTouchesOnlyForFacebookIgnoreASecondTapAndReportTheConsent) {
  // Providers are plugged in before the screen opens, so it finds them when it sets up its
  // buttons.
  PlugProviders();
  Open();
  auto signin = Top<SigninAccountViewController>();
  const auto& buttons = signin->View()->ConnexionButtons();
  ASSERT_EQ(buttons.size(), 3u);  // registration, Facebook, Google

  // The outcome is chosen before the tap, as the provider answers with whatever is set when the
  // sign-in runs.
  google.TestControls().next = Outcome::Cancelled;
  buttons[2]->OnClick.Invoke();
  EXPECT_EQ(Catchers(), 0) << "a Google sign-in leaves touches open";
  buttons[1]->OnClick.Invoke();  // ignored while Google waits
  // Waits for both the recorded call and the end of the ring, since the ring's end shows that the
  // cancelled sign-in has been handled.
  ASSERT_TRUE(Pump([&] { return google.Recorder().Calls().size() == 1 && !buttons[2]->LoadingRingComponent()->IsAnimating(); }));
  // Extra time for a wrongly queued Facebook call or a popup to turn up before their absence is
  // checked.
  Settle();
  EXPECT_TRUE(facebook.Recorder().Calls().empty());
  EXPECT_EQ(Top<SigninAccountViewController>(), signin) << "a cancelled sign-in shows no popup";

  // Ticking the box means refusing the newsletter, so the consent expected below is false.
  signin->View()->NewsletterCheckbox()->SetChecked(true);
  facebook.TestControls().next = Outcome::Success;
  buttons[1]->OnClick.Invoke();
  EXPECT_EQ(Catchers(), 1) << "a Facebook sign-in blocks touches";
  ASSERT_TRUE(Pump([&] { return Top<ProfileAccountViewController>() != nullptr; }));
  EXPECT_EQ(backend.newsletterConsent, false) << "the box was ticked";
  EXPECT_EQ(Navigation::Instance()->Controllers().size(), 2u) << "the profile stacks on the sign-in screen";
}

// The same sign-up is sent three ways. Consent is "True" when the user came through the sign-in
// screen and left the box unticked; a ticked box, or a create-account screen presented directly,
// gives "False".
TEST_F(AccountFormsScreensTest, TheSignUpSendsTheConsentOnlyWhenTheBoxWasSeenUnticked) {
  struct Case {
    const char* how;
    // The payload carries the consent as text, so the expected value is a string and not a bool.
    std::string expected;
  } cases[] = {{"registration", "True"}, {"ticked", "False"}, {"direct", "False"}};
  // Numbers the addresses player0, player1 and player2. The accounts stay on the server between
  // rounds, so a repeated address would be refused as already in use.
  int n = 0;
  for (const Case& c : cases) {
    Open();
    auto signin = Top<SigninAccountViewController>();
    if (std::string(c.how) == "ticked") signin->View()->NewsletterCheckbox()->SetChecked(true);
    // Present goes around PresentMailRegistration, the call by which the sign-in screen hands on
    // the state of its box.
    if (std::string(c.how) == "direct") Navigation::Instance()->Present<CreateAccountScreen>(true);
    else signin->PresentMailRegistration(true);
    Settle();
    auto create = Top<CreateAccountViewController>();
    ASSERT_NE(create, nullptr) << c.how;
    auto& form = create->View()->FormView().Form();
    Box(form, "email").Input().SetText("player" + std::to_string(n++) + "@example.org");
    Box(form, "password").Input().SetText(Testing::kAccountPassword);
    Box(form, "firstName").Input().SetText("Ada");
    Box(form, "lastName").Input().SetText("Lune");
    create->View()->submitButton->OnClick.Invoke();
    ASSERT_TRUE(Pump([&] { return Top<ProfileAccountViewController>() != nullptr; })) << c.how;
    ASSERT_TRUE(backend.signUpPayload.has_value());
    EXPECT_EQ(backend.signUpPayload->at("newsletterConsent"), c.expected) << c.how;
    EXPECT_EQ(backend.signUpPayload->at("firstName"), "Ada");
    // Each round must end signed out with no screens left. If the user were still signed in, the
    // next Open would start on the profile and find no newsletter box.
    Navigation::Instance()->DismissAll(false);
    connection->client->SignOut([] {});
    ASSERT_TRUE(Pump([] { return !VelmoConnect::IsUserSignedIn(); }));
    Settle();
  }
}

// Two failures on one screen: a refused sign-up marks the email field, while an accepted sign-up
// whose sign-in then fails brings a popup.
TEST_F(AccountFormsScreensTest, AnEmailInUseMarksItsFieldAndAFailedSignInAfterSignUpStaysWithAPopup) {
  // Leaves an account under this address with nobody signed in, which is what makes the first
  // submission collide.
  SignUpAndOut("ada@example.org");
  Open();
  Navigation::Instance()->Present<CreateAccountScreen>(true);
  Settle();
  auto create = Top<CreateAccountViewController>();
  auto& form = create->View()->FormView().Form();
  Box(form, "email").Input().SetText("ada@example.org");
  Box(form, "password").Input().SetText(Testing::kAccountPassword);
  Box(form, "firstName").Input().SetText("Bea");
  Box(form, "lastName").Input().SetText("Sol");
  create->View()->submitButton->OnClick.Invoke();
  // The touch catcher stands while the request runs, so its removal tells that the answer has been
  // handled.
  ASSERT_TRUE(Pump([&] { return Catchers() == 0; }));
  // The error is shown in the title of the box, which is a member of the derived class.
  auto& email = static_cast<Velmo::Components::ClassicVelmoTextBox&>(Box(form, "email"));
  EXPECT_EQ(email.title->Text(), Term("account.email.alreadyinuse"));
  EXPECT_EQ(Box(form, "firstName").Input().Text(), "Bea") << "the other entries stay";

  // From here account creation still succeeds and the sign-in after it fails. The address is
  // changed too, or the submission would stop at the email error again.
  backend.failSignIn = true;
  email.Input().SetText("bea@example.org");
  create->View()->submitButton->OnClick.Invoke();
  ASSERT_TRUE(Pump([&] { return Top<ErrorPopupViewController>() != nullptr; }));
  EXPECT_EQ(Top<ErrorPopupViewController>()->Key(), "unknown.error.please.retry");
  EXPECT_EQ(create->presentedViewController(), Top<ErrorPopupViewController>()) << "left on the create-account screen";
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Sign In using MailSignUp encountered an error (Unknown): "));
}

// Tries a range of phone heights. With a gap of 30 or more the content is spaced evenly; below 30
// it scrolls. The limit is strict, so exactly 30 does not scroll.
TEST_F(AccountFormsScreensTest, TheCreateAccountGapSpacesOrScrollsAroundThirty) {
  int scrolling = 0, spaced = 0;
  for (int height : {560, 600, 640, 680, 720, 800, 900}) {
    Screen(375, height, Engine::DeviceKind::Phone);
    Frame();  // the root canvas takes the new size
    auto create = std::make_shared<CreateAccountViewController>();
    Origin()->Present(create, false);
    CreateAccountView& view = *create->View();
    view.SetLayout();
    const float gap = view.Gap();
    EXPECT_EQ(view.Scrolls(), gap < 30) << height;
    EXPECT_EQ(view.scrollRect->vertical(), gap < 30) << height;
    // Both branches name an int variable, so the increment applies to the chosen counter itself.
    ++(view.Scrolls() ? scrolling : spaced);
    if (!view.Scrolls()) {
      // Without scrolling, the same gap stands above and below the scroll rect, between header and
      // fields and between fields and button.
      EXPECT_NEAR(GapBetween(view.HeaderView().RectFrame(), *view.scrollRectFrame), gap, 0.01) << height;
      EXPECT_NEAR(GapBetween(*view.scrollRectFrame, *view.submitButtonContainer), gap, 0.01) << height;
    }
    // Dismissed each round, so the next height starts with nothing presented.
    Origin()->Dismiss(false);
  }
  // Guards the loop itself: if the heights all fell on one side of 30, the other layout would go
  // untested.
  EXPECT_GT(scrolling, 0);
  EXPECT_GT(spaced, 0);
}

// ScrollTo moves the content just far enough: a field below the visible part ends on the bottom
// edge, one above it on the top edge.
TEST_F(AccountFormsScreensTest, ScrollToBringsAFailingFieldIntoTheScrollRect) {
  // The smallest height of the test above; the content has to overflow, or there would be nothing
  // to scroll.
  Screen(375, 560, Engine::DeviceKind::Phone);
  auto create = std::make_shared<CreateAccountViewController>();
  Origin()->Present(create, false);
  CreateAccountView& view = *create->View();
  view.SetLayout();
  ASSERT_TRUE(view.Scrolls());
  const float before = view.scrollContent->AnchoredPosition().y;
  auto& last = Box(view.FormView().Form(), "lastName");
  create->View()->submitButton->OnClick.Invoke();  // every field fails: the first is in view
  Frames(20);
  EXPECT_NEAR(view.scrollContent->AnchoredPosition().y, before, 0.01);
  view.ScrollTo(last);
  Frames(20);
  // World rects give y as the bottom edge, so equal y values mean aligned bottoms, and y plus
  // height is the top edge.
  const Engine::Rect rect = Velmo::UI::RectExtensions::GetWorldRect(*view.scrollRectFrame);
  const Engine::Rect field = Velmo::UI::RectExtensions::GetWorldRect(last.RectFrame());
  EXPECT_NEAR(field.y, rect.y, 0.5) << "the field's bottom on the scroll rect's bottom";
  auto& first = Box(view.FormView().Form(), "email");
  // Scrolling back from the last field approaches the first one from below, so this time the tops
  // must meet.
  view.ScrollTo(first);
  Frames(20);
  const Engine::Rect top = Velmo::UI::RectExtensions::GetWorldRect(first.RectFrame());
  EXPECT_NEAR(top.y + top.height, rect.y + rect.height, 0.5) << "the first field's top on the scroll rect's top";
}

}  // namespace
