#include <gtest/gtest.h>

#include "engine/sdk/provider_sign_in.h"
#include "services/accounts/provider_logger.h"
#include "tests/services/accounts/account_connection.h"
#include "tests/services/services_test.h"
#include "tests/support/http/pump.h"

namespace {

using namespace Velmo::Connect;
using Outcome = Engine::Sdk::ProviderSignIn::Outcome;

Engine::Sdk::ProviderKey Key(unsigned char seed) {
  Engine::Sdk::ProviderKey key{};
  key.fill(seed);
  return key;
}

// The logger borrows the connection's client, so it is declared after the connection; plugging in
// another client would leave it with a destroyed one.
class ProviderLoggerTest : public Testing::ServicesTest {
 protected:
  struct Answer {
    bool done = false, success = false;
    SignInError error{};
  };
  Answer SignIn(Outcome next, std::optional<Engine::Sdk::ProviderKey> key) {
    google.TestControls().next = next;
    google.TestControls().key = key;
    google.TestControls().delaySeconds = 0.05;
    Answer answer;
    logger.GoogleSignIn([&](bool ok, const std::string&, SignInError e) { answer = {true, ok, e}; });
    EXPECT_FALSE(answer.done);  // after the delay, not at once
    EXPECT_TRUE(Testing::PumpUntil(app, [&] { return answer.done; }));
    return answer;
  }

  Testing::TempDir serverDir;
  // The server's key is filled with 7, so a token signed with Key(7) passes and one signed with
  // Key(8) does not.
  AccountServer::Server server{serverDir.Path() / "accounts.db", Key(7)};
  Testing::AccountConnection connection{server};
  Engine::Sdk::ProviderSignIn google{"google"};
  ProviderLogger logger{google, *connection.client};
};

TEST_F(ProviderLoggerTest, OutcomesOfTheStandIn) {
  EXPECT_EQ(SignIn(Outcome::Cancelled, Key(7)).error, SignInError::Aborted);
  EXPECT_EQ(SignIn(Outcome::Failed, Key(7)).error, SignInError::Unknown);
  // A token signed with another key is refused by the server.
  const Answer forged = SignIn(Outcome::Success, Key(8));
  EXPECT_FALSE(forged.success);
  EXPECT_FALSE(VelmoConnect::IsUserSignedIn());

  const Answer ok = SignIn(Outcome::Success, Key(7));
  EXPECT_TRUE(ok.success);
  EXPECT_TRUE(VelmoConnect::IsUserSignedIn());
  // Signed in, but not by email: the two questions differ for a provider's session.
  EXPECT_FALSE(VelmoConnect::IsUserSignedInByEmail());
  EXPECT_EQ(UserProfile::Displayname(), "Sample User");
  // Two failed outcomes, one refused token and one success make four; the refused one reached the
  // provider too.
  EXPECT_EQ(google.Recorder().CallsNamed("SignIn").size(), 4u);
}

}  // namespace
