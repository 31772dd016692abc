// The account form screens' table and their actions, on a small screen of real form fields
// and a real VelmoButton, against the account server on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "accounts/account_analytics.h"
#include "accounts/client_account_data_type_extension.h"
#include "accounts/velmo_connect_navigation_controller.h"
#include "engine/core/color_utility.h"
#include "engine/core/game_object.h"
#include "engine/io/settings_store.h"
#include "engine/core/templates.h"
#include "engine/net/reachability.h"
#include "foundation/events/events_manager.h"
#include "foundation/network/velmo_network.h"
#include "foundation/prefs/secured_prefs.h"
#include "services/accounts/account_server_client.h"
#include "services/accounts/velmo_connect.h"
#include "tests/services/accounts/account_connection.h"
#include "tests/support/http/pump.h"
#include "tests/ui_components/component_test.h"
#include "tools/account_server/account_server.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/messaging/message_bus.h"
#include "ui_components/forms/velmo_text_box.h"

namespace {

using namespace Velmo::Connect;
using Type = ClientAccountData::Type;
using Velmo::Components::FormField;
using Velmo::Components::VelmoForm;
// Must match the password that SignUp registers, since the sign-in and deletion tests type it to
// prove who the user is.
constexpr const char* kPassword = Testing::kAccountPassword;

std::string Term(const char* key) { return Velmo::Loc::LocalizationManager::Localize(key); }

// A form screen that records what the actions tell it.
class RecordingScreen : public IClientAccountController {
 public:
  // The type is fixed for the screen's life and returned by Type, the one answer this recorder
  // gives back; everything else it takes in.
  explicit RecordingScreen(ClientAccountData::Type type) : type_(type) {}
  ClientAccountData::Type Type() const override { return type_; }
  void ShowMessage(const std::string& message, MessageType, const std::string& linkText,
                   std::function<void()> linkAction) override {
    // A later message overwrites an earlier one, whereas field errors and popups pile up in call
    // order. The message type is not kept.
    band = message;
    bandLink = linkText;
    bandAction = std::move(linkAction);
  }
  // Key and text are joined, so one comparison checks both, as in "password: " followed by the
  // localised error.
  void SetFieldError(const std::string& key, const std::string& error) override { fieldErrors.push_back(key + ": " + error); }
  void SetHeaderTitleTextUnchecked(const std::string& text) override { headerTitle = text; }
  void PresentErrorPopup(const std::string& key) override { popups.push_back(key); }

  // Empty means that nothing was shown; the tests wait for band to become non-empty as the sign of
  // an answer.
  std::string band, bandLink, headerTitle;
  std::function<void()> bandAction;
  std::vector<std::string> fieldErrors, popups;

 private:
  ClientAccountData::Type type_;
};

// A stacked screen that counts its unloads and tells when it starts to go.
class CountingScreen : public Velmo::UI::UIViewController {
 public:
  // Keeps a reference to the caller's counter, so the counter has to outlive the screen. The
  // callback is owned by the screen.
  CountingScreen(int& unloads, std::function<void()> onDisappear) : unloads_(unloads), onDisappear_(std::move(onDisappear)) {}
  // Runs at the start of the disappearance, before the unload is counted, so the callback sees the
  // state the dismissal began in.
  void ViewWillDisappear() override { onDisappear_(); }
  void ViewWillUnload() override { ++unloads_; }

 private:
  int& unloads_;
  std::function<void()> onDisappear_;
};

// Fixture that runs the submit actions against a loopback server without the real account screens.
// Make builds a form for a type around a recording controller, while the navigation's factories
// put counting screens on the stack and log which screen was asked for. The touch catchers are
// sampled at the moments of opening and dismissal, because the order of catcher removal and
// navigation is what several tests check.
class AccountFormsTest : public Testing::ComponentTest {
 protected:
  AccountFormsTest() {
    // Set before the settings store and the connection are started, so files kept under the
    // persistent path land in this test's own directory.
    Engine::Paths::SetPersistent(dir.Path() / "persistent");
    Engine::SettingsStore::UseFile();
    connection = std::make_unique<Testing::AccountConnection>(server);
    // The root has to be set so that presented screens have a controller to stand on; the
    // navigation is built over the same one.
    Velmo::UI::UIViewController::SetRootController(origin);
    origin->MainView().SetBackgroundActive(false);  // the test canvas under it takes the touches
    // The number is the enum value, so "client 5" stands for ForgotPassword and "client 0" for
    // MailConnexion. The type is dereferenced unchecked: this screen must be presented with one.
    navigation->Register<ClientAccountScreen>([this](std::optional<Type> type) {
      opened.push_back("client " + std::to_string(static_cast<int>(*type)));
      return Counting();
    });
    navigation->Register<ProfileScreen>([this](std::optional<Type>) {
      opened.push_back("profile");
      // Sampled inside the factory, before any presentation starts, so a catcher put up by the
      // transition is not counted.
      catchersAtOpen = Catchers();
      return presentProfile ? Counting() : nullptr;
    });
    navigation->Register<CreateAccountScreen>([this](std::optional<Type>) {
      opened.push_back("create");
      return Counting();
    });
    // The submit actions reach the navigation through this static instance, so it must be set
    // before a test submits a form.
    VelmoConnectNavigationController::SetInstance(navigation);
  }
  // A screen for the stack; the catchers standing as it starts to go are recorded.
  std::shared_ptr<CountingScreen> Counting() {
    // The screen refers to the fixture's counter and captures the fixture itself, so it must not
    // outlive the test.
    return std::make_shared<CountingScreen>(dismissed, [this] { catchersAtDismiss = Catchers(); });
  }
  // Takes down the static state before the members go. The registered factories capture this
  // fixture, so the shared navigation instance is cleared first.
  ~AccountFormsTest() override {
    VelmoConnectNavigationController::SetInstance(nullptr);
    Velmo::UI::UIViewController::CleanGlobalCatch();
    connection.reset();
    // Reachability is global to the process, and the offline test switches it off; left that way,
    // later tests would start without a network.
    Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::ReachableViaLocalAreaNetwork);
  }

  // The screen of a type: its data, a form of its fields, and the submit button.
  struct Screen {
    // Held by pointer so that its address stays the same when the struct is returned from Make;
    // the data's actions were built around that object.
    std::unique_ptr<RecordingScreen> controller;
    ClientAccountData data;
    std::unique_ptr<VelmoForm> form;
    // Not owned here: the button is created under the canvas and belongs to its tree.
    Velmo::UI::VelmoButton* button = nullptr;
  };
  // Assembles what a real screen would: the controller first, because the data's actions need it,
  // then the form around those actions, then the fields.
  Screen Make(Type type) {
    Screen s;
    s.controller = std::make_unique<RecordingScreen>(type);
    s.data = ClientAccountDataTypeExtension::Data(type, *s.controller);
    s.form = std::make_unique<VelmoForm>(s.data.FormData.SubmitAction, s.data.FormData.ErrorAction);
    // Sign-out and the first deletion screen have no fields at all, so the optional is empty and
    // their form stays without entries.
    if (s.data.FormData.Fields)
      for (auto& [key, field] : *s.data.FormData.Fields) {
        Place(*field, {300, 80});
        s.form->AddField(*field, key);
      }
    // A real button from the template, because the submit actions drive its loading ring and the
    // tests time themselves by that ring's end.
    s.button = Engine::Templates::Instantiate("VelmoButton", &canvas.GetTransform()).GetComponent<Velmo::UI::VelmoButton>();
    return s;
  }
  // For types with a form only, since Fields is dereferenced unchecked. A key that matches no
  // field changes nothing and reports nothing.
  static void Fill(Screen& s, const std::string& key, const std::string& text) {
    for (auto& [k, field] : *s.data.FormData.Fields)
      if (k == key) static_cast<Velmo::Components::VelmoTextBox*>(field)->Input().SetText(text);
  }
  int Catchers() {
    int n = 0;
    // An object marked for destruction can still be found in the scene for a while. Leaving it out
    // makes the count drop as soon as the catcher is released.
    for (auto* o : app.GetScene().FindGameObjectsWithTag(Velmo::UI::UIViewController::kGlobalCatchTag, true))
      if (!o->IsDestroyPending()) ++n;
    return n;
  }
  // Runs the app until the condition holds and returns false if it never does, which is why
  // callers wrap it in ASSERT_TRUE.
  bool Pump(const std::function<bool()>& condition) { return Testing::PumpUntil(app, condition); }
  // Passes this fixture's Pump on, so the app's frames keep running while the connection waits for
  // the server. The new user is left signed in.
  void SignUp(const std::string& email) {
    connection->SignUp(email, [this](const std::function<bool()>& c) { return Pump(c); });
  }

  Engine::UI::Canvas& canvas = RootCanvas();
  Testing::TempDir dir;
  // The database lies in the temporary directory, so dir has to be declared before the server.
  AccountServer::Server server{dir.Path() / "accounts.db", std::nullopt};
  std::unique_ptr<Testing::AccountConnection> connection;
  int dismissed = 0;
  // The catchers standing when the branch opened the profile or dismissed the screen.
  int catchersAtOpen = -1, catchersAtDismiss = -1;
  bool presentProfile = true;  // false: the profile's factory records the opening and presents nothing
  std::shared_ptr<Velmo::UI::UIViewController> origin = std::make_shared<Velmo::UI::UIViewController>();
  // Built over origin, which is declared just above it and so already exists.
  std::shared_ptr<VelmoConnectNavigationController> navigation =
      std::make_shared<VelmoConnectNavigationController>(origin);
  // Every factory call in order. Returning to a screen already on the stack makes no factory call
  // and so adds no entry.
  std::vector<std::string> opened;
};

// One row for each type, checked against the data built for it; details that single types have on
// their own follow after the loop.
TEST_F(AccountFormsTest, TheTableOfEveryType) {
  struct Row {
    Type type;
    std::vector<std::string> fields;  // empty with hasForm false: no form
    bool hasForm;
    const char* submit;  // nullptr: no submit button
    const char* top;     // the submit button's top gradient
    float aboveButton, space;
    const char* title;
    const char* link;    // under the form
  } rows[] = {
      {Type::MailConnexion, {"email", "password"}, true, "connexion", "#72D997", 23, 30, "velmo.account.connexion", "forgot.password"},
      {Type::ModifyUserInfo, {"firstName", "lastName"}, true, "send", "#72D997", 30, 30, "modify.parameters", nullptr},
      {Type::Signout, {}, false, "account.logout", "#FA246E", 0, 23, "want.disconnect", nullptr},
      {Type::ModifyPassword, {"password"}, true, "send", "#72D997", 23, 30, "account.password.confirmation", "forgot.password"},
      {Type::ModifyPasswordPasswordVerified, {"password", "password2"}, true, "change.password", "#72D997", 30, 30, "create.password", nullptr},
      {Type::ForgotPassword, {"email"}, true, "reset.password", "#72D997", 23, 30, "forgot.password", nullptr},
      {Type::DeleteAccount, {}, false, nullptr, nullptr, 0, 13, nullptr, nullptr},
      {Type::DeleteAccountConfirmation, {"password"}, true, "account.deletion.buttondelete", "#FA246E", 23, 30, "account.password.confirmation", "forgot.password"},
  };
  for (const Row& row : rows) {
    RecordingScreen screen(row.type);
    const ClientAccountData data = ClientAccountDataTypeExtension::Data(row.type, screen);
    // Printed with each expectation, so a failure tells which type's row it came from.
    const int t = static_cast<int>(row.type);
    // An assertion that stops the test, as a wrong form state would make the remaining checks of
    // the row meaningless.
    ASSERT_EQ(data.FormData.Fields.has_value(), row.hasForm) << t;
    std::vector<std::string> keys;
    if (data.FormData.Fields)
      for (auto& [key, field] : *data.FormData.Fields) keys.push_back(key);
    // Compares the order too: the fields must come in the order in which the row lists them.
    EXPECT_EQ(keys, row.fields) << t;
    // Action and button go together: a type without a submit button must carry no submit action.
    EXPECT_EQ(static_cast<bool>(data.FormData.SubmitAction), row.submit != nullptr) << t;
    if (row.submit) {
      EXPECT_EQ(data.UnderForm.SubmitButtonStyle.Text, Term(row.submit)) << t;
      Engine::Color top;
      Engine::ColorUtility::TryParseHtmlString(row.top, top);
      // The expected colour is parsed from its hex text and both sides are turned back into RGB
      // text, so tiny float differences and alpha play no part.
      EXPECT_EQ(Engine::ColorUtility::ToHtmlStringRGB(data.UnderForm.SubmitButtonStyle.TopGradient),
                Engine::ColorUtility::ToHtmlStringRGB(top)) << t;
    }
    EXPECT_EQ(data.UnderForm.AboveButtonSpace, row.aboveButton) << t;
    EXPECT_EQ(data.SpaceBetweenHeaderAndContent, row.space) << t;
    // A null entry in the row stands for an empty text in the data.
    EXPECT_EQ(data.HeaderData.Title, row.title ? Term(row.title) : "") << t;
    EXPECT_EQ(data.UnderForm.UnderFormLink, row.link ? Term(row.link) : "") << t;
    // The link's text and its action must be present together or missing together.
    EXPECT_EQ(static_cast<bool>(data.UnderForm.UnderFormLinkAction), row.link != nullptr) << t;
  }
  RecordingScreen deletion(Type::DeleteAccount);
  const ClientAccountData d = ClientAccountDataTypeExtension::Data(Type::DeleteAccount, deletion);
  EXPECT_EQ(d.UnderForm.Title, Term("account.deletion.title"));
  EXPECT_EQ(d.UnderForm.AboveFirstButtonSpace, 28);
  EXPECT_EQ(d.UnderForm.AboveSecondButtonSpace, 13);
  EXPECT_EQ(d.UnderForm.UnderButtonSpace, 24);
  EXPECT_EQ(d.UnderForm.SecondButtonStyle.Text, Term("account.deletion.buttondelete"));
  RecordingScreen sign(Type::MailConnexion);
  EXPECT_EQ(ClientAccountDataTypeExtension::Data(Type::MailConnexion, sign).HeaderData.SubTitleLink,
            Term("no.velmo.account.signup"));

  // 8 lies outside the table and is forced in by the cast, to reach the branch that rejects
  // unknown types. The number must appear in the error's text.
  RecordingScreen other(static_cast<Type>(8));
  try {
    ClientAccountDataTypeExtension::Data(static_cast<Type>(8), other);
    ADD_FAILURE() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Unhandled ClientAccountData.Type value: 8");
  }
}

// Checks the order at the end of a sign-in: ring ends, catcher goes, profile opens. Touches are
// blocked during the whole wait and get through afterwards.
TEST_F(AccountFormsTest, SignInBlocksTouchesUntilTheRingHasEndedThenOpensTheProfile) {
  presentProfile = false;  // no presentation: its own transition catcher would stand on the last frame
  SignUp("ada@example.org");
  Screen s = Make(Type::MailConnexion);
  Fill(s, "email", "ada@example.org");
  Fill(s, "password", kPassword);
  // Another control of the screen, at its bottom.
  Testing::EventLog touches;
  // Placed on the same canvas as the form but not part of it, so whether it hears a tap shows
  // whether the catcher covers the entire screen.
  auto& other = ImageAt(canvas.GetTransform(), "Other", {200, 40}, {0, -170});
  other.GetGameObject().AddComponent<Testing::RecordingHandler>(touches);
  const Engine::Vector2 onOther = Px(100, 30);
  ASSERT_TRUE(s.form->Submit(s.button));
  // Checked with no frame in between, so the catcher must go up within Submit itself and leave no
  // moment for a second tap.
  EXPECT_EQ(Catchers(), 1);
  Tap(onOther);  // during the ring: the catcher takes it
  EXPECT_TRUE(touches.entries.empty());

  // Frame by frame on the fake clock: the catcher stands on every frame until the one whose
  // ring end animation opens the profile, and goes just before the branch runs.
  std::vector<int> catchersPerFrame;
  ASSERT_TRUE(Pump([&] {
    // The condition doubles as the sampler: each evaluation notes the count first, so the last
    // sample belongs to the frame in which the profile opened.
    catchersPerFrame.push_back(Catchers());
    return !opened.empty();
  }));
  EXPECT_EQ(opened, std::vector<std::string>{"profile"});
  EXPECT_EQ(catchersAtOpen, 0);
  // At least one sample from the wait plus the final one; with fewer, the count below would hold
  // without proving anything.
  ASSERT_GE(catchersPerFrame.size(), 2u);
  EXPECT_EQ(catchersPerFrame.back(), 0);
  // All samples but the last must be 1. For 1, 1, 1, 0 the size is 4 and the count over the first
  // three is 3, which equals 4 - 1.
  EXPECT_EQ(std::count(catchersPerFrame.begin(), catchersPerFrame.end() - 1, 1),
            static_cast<long>(catchersPerFrame.size()) - 1);
  // One more frame before the tap, as the count above already leaves out a catcher whose
  // destruction is still pending.
  Frame();
  Tap(onOther);  // the wait is over: touches reach the screen again
  EXPECT_FALSE(touches.entries.empty());
}

// The same wrong password is reported in two places: when signing in as a message in the band,
// when confirming a password change as an error on the field itself.
TEST_F(AccountFormsTest, AWrongPasswordShowsInTheBandOrOnTheFieldBeforeAChange) {
  SignUp("ada@example.org");
  Screen in = Make(Type::MailConnexion);
  Fill(in, "email", "ada@example.org");
  Fill(in, "password", "wrong-pass");
  ASSERT_TRUE(in.form->Submit(in.button));
  ASSERT_TRUE(Pump([&] { return !in.controller->band.empty(); }));
  EXPECT_EQ(in.controller->band, Term("email.password.mismatch"));

  Screen change = Make(Type::ModifyPassword);
  Fill(change, "password", "wrong-pass");
  ASSERT_TRUE(change.form->Submit(change.button));
  ASSERT_TRUE(Pump([&] { return !change.controller->fieldErrors.empty(); }));
  EXPECT_EQ(change.controller->fieldErrors, std::vector<std::string>{"password: " + Term("invalid.password")});
  EXPECT_EQ(Catchers(), 0);
  // The typed password must not turn up in any log entry, whatever the two failures wrote.
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("wrong-pass"), std::string::npos);
}

// Signs up while online, then cuts the network, so a missing account cannot be the reason for the
// popup.
TEST_F(AccountFormsTest, TheNameFormOfflineShowsInternetRequiredAndSendsNothing) {
  SignUp("ada@example.org");
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::NotReachable);
  Screen s = Make(Type::ModifyUserInfo);
  Fill(s, "firstName", "Bea");
  Fill(s, "lastName", "Sol");
  ASSERT_TRUE(s.form->Submit(s.button));
  // Checked without pumping: the offline case is decided inside Submit, before a request or a
  // catcher exists.
  EXPECT_EQ(s.controller->popups, std::vector<std::string>{"internet.required"});
  EXPECT_EQ(Catchers(), 0);
  // Gives a request sent by mistake time to be answered; the name must still be the one from the
  // sign-up.
  Frames(30);
  EXPECT_EQ(UserProfile::Displayname(), "Ada Lune");
}

TEST_F(AccountFormsTest, ForgotPasswordSendsTheMessageAndDismissesAfterTheCatcherBranch) {
  int sent = 0;
  // Kept in a variable because the same callback is handed to UnSubscribe later. It captures a
  // local by reference, so it has to be removed before the test returns.
  Velmo::UI::MessageCallback<ResetPasswordEmailSentMessage> onSent = [&](const ResetPasswordEmailSentMessage&) { ++sent; };
  Velmo::UI::MessageBus::Subscribe(onSent);
  // Puts a counting screen on the stack, so the action has something to dismiss and the dismissal
  // can be observed.
  navigation->Present<ClientAccountScreen>(true, Type::ForgotPassword);
  Screen s = Make(Type::ForgotPassword);
  // No account has this address, and the message is still sent and the screen still dismissed.
  Fill(s, "email", "nobody@example.org");
  ASSERT_TRUE(s.form->Submit(s.button));
  ASSERT_TRUE(Pump([&] { return dismissed == 1; }));
  EXPECT_EQ(sent, 1);
  // The reverse of the sign-in, where no catcher was left when the profile opened.
  EXPECT_EQ(catchersAtDismiss, 1) << "the catcher goes after the branch";
  EXPECT_EQ(Catchers(), 0);
  Velmo::UI::MessageBus::UnSubscribe(onSent);

  // Reachability still reports a network here, so the popup must come from the failed request
  // itself.
  server.Stop();
  Screen offline = Make(Type::ForgotPassword);
  Fill(offline, "email", "nobody@example.org");
  ASSERT_TRUE(offline.form->Submit(offline.button));
  ASSERT_TRUE(Pump([&] { return !offline.controller->popups.empty(); }));
  EXPECT_EQ(offline.controller->popups, std::vector<std::string>{"internet.required"});
  EXPECT_EQ(Catchers(), 0);
}

// Follows a mail user through both deletion screens, then repeats the first step with nobody
// signed in, where no password screen comes up.
TEST_F(AccountFormsTest, DeletionKeepsRingAndCatcherThroughBothCallsAndAProviderUserSkipsThePassword) {
  SignUp("ada@example.org");
  Screen first = Make(Type::DeleteAccount);
  // Calls the action directly with the button it would receive from a tap.
  first.data.UnderForm.SecondButtonAction(first.button);
  // Type 7 is DeleteAccountConfirmation, the screen that asks for the password.
  EXPECT_EQ(opened, std::vector<std::string>{"client 7"});
  Frames(60);  // the password screen has appeared (its transition's catcher is gone)
  EXPECT_EQ(AccountAnalytics::deleteChoice, AccountAnalytics::DeleteChoice::DeleteMyAccount);

  Screen confirm = Make(Type::DeleteAccountConfirmation);
  Fill(confirm, "password", kPassword);
  bool signedOut = false;
  Velmo::Utility::Events::EventsManager::RegisterEvent<AuthDidChangeEvent>(
      [&](const void*, const AuthDidChangeEvent& e) {
        // The event also reports sign-ins; the signed-out state is the one that marks the deletion
        // as answered.
        if (!e.SignedIn) {
          signedOut = true;
          // The deletion answered: the catcher still stands until the ring has ended.
          EXPECT_EQ(Catchers(), 1);
        }
      });
  ASSERT_TRUE(confirm.form->Submit(confirm.button));
  // Two waits, because the sign-out arrives first and the catcher goes later, once the ring has
  // ended.
  ASSERT_TRUE(Pump([&] { return signedOut; }));
  ASSERT_TRUE(Pump([&] { return Catchers() == 0; }));
  EXPECT_FALSE(VelmoConnect::IsUserSignedIn());

  // Not signed in by e-mail: the deletion is called at once (and refused, nobody is signed in).
  opened.clear();
  Screen direct = Make(Type::DeleteAccount);
  direct.data.UnderForm.SecondButtonAction(direct.button);
  // Checked before any frame runs: the action must not have asked for the password screen.
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(Pump([&] { return !direct.controller->popups.empty(); }));
  EXPECT_EQ(direct.controller->popups, std::vector<std::string>{"unknown.error.please.retry"});
}

// Asking for type 0 again removes the two screens above it, client 5 and the profile, instead of
// building a new one. That gives two unloads and no fourth entry in opened.
TEST_F(AccountFormsTest, PresentReturnsToAScreenAlreadyInTheStack) {
  navigation->Present<ClientAccountScreen>(false, Type::MailConnexion);
  navigation->Present<ClientAccountScreen>(false, Type::ForgotPassword);
  navigation->Present<ProfileScreen>(false);
  navigation->Present<ClientAccountScreen>(false, Type::MailConnexion);
  EXPECT_EQ(opened, (std::vector<std::string>{"client 0", "client 5", "profile"}));
  EXPECT_EQ(dismissed, 2);
  ASSERT_EQ(navigation->Controllers().size(), 1u);
  // Removes the last screen, after which the static instance is cleared as well.
  navigation->Dismiss(false);
  EXPECT_TRUE(navigation->Controllers().empty());
  EXPECT_EQ(VelmoConnectNavigationController::Instance(), nullptr) << "the stack goes with its last screen";
}

}  // namespace
