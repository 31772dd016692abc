// The profile screen (its card, the shrink rule, the outdated game, a name change), the alert
// popup and the account incitation popup, over the account server.
#include <gtest/gtest.h>

#include "accounts/account_incitation_popup_view_controller.h"
#include "accounts/alert_popup_view_controller.h"
#include "accounts/client_account_view_controller.h"
#include "accounts/profile_account_view_controller.h"
#include "accounts/signin_account_view_controller.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "services/analytics/velmo_analytics.h"
#include "tests/accounts/account_screen_test.h"
#include "tests/accounts/recording_backend.h"
#include "ui/controllers/ui_factory.h"
#include "ui_components/forms/velmo_text_box.h"

namespace {

using namespace Velmo::Connect;
using Type = ClientAccountData::Type;
using Velmo::UI::Extensions;
using Outcome = Engine::Sdk::ProviderSignIn::Outcome;

// The text for a key in the current language, so the tests compare with the game's own terms
// instead of copies of them.
std::string Term(const char* key) { return Velmo::Loc::LocalisationPackageExtensions::Localized(key); }

class ProfileAndPopupsTest : public Testing::AccountScreenTest {};

TEST_F(ProfileAndPopupsTest, AnEmailUsersCardShowsTheNameAsTypedAndANameChangeShowsOnIt) {
  SignUp("ada@example.org");
  // The name holds markup on purpose. First and last name are joined by a space, so the wait below
  // looks for "<b>Ada</b> Lune".
  connection->client->UpdateDisplayName("<b>Ada</b>", "Lune", [](bool, auto) {});
  ASSERT_TRUE(Pump([] { return UserProfile::Displayname() == "<b>Ada</b> Lune"; }));
  Open();
  auto profile = Top<ProfileAccountViewController>();
  ProfileAccountView& view = *profile->View();
  EXPECT_EQ(view.nameText->Text(), "<b>Ada</b> Lune");
  EXPECT_FALSE(view.nameText->RichText()) << "a player's name shows as typed";
  // The laid-out text still has the tags, which shows they were drawn as characters and not taken
  // as formatting.
  EXPECT_EQ(view.nameText->GetLayout().PlainText(), "<b>Ada</b> Lune");
  EXPECT_TRUE(view.cardButtonContainer->GetGameObject().ActiveSelf());
  EXPECT_TRUE(view.changePasswordLinkContainer->GetGameObject().ActiveSelf());
  // No birth gem: the circle's text and a pink card.
  EXPECT_TRUE(view.circleText->GetGameObject().ActiveSelf());
  EXPECT_EQ(view.circleText->Text(), Term("birth.gem"));
  EXPECT_EQ(view.cardButton->TopColor(), Velmo::Utility::ColorExtensions::ToColor("#FA246E"));

  view.cardButton->OnClick.Invoke();
  Settle();
  auto form = Top<ClientAccountViewController>();
  ASSERT_EQ(form->Type(), Type::ModifyUserInfo);
  // Any field other than "firstName" gets "Sol", which fits a form with just a first and a last
  // name.
  for (auto& [key, field] : form->View()->FormView().Form().Fields())
    static_cast<Velmo::Components::VelmoTextBox*>(field)->Input().SetText(key == "firstName" ? "Bea" : "Sol");
  form->View()->SubmitButton()->OnClick.Invoke();
  // Comparing the pointer shows that the form closed back onto the same profile, not a new one, so
  // the view reference taken above is still the one on screen.
  ASSERT_TRUE(Pump([&] { return Top<ProfileAccountViewController>() == profile; }));
  EXPECT_EQ(view.nameText->Text(), "Bea Sol");
}

TEST_F(ProfileAndPopupsTest, TheSelectorsGemGoesThroughTheFacadeAndAGemOutsideTheCatalogueShowsNone) {
  Testing::RecordingBackend backend{*connection->client};
  // The recorder stands in the facade's slot in front of the real client. It notes the gem id, and
  // the id still reaches the user's data through the client, as the wait below requires.
  VelmoConnect::ProxySlot = &backend;
  SignUp("ada@example.org");
  Open();
  auto profile = Top<ProfileAccountViewController>();
  void* over = nullptr;
  // Plays the part of the gem selector: it answers at once, inside the button's press, so the two
  // checks after the press need no frames between them.
  VelmoConnect::PresentBirthdateSelectorDelegate = [&](void* controller, IBirthGemSelectorLogicDelegate& logic) {
    over = controller;
    logic.OnDateSelected("not-a-gem");
  };
  profile->View()->circleDotButton->OnClick.Invoke();
  EXPECT_EQ(over, profile.get());
  EXPECT_EQ(backend.birthGemId, "not-a-gem");
  ASSERT_TRUE(Pump([] { return UserProfile::BirthGemId() == "not-a-gem"; }));
  // Called by hand to draw the card again with the id that has now arrived; an id missing from the
  // catalogue leaves no gem, brings the circle's text back and logs a warning.
  profile->View()->SetGem();
  EXPECT_EQ(profile->View()->ShownGem(), nullptr);
  EXPECT_TRUE(profile->View()->circleText->GetGameObject().ActiveSelf());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "The birth gem 'not-a-gem' is not in the catalogue"));
  VelmoConnect::ProxySlot = connection->client.get();  // the recorder goes with this test
}

TEST_F(ProfileAndPopupsTest, AProviderUserHasNoCardButtonNorPasswordLink) {
  PlugProviders();
  // Set after PlugProviders and before the sign-in, which takes its outcome from here.
  google.TestControls().next = Outcome::Success;
  bool done = false;
  googleLogger->GoogleSignIn([&](bool, const std::string&, SignInError) { done = true; });
  ASSERT_TRUE(Pump([&] { return done; }));
  Open();
  ProfileAccountView& view = *Top<ProfileAccountViewController>()->View();
  EXPECT_FALSE(view.cardButtonContainer->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.changePasswordLinkContainer->GetGameObject().ActiveSelf());
  // Positions go negative downwards, so the minus sign gives the distance from the top. With the
  // card's bottom at 400 and the link at -420, the gap would be 20, and it has to equal
  // cardBottomMargin.
  EXPECT_NEAR(-view.disconnectLinkContainer->AnchoredPosition().y - Extensions::GetDistanceFromTopToObjectBottom(*view.card),
              view.cardBottomMargin, 0.01)
      << "the disconnect link moves up under the card";
}

TEST_F(ProfileAndPopupsTest, TheFreeSpaceAboveTheCardShrinksWithTheHeaderThenGoes) {
  SignUp("ada@example.org");
  // Count how many heights fall in each case. The checks at the end demand at least one of each,
  // so that a change in sizes cannot leave a branch of the loop untested.
  int whole = 0, shrunk = 0, gone = 0;
  for (int height : {900, 720, 690, 660, 640, 620, 600, 580, 540, 500}) {
    Screen(375, height, Engine::DeviceKind::Phone);
    // One frame after the change of device, so the new size is in place before the profile is laid
    // out.
    Frame();
    auto profile = std::make_shared<ProfileAccountViewController>();
    Origin()->Present(profile, false);
    ProfileAccountView& view = *profile->View();
    view.SetLayout();
    const float s = view.PuppetSpace();
    // The order matters: the title's height is read first, as the profile left it, and only then
    // does header.SetLayout lay the header out by itself, giving the full height to compare with.
    VelmoConnectHeaderView& header = view.HeaderView();
    auto& title = Extensions::GetRectFrame(*header.title);
    const float titleHeight = Extensions::Height(title);
    header.SetLayout();
    const float fullTitle = Extensions::Height(title);
    if (s == view.puppetSize) {
      ++whole;
    } else if (s > 0) {
      ++shrunk;
      // The space may lose only a share of its size below minimalPuppetRatio. Were the size 100
      // and the ratio 0.7, a space of 40 would pass, having lost 60, while 25 would not, and the
      // space should then be 0.
      EXPECT_LT(view.puppetSize - s, view.puppetSize * view.minimalPuppetRatio) << height;
      EXPECT_LT(titleHeight, fullTitle) << height << ": the header shrinks with the space";
    } else {
      ++gone;
      EXPECT_FLOAT_EQ(titleHeight, fullTitle) << height << ": past 70 % the header keeps its size";
    }
    // In all three cases the card starts below the header by the remaining space plus its margin;
    // with no space left, only the margin remains.
    EXPECT_NEAR(-view.card->AnchoredPosition().y - Extensions::GetDistanceFromTopToObjectBottom(header.RectFrame()),
                s + view.cardTopMargin, 0.01)
        << height;
    // Closed without animation, so the origin is free to present the next height's profile
    // straight away.
    Origin()->Dismiss(false);
  }
  EXPECT_GT(whole, 0);
  EXPECT_GT(shrunk, 0);
  EXPECT_GT(gone, 0);
}

TEST_F(ProfileAndPopupsTest, AnOutdatedGameShowsTheConflictHeaderAndTheAlertOnceOnAStackedProfileOnly) {
  SignUp("ada@example.org");
  VelmoConnect::CheckGameUpToDate = [] { return false; };
  Open();
  auto root = Top<ProfileAccountViewController>();
  // Top gives null when the topmost controller has another type, so an alert over the profile
  // would fail here.
  ASSERT_NE(root, nullptr) << "the root profile shows no alert";
  const VelmoConnectHeaderData& header = root->View()->HeaderView().Data();
  EXPECT_EQ(header.Title, Term("account.save.conflict.title1"));
  EXPECT_EQ(header.SubTitleLink, Term("account.save.conflict.link1"));
  EXPECT_EQ(header.TitleFontSize, 15.0f);
  ASSERT_TRUE(header.HasSubTitleLink());

  Navigation::Instance()->DismissAll(false);
  Settle();
  // A stacked profile after a sign-in: the alert, once.
  connection->client->SignOut([] {});
  ASSERT_TRUE(Pump([] { return !VelmoConnect::IsUserSignedIn(); }));
  Open();
  auto signin = Top<SigninAccountViewController>();
  signin->PresentMailConnexion(true);
  Settle();
  auto form = Top<ClientAccountViewController>();
  // Typed by position: the e-mail field has to come first and the password second.
  const char* values[] = {"ada@example.org", Testing::kAccountPassword};
  int i = 0;
  for (auto& [key, field] : form->View()->FormView().Form().Fields())
    static_cast<Velmo::Components::VelmoTextBox*>(field)->Input().SetText(values[i++]);
  form->View()->SubmitButton()->OnClick.Invoke();
  ASSERT_TRUE(Pump([&] { return Top<AlertPopupViewController>() != nullptr; }));
  auto alert = Top<AlertPopupViewController>();
  EXPECT_EQ(alert->View()->title->Text(), Term("account.update.warning"));
  alert->View()->button->OnClick.Invoke();
  Settle();
  EXPECT_EQ(Top<AlertPopupViewController>(), alert) << "its button leaves it open";
  // Closed by the test, as the button does not do it; the stacked profile is then on top again and
  // can be asked whether it would check once more.
  alert->Dismiss(true);
  Settle();
  auto stacked = Top<ProfileAccountViewController>();
  ASSERT_NE(stacked, nullptr);
  EXPECT_FALSE(stacked->ChecksGameVersion()) << "shown once";
}

TEST_F(ProfileAndPopupsTest, AnAlertWithoutATitlePlacesItsMessageAt35) {
  AlertPopupData data;
  data.Message = "Hello";
  data.ButtonStyle.Text = "OK";
  auto alert = std::make_shared<AlertPopupViewController>(data);
  Origin()->Present(alert, true);
  Settle();
  AlertPopupView& view = *alert->View();
  EXPECT_FALSE(view.title->GetGameObject().ActiveSelf());
  EXPECT_NEAR(-Extensions::GetRectFrame(*view.message).AnchoredPosition().y, 35, 0.01);
  // The width is 80 % of the screen up to 400: here 0.8 x 375 = 300, while a screen 600 wide would
  // give 480 and be held at 400.
  EXPECT_NEAR(Extensions::Width(*view.popupContainer), std::min(0.8f * 375, 400.0f), 0.01);

  data.Title = "Title";
  auto titled = std::make_shared<AlertPopupViewController>(data);
  alert->Present(titled, true);
  Settle();
  EXPECT_NEAR(-Extensions::GetRectFrame(*titled->View()->title).AnchoredPosition().y, 35, 0.01);
  // With a title, the message starts 15 below the title's bottom: a title ending at 60 would put
  // it at 75. The title takes over the place at 35.
  EXPECT_NEAR(-Extensions::GetRectFrame(*titled->View()->message).AnchoredPosition().y,
              Extensions::GetDistanceFromTopToObjectBottom(Extensions::GetRectFrame(*titled->View()->title)) + 15, 0.01);
}

// The names of the analytics events logged.
struct EventNames : Velmo::Analytics::VelmoAnalytics::IAnalyticsLogger {
  // Registers itself for its lifetime and removes itself in the destructor, so the analytics keep
  // no pointer to it after the test's scope ends.
  EventNames() { Velmo::Analytics::VelmoAnalytics::SetupAnalyticsLogger({this}); }
  ~EventNames() override { Velmo::Analytics::VelmoAnalytics::RemoveAnalyticsLogger(this); }
  void LogEvent(const std::string& name, const Velmo::Analytics::VelmoAnalytics::Parameters&) override {
    names.push_back(name);
  }
  std::vector<std::string> names;
};

TEST_F(ProfileAndPopupsTest, AcceptingTheIncitationOpensTheAccountScreensAndClosingThemLeavesNoPopup) {
  EventNames events;
  auto popup = std::make_shared<AccountIncitationPopupViewController>();
  Origin()->Present(popup, true);
  Settle();
  EXPECT_EQ(popup->View()->subtitle->Text(), Term("account.create.popup.text"));
  popup->View()->acceptButton->OnClick.Invoke();
  Settle();
  EXPECT_EQ(AccountAnalytics::accessAccountMenu, AccountAnalytics::AccessAccountMenu::Popup);
  // The whole list is compared, so a second event, or one logged when the popup appears, would
  // fail too.
  EXPECT_EQ(events.names, std::vector<std::string>{"sign_up_popup_click"});
  ASSERT_NE(Top<SigninAccountViewController>(), nullptr);
  Navigation::Instance()->Dismiss(true);
  // Two seconds, or 120 frames, for the closing to run out. The count of 0 means that the
  // incitation popup has gone as well, and not only the account screens that replaced it on top.
  Settle(2);
  EXPECT_EQ(PresentedCount(), 0);
}

}  // namespace
