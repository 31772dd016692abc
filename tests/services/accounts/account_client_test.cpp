/*
 * Runs the game's account client against a real account server started in the test, so requests,
 * answers, stored state and events are checked together. A test signs up through the shared
 * connection, calls the client or VelmoConnect, and pumps frames until the callback or an event
 * has arrived. Results are then read from VelmoConnect, the cached UserProfile, the secured prefs
 * and the settings store. The server's clock is a plain field of the fixture, which lets a test
 * expire a token without waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/io/settings_store.h"
#include "foundation/events/events_manager.h"
#include "foundation/network/velmo_network.h"
#include "foundation/prefs/secured_prefs.h"
#include "services/accounts/account_server_client.h"
#include "services/accounts/velmo_connect.h"
#include "tests/services/accounts/account_connection.h"
#include "tests/services/services_test.h"
#include "tests/support/http/pump.h"
#include "tools/account_server/account_server.h"

namespace {

using namespace Velmo::Connect;
using Velmo::Utility::SecuredPrefs;
using Velmo::Utility::Events::EventsManager;
constexpr const char* kPassword = Testing::kAccountPassword;

class AccountClientTest : public Testing::ServicesTest {
 protected:
  // The order matters. The server gets its clock before AccountConnection starts it, and the
  // connection's constructor resets the events manager, so a listener registered earlier would be
  // lost. The profile listeners are registered there first, this one after them.
  AccountClientTest() {
    server.SetClock([this] { return now; });
    connection = std::make_unique<Testing::AccountConnection>(server);
    EventsManager::RegisterEvent<AuthDidChangeEvent>([this](const void*, const AuthDidChangeEvent& e) { auth.push_back(e.SignedIn); });
  }

  // The callbacks capture locals of the tests by reference, so a test pumps until they have come
  // before those locals go.
  bool Pump(const std::function<bool()>& condition) { return Testing::PumpUntil(app, condition); }
  void SignUp(const std::string& email) {
    connection->SignUp(email, [this](const std::function<bool()>& c) { return Pump(c); });
  }
  AccountServerClient& Client() { return *connection->client; }
  // Looks for the whole text among those the server has stored, so a value the client merely shows
  // in its cache does not count.
  bool ServerHolds(const std::string& text) const {
    const auto texts = server.StoredTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Replaces only the client. The stored prefs and the running server stay, so the new client has
  // nothing but the stored token and profile to go on.
  void Relaunch() { connection->Plug(std::make_unique<AccountServerClient>(server.Url(""), Testing::kAccountClientTimeoutSeconds)); }

  // Saves first, because the file on disk may be behind the values held in memory.
  static std::string SettingsFile() {
    Engine::SettingsStore::Save();
    std::ifstream in(std::filesystem::path(Engine::Paths::Persistent()) / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Seconds on the server's clock; it moves only when a test adds to it. The server reads it
  // through the fixture, and the members below are destroyed in reverse order: the connection goes
  // before the server it uses, and the server before the folder of its database.
  int64_t now = 1'800'000'000;
  Testing::TempDir serverDir;
  AccountServer::Server server{serverDir.Path() / "accounts.db", std::nullopt};
  std::unique_ptr<Testing::AccountConnection> connection;
  std::vector<bool> auth;
};

TEST_F(AccountClientTest, SignUpSignsInStoresTheProfileAndKeepsTheTokenOutOfSettingsAndLogs) {
  SignUp("ada@example.org");
  EXPECT_EQ(auth, std::vector<bool>{true});
  EXPECT_TRUE(VelmoConnect::IsUserSignedIn());
  EXPECT_TRUE(VelmoConnect::IsUserSignedInByEmail());
  EXPECT_EQ(VelmoConnect::UserDisplayName(), "Ada Lune");
  EXPECT_EQ(Engine::SettingsStore::GetString(UserProfile::PROFILE_KEY),
            R"({"displayName":"Ada Lune","email":"ada@example.org","birthGemId":""})");

  // The size is asserted before the searches: an empty token would be found at position 0 of any
  // text and would hide what went wrong.
  const std::string token = SecuredPrefs::GetString(AccountServerClient::TOKEN_KEY);
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(SettingsFile().find(token), std::string::npos);
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find(kPassword), std::string::npos) << entry.message;
  }
}

TEST_F(AccountClientTest, FailuresCarryTheServersErrorNumbers) {
  SignUp("ada@example.org");
  SignUpError again{};
  SignInError mismatch{};
  ReauthenticateError wrong{};
  bool reset = false;
  VelmoNetworkError resetError{};
  int answers = 0;
  // The address differs from the signed-up one only in case and still counts as the same account.
  Client().CreateAccount({{"email", "ADA@example.org"}, {"password", kPassword}, {"firstName", ""}, {"lastName", ""},
                         {"newsletterConsent", "False"}},
                        [&](bool, const std::string&, SignUpError e) { again = e, ++answers; });
  Client().EmailSignIn("ada@example.org", "not-it", [&](bool, const std::string&, SignInError e) { mismatch = e, ++answers; });
  Client().Reauthenticate("not-it", [&](bool, const std::string&, ReauthenticateError e) { wrong = e, ++answers; });
  // An address without an account is answered with success and Ok, so the caller cannot tell from
  // the answer whether the account exists.
  Client().SendPasswordResetEmail("nobody@example.org", [&](bool ok, VelmoNetworkError e) { reset = ok, resetError = e, ++answers; });
  // Four requests are under way together and may answer in any order, so they are counted rather
  // than awaited one by one.
  ASSERT_TRUE(Pump([&] { return answers == 4; }));
  EXPECT_EQ(again, SignUpError::EmailAlreadyInUse);
  EXPECT_EQ(mismatch, SignInError::EmailPasswordMismatch);
  EXPECT_EQ(wrong, ReauthenticateError::WrongPassword);
  EXPECT_TRUE(reset);
  EXPECT_EQ(resetError, VelmoNetworkError::Ok);
}

TEST_F(AccountClientTest, AStoppedServerAnswersNoInternetWithinTheTimeOut) {
  // Nobody signs up in this test, so both calls meet the stopped server without a session, and
  // each must still call back instead of leaving its caller waiting.
  server.Stop();
  int answers = 0;
  SignInError error{};
  VelmoNetworkError nameError{};
  Client().EmailSignIn("ada@example.org", kPassword, [&](bool ok, const std::string&, SignInError e) {
    EXPECT_FALSE(ok);
    error = e, ++answers;
  });
  Client().UpdateDisplayName("Bea", "Sol", [&](bool, VelmoNetworkError e) { nameError = e, ++answers; });
  ASSERT_TRUE(Pump([&] { return answers == 2; }));
  EXPECT_EQ(error, SignInError::NoInternetConnection);
  EXPECT_EQ(nameError, VelmoNetworkError::NoInternetConnection);
}

TEST_F(AccountClientTest, ARelaunchKeepsACurrentTokenAndAnExpiredOneSignsOutAndDropsTheProfile) {
  SignUp("ada@example.org");
  // Forgets the sign-up's event, so the single true expected below can only come from the check of
  // the stored session.
  auth.clear();
  Relaunch();
  EXPECT_TRUE(VelmoConnect::IsUserSignedIn());
  EXPECT_EQ(VelmoConnect::UserEmail(), "ada@example.org");
  Client().CheckStoredSession();
  ASSERT_TRUE(Pump([&] { return !auth.empty(); }));
  EXPECT_EQ(auth, std::vector<bool>{true});

  // Moves the clock by exactly one lifetime since the token was issued. At that age the token is
  // already refused: its last valid second is the one before.
  now += AccountServer::kTokenLifetimeSeconds;
  Relaunch();
  Client().CheckStoredSession();
  ASSERT_TRUE(Pump([&] { return auth.size() == 2; }));
  EXPECT_FALSE(auth[1]);
  EXPECT_FALSE(VelmoConnect::IsUserSignedIn());
  EXPECT_TRUE(SecuredPrefs::GetString(AccountServerClient::TOKEN_KEY).empty());
  EXPECT_FALSE(Engine::SettingsStore::HasKey(UserProfile::PROFILE_KEY));
}

TEST_F(AccountClientTest, SignOutAndDeletionRevokeTheTokenOnTheServer) {
  SignUp("ada@example.org");
  bool hook = false;
  // The hook is static and captures a local, so it is emptied again before the test goes on.
  VelmoConnect::OnSignedOutHook = [&] { hook = true; };
  VelmoConnect::SignOut();
  VelmoConnect::OnSignedOutHook = nullptr;
  EXPECT_TRUE(hook);
  // No frames are pumped between SignOut and these checks: the event, the hook and the dropped
  // profile all happen within the call.
  EXPECT_EQ(auth, (std::vector<bool>{true, false}));
  EXPECT_FALSE(VelmoConnect::IsUserSignedIn());
  EXPECT_FALSE(Engine::SettingsStore::HasKey(UserProfile::PROFILE_KEY));

  // The deletion needs a session, and SignOut has just ended the first one.
  bool signedIn = false;
  Client().EmailSignIn("ada@example.org", kPassword, [&](bool ok, const std::string&, SignInError) { signedIn = ok; });
  ASSERT_TRUE(Pump([&] { return signedIn; }));
  bool deleted = false;
  VelmoConnect::Proxy().DeleteAccount([&](bool ok, const std::string&, DeleteAccountError) { deleted = ok; });
  ASSERT_TRUE(Pump([&] { return deleted; }));
  EXPECT_FALSE(VelmoConnect::IsUserSignedIn());
  SignInError gone{};
  bool answered = false;
  Client().EmailSignIn("ada@example.org", kPassword, [&](bool, const std::string&, SignInError e) { gone = e, answered = true; });
  ASSERT_TRUE(Pump([&] { return answered; }));
  // A deleted account gives the same answer as a wrong password.
  EXPECT_EQ(gone, SignInError::EmailPasswordMismatch);
}

TEST_F(AccountClientTest, ProfileChangesRaiseUserInfoEventsThatReachTheCache) {
  // Signs up as Ada Lune, so the new name below has to replace a stored one; the first and last
  // names are joined by a space.
  SignUp("ada@example.org");
  bool done = false;
  VelmoConnect::Proxy().UpdateDisplayName("Bea", "Sol", [&](bool ok, VelmoNetworkError) { done = ok; });
  ASSERT_TRUE(Pump([&] { return done; }));
  // The profile screen redraws its card as soon as the call returns: the gem is already there.
  Client().UpdateBirthGemId("garnet");
  EXPECT_EQ(UserProfile::BirthGemId(), "garnet");
  EXPECT_EQ(UserProfile::Displayname(), "Bea Sol");
  EXPECT_EQ(VelmoConnect::UserDisplayName(), "Bea Sol");
  EXPECT_TRUE(Pump([&] { return ServerHolds("garnet"); })) << "the server keeps it";
}

TEST_F(AccountClientTest, ABirthGemTheServerDoesNotTakeGivesTheOneBeforeBack) {
  SignUp("ada@example.org");
  Client().UpdateBirthGemId("garnet");
  // Waits until the server has the first gem, so that garnet is the settled value to fall back on
  // when the next change fails.
  ASSERT_TRUE(Pump([&] { return ServerHolds("garnet"); }));
  server.Stop();
  Client().UpdateBirthGemId("ruby");
  // The new gem shows at once, before the request has failed; the pump below sees it replaced by
  // the earlier one.
  EXPECT_EQ(UserProfile::BirthGemId(), "ruby");
  ASSERT_TRUE(Pump([&] { return UserProfile::BirthGemId() == "garnet"; }));
}

}  // namespace
