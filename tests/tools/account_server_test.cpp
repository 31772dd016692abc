/*
 * Drives a real account server over HTTP and checks its status codes, error numbers, stored texts
 * and outgoing mail. Each test gets a fresh fixture: a database in a temporary folder, a server on
 * a free port and a client bound to it. Requests go through Post and Me, while SignUp, SignIn and
 * ProviderToken prepare accounts and tokens. The server reads its time from the fixture's now, so
 * tests reach an expiry by adding to it instead of waiting.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>

#include "tests/support/engine_test.h"
#include "tools/account_server/account_server.h"

namespace {

using Json = nlohmann::json;
// Its 11 characters lie inside the accepted lengths; the input test shows 5 and 129 refused.
constexpr const char* kPassword = "s3cret-pass";

// Fills the key with a fixed pattern (1, 8, 15 and so on). The server and ProviderToken both take
// their key from here; with two different keys the server would refuse the tokens the tests sign.
AccountServer::ProviderKey TestKey() {
  AccountServer::ProviderKey key{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(i * 7 + 1);
  return key;
}

// The status stays 0 when no response came, so a lost connection fails a comparison with an HTTP
// code. Error gives 0 when the object has no error field, but value() throws if the body is not an
// object.
struct Answer {
  int status = 0;
  Json body;
  int Error() const { return body.value("error", 0); }
};

class AccountServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the start, so no request is answered by another clock.
    server.SetClock([this] { return now.load(); });
    // Port 0 asks for a free port, so test programs can run side by side; without a port the
    // client below would have nothing to reach.
    ASSERT_GT(server.Start(0), 0);
    client = std::make_unique<httplib::Client>(server.Url(""));
  }

  // Sends the body as JSON, with an Authorization header only when a token is given. A response
  // that is not JSON becomes a discarded value instead of an exception.
  Answer Post(const std::string& path, const Json& body, const std::string& token = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto res = client->Post(path, headers, body.dump(), "application/json");
    if (!res) return {};
    return {res->status, Json::parse(res->body, nullptr, false)};
  }
  Answer Me(const std::string& token) {
    auto res = client->Get("/accounts/me", {{"Authorization", "Bearer " + token}});
    return {res->status, Json::parse(res->body, nullptr, false)};
  }
  Answer SignUp(const std::string& email, const std::string& password = kPassword) {
    return Post("/accounts/sign-up", {{"email", email}, {"password", password}, {"firstName", "Ada"},
                                      {"lastName", "Lune"}, {"newsletterConsent", "True"}});
  }
  // Gives an empty string when the answer carries no token, which is how tests recognise a refused
  // sign-in.
  std::string SignIn(const std::string& email, const std::string& password = kPassword) {
    return Post("/accounts/sign-in", {{"email", email}, {"password", password}}).body.value("token", "");
  }
  // Signs a token with the server's own key. The expiry is in seconds on the fixture's clock, so
  // now + 60 is current and now - 1 has run out.
  std::string ProviderToken(const std::string& subject, const std::string& email, int64_t expiry) {
    return *AccountServer::SignProviderToken({"google", subject, email, "Gwen", expiry}, TestKey());
  }

  // Atomic because the server handles requests while the test's own thread waits for the answer.
  // The member order matters too: destruction runs backwards, so the server goes before the folder
  // with its database and before this clock.
  std::atomic<int64_t> now{1'800'000'000};
  Testing::TempDir dir;
  AccountServer::Server server{dir.Path() / "accounts.db", TestKey()};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(AccountServerTest, SignUpThenSignInGivesASessionAndTheSameAddressInAnyCaseIsTaken) {
  ASSERT_EQ(SignUp("ada@example.org").status, 200);
  // Differs from the first address only in case, so it must count as the same account.
  const Answer again = SignUp("ADA@Example.org");
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(again.Error(), 105);

  const Answer in = Post("/accounts/sign-in", {{"email", "Ada@example.ORG"}, {"password", kPassword}});
  ASSERT_EQ(in.status, 200);
  EXPECT_EQ(in.body["token"].get<std::string>().size(), 64u);
  // The address comes back as it was given at sign-up, not in the mixed case typed here.
  EXPECT_EQ(in.body["email"], "ada@example.org");
  EXPECT_EQ(in.body["displayName"], "Ada Lune");
  EXPECT_EQ(in.body["byEmail"], true);
  EXPECT_EQ(Me(in.body["token"]).body["uid"], in.body["uid"]);
}

TEST_F(AccountServerTest, EveryInputIsCheckedAndMessagesNeverEchoIt) {
  const std::string probe = "<probe-7f3a>";
  // Error 106 stands for a malformed address, 107 for a password too short or too long, and 109
  // for a failed sign-in, whether the address is unknown or the password is missing. Wrong types,
  // a forged token and a body that is not an object give 2.
  struct Case {
    const char* name;
    std::string path;
    Json body;
    int error;
  } cases[] = {
      {"address without domain", "/accounts/sign-up", {{"email", probe + "@"}, {"password", kPassword}, {"firstName", ""}, {"lastName", ""}, {"newsletterConsent", "True"}}, 106},
      {"short password", "/accounts/sign-up", {{"email", "b@example.org"}, {"password", "12345"}, {"firstName", ""}, {"lastName", ""}, {"newsletterConsent", "True"}}, 107},
      {"over-long password", "/accounts/sign-up", {{"email", "b@example.org"}, {"password", std::string(129, 'x')}, {"firstName", ""}, {"lastName", ""}, {"newsletterConsent", "True"}}, 107},
      {"consent not True or False", "/accounts/sign-up", {{"email", "b@example.org"}, {"password", kPassword}, {"firstName", ""}, {"lastName", ""}, {"newsletterConsent", probe}}, 2},
      {"name not text", "/accounts/sign-up", {{"email", "b@example.org"}, {"password", kPassword}, {"firstName", 3}, {"lastName", ""}, {"newsletterConsent", "True"}}, 2},
      {"unknown address", "/accounts/sign-in", {{"email", probe + "@example.org"}, {"password", probe}}, 109},
      {"password missing", "/accounts/sign-in", {{"email", "a@example.org"}}, 109},
      {"forged provider token", "/accounts/provider-sign-in", {{"token", probe + "." + std::string(64, 'a')}}, 2},
      {"reset of a malformed address", "/accounts/password-reset", {{"email", probe}}, 106},
      {"body not an object", "/accounts/sign-in", Json::array({probe}), 2},
  };
  for (const Case& c : cases) {
    const Answer answer = Post(c.path, c.body);
    EXPECT_GE(answer.status, 400) << c.name;
    EXPECT_EQ(answer.Error(), c.error) << c.name;
    EXPECT_FALSE(answer.body["message"].get<std::string>().empty()) << c.name;
    // Searches the whole answer for the bare word, so a copy with its angle brackets escaped would
    // be found as well.
    EXPECT_EQ(answer.body.dump().find("probe"), std::string::npos) << c.name;
  }
  // An address with quotes or SQL in it is only ever a bound value.
  EXPECT_EQ(SignUp("o'hara')--@example.org").status, 200);
  // An ordinary sign-up afterwards shows that the accounts still work.
  EXPECT_EQ(SignUp("ada@example.org").status, 200);
}

TEST_F(AccountServerTest, TokensNeedToBeCurrentAndSignOutAndDeletionRevokeThem) {
  ASSERT_EQ(SignUp("ada@example.org").status, 200);
  // Two sessions of one account, so that signing out of one can be seen to leave the other open.
  const std::string first = SignIn("ada@example.org"), second = SignIn("ada@example.org");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);

  EXPECT_EQ(Post("/accounts/sign-out", Json::object(), first).status, 200);
  EXPECT_EQ(Me(first).status, 401);
  EXPECT_EQ(Me(second).status, 200);

  // Moves the clock by exactly one lifetime: a token is already refused at that second, not only
  // after it.
  now += AccountServer::kTokenLifetimeSeconds;
  EXPECT_EQ(Me(second).status, 401);

  const std::string third = SignIn("ada@example.org");
  EXPECT_EQ(Post("/accounts/delete", Json::object(), third).status, 200);
  EXPECT_EQ(Me(third).status, 401);
  // A deleted account answers like an address that was never known.
  EXPECT_EQ(Post("/accounts/sign-in", {{"email", "ada@example.org"}, {"password", kPassword}}).Error(), 109);
  // No scheme, a scheme without a token, and a token far shorter than the 64 characters of a real
  // one.
  for (const char* header : {"", "Bearer", "Bearer short"}) {
    auto res = client->Get("/accounts/me", {{"Authorization", header}});
    EXPECT_EQ(res->status, 401) << header;
  }
}

TEST_F(AccountServerTest, PasswordChangeNeedsTheOldOneAndTheDatabaseHoldsOnlyHashes) {
  ASSERT_EQ(SignUp("ada@example.org").status, 200);
  const std::string token = SignIn("ada@example.org");
  EXPECT_EQ(Post("/accounts/reauthenticate", {{"password", "wrong-one"}}, token).Error(), 104);
  EXPECT_EQ(Post("/accounts/reauthenticate", {{"password", kPassword}}, token).status, 200);
  EXPECT_EQ(Post("/accounts/password", {{"password", "123"}}, token).Error(), 107);
  EXPECT_EQ(Post("/accounts/password", {{"password", "new-pass-9"}}, token).status, 200);
  EXPECT_TRUE(SignIn("ada@example.org").empty());
  const std::string renewed = SignIn("ada@example.org", "new-pass-9");
  ASSERT_FALSE(renewed.empty());

  int argon = 0;
  // Passwords are searched for inside each stored text, tokens compared with the whole text.
  for (const std::string& text : server.StoredTexts()) {
    EXPECT_EQ(text.find(kPassword), std::string::npos);
    EXPECT_EQ(text.find("new-pass-9"), std::string::npos);
    EXPECT_NE(text, token);
    EXPECT_NE(text, renewed);
    // rfind from position 0 matches only at the start, and the comparison adds 1 for each hash.
    argon += text.rfind("$argon2id$", 0) == 0;
  }
  // One account has one hash, so the password change replaced the old hash instead of adding a
  // second.
  EXPECT_EQ(argon, 1);
}

TEST_F(AccountServerTest, ProfileUpdatesReachTheSession) {
  ASSERT_EQ(SignUp("ada@example.org").status, 200);
  const std::string token = SignIn("ada@example.org");
  EXPECT_EQ(Post("/accounts/display-name", {{"firstName", "Bea"}, {"lastName", "Sol"}}, token).body["displayName"], "Bea Sol");
  EXPECT_EQ(Post("/accounts/birth-gem", {{"id", "garnet"}}, token).status, 200);
  // This route wants a JSON boolean, unlike sign-up, which takes the text True or False.
  EXPECT_EQ(Post("/accounts/newsletter", {{"consent", "yes"}}, token).Error(), 2);
  EXPECT_EQ(Post("/accounts/newsletter", {{"consent", false}}, token).status, 200);
  // Read with the token issued before the changes, so no new sign-in is needed to see them.
  EXPECT_EQ(Me(token).body["birthGemId"], "garnet");
}

TEST_F(AccountServerTest, ResetAnswersTheSameForEveryWellFormedAddressAndMailsOnlyAccounts) {
  ASSERT_EQ(SignUp("ada@example.org").status, 200);
  const Answer known = Post("/accounts/password-reset", {{"email", "ADA@example.org"}});
  const Answer unknown = Post("/accounts/password-reset", {{"email", "nobody@example.org"}});
  EXPECT_EQ(known.status, 200);
  EXPECT_EQ(unknown.status, known.status);
  // Equal bodies as well as equal statuses, so the answer does not tell whether an account exists.
  EXPECT_EQ(unknown.body, known.body);
  EXPECT_EQ(Post("/accounts/email-verification", Json::object(), SignIn("ada@example.org")).status, 200);
  const auto outbox = server.Outbox();
  // Three requests but two mails: the unknown address produced none. Fatal, because the lines
  // below index both entries.
  ASSERT_EQ(outbox.size(), 2u);
  EXPECT_EQ(outbox[0].kind, "reset");
  EXPECT_EQ(outbox[0].email, "ada@example.org");
  EXPECT_EQ(outbox[1].kind, "verification");
}

TEST_F(AccountServerTest, ProviderSignInFindsOrMakesItsAccountAndKeepsAddressesApart) {
  const Answer first = Post("/accounts/provider-sign-in", {{"token", ProviderToken("g-1", "gwen@example.org", now + 60)}});
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.body["byEmail"], false);
  EXPECT_EQ(first.body["displayName"], "Gwen");
  const Answer again = Post("/accounts/provider-sign-in", {{"token", ProviderToken("g-1", "gwen@example.org", now + 60)}});
  // The same subject leads back to the same account.
  EXPECT_EQ(again.body["uid"], first.body["uid"]);

  EXPECT_EQ(Post("/accounts/provider-sign-in", {{"token", ProviderToken("g-2", "gwen@example.org", now - 1)}}).status, 401);
  std::string tampered = ProviderToken("g-2", "other@example.org", now + 60);
  // Swaps the subject for one of equal length and keeps the signature, which then no longer fits
  // the contents.
  tampered.replace(tampered.find("g-2"), 3, "g-1");
  EXPECT_EQ(Post("/accounts/provider-sign-in", {{"token", tampered}}).status, 401);

  // The provider's address is taken for e-mail sign-up and sign-in, and the other way round.
  EXPECT_EQ(SignUp("Gwen@example.org").Error(), 105);
  // Error 108 says that the address belongs to an account with the other kind of sign-in.
  EXPECT_EQ(Post("/accounts/sign-in", {{"email", "gwen@example.org"}, {"password", kPassword}}).Error(), 108);
  ASSERT_EQ(SignUp("ada@example.org").status, 200);
  EXPECT_EQ(Post("/accounts/provider-sign-in", {{"token", ProviderToken("g-3", "ada@example.org", now + 60)}}).Error(), 108);
  // A provider account has no password to check or change.
  const std::string token = first.body["token"];
  EXPECT_EQ(Post("/accounts/reauthenticate", {{"password", ""}}, token).Error(), 104);
  EXPECT_EQ(Post("/accounts/password", {{"password", kPassword}}, token).Error(), 2);
}

}  // namespace
