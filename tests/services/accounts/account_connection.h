#pragma once
// What the account tests share: the game's client of a running account server, plugged into
// VelmoConnect's slots with the profile listeners registered, and a sign-up as the
// create-account screen runs it. The scene gets its VelmoNetwork; the slots are emptied and
// the events manager reset when the connection goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "foundation/events/events_manager.h"
#include "foundation/network/velmo_network.h"
#include "foundation/prefs/secured_prefs.h"
#include "services/accounts/account_server_client.h"
#include "services/accounts/velmo_connect.h"
#include "tools/account_server/account_server.h"

namespace Testing {

inline constexpr const char* kAccountPassword = "s3cret-pass";
// Generous: the server hashes passwords on purpose slowly, and a loaded machine runs many
// suites at once; a shorter time-out made sign-ins fail now and then.
inline constexpr int kAccountClientTimeoutSeconds = 8;

struct AccountConnection {
  explicit AccountConnection(AccountServer::Server& server) {
    Velmo::Utility::Events::EventsManager::ResetForTesting();
    server.Start(0);
    Engine::GameObject::Create("Main").AddComponent<Velmo::Network::VelmoNetwork>();
    Plug(std::make_unique<Velmo::Connect::AccountServerClient>(server.Url(""), kAccountClientTimeoutSeconds));
    Velmo::Connect::VelmoConnect::RegisterToMessages();
  }
  ~AccountConnection() {
    Velmo::Connect::VelmoConnect::ProxySlot = nullptr;
    Velmo::Connect::VelmoConnect::EmailLoggerSlot = nullptr;
    Velmo::Utility::Events::EventsManager::ResetForTesting();
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  }
  // A new client in the slots (a relaunch).
  void Plug(std::unique_ptr<Velmo::Connect::AccountServerClient> next) {
    client = std::move(next);
    Velmo::Connect::VelmoConnect::ProxySlot = client.get();
    Velmo::Connect::VelmoConnect::EmailLoggerSlot = client.get();
  }
  // CreateAccount, then EmailSignIn with the same values; `pump` runs frames until its
  // condition holds.
  void SignUp(const std::string& email, const std::function<bool(const std::function<bool()>&)>& pump) {
    using namespace Velmo::Connect;
    bool done = false;
    client->CreateAccount({{"email", email}, {"password", kAccountPassword}, {"firstName", "Ada"}, {"lastName", "Lune"},
                           {"newsletterConsent", "True"}},
                          [&](bool ok, const std::string&, SignUpError error) {
                            ASSERT_TRUE(ok) << ErrorName(error);
                            client->EmailSignIn(email, kAccountPassword, [&](bool in, const std::string&, SignInError) {
                              EXPECT_TRUE(in);
                              done = true;
                            });
                          });
    ASSERT_TRUE(pump([&] { return done; }));
  }

  std::unique_ptr<Velmo::Connect::AccountServerClient> client;
};

}  // namespace Testing
