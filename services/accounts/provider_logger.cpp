/*
 * Starts the SDK's sign-in and maps its outcome: a success passes the token and the callback on to
 * the account client, anything else is answered here.
 */
#include "services/accounts/provider_logger.h"

#include "services/accounts/account_server_client.h"

namespace Velmo::Connect {

void ProviderLogger::SignIn(SignInCallback callback) {
  sdk_.SignIn([this, callback = std::move(callback)](Engine::Sdk::ProviderSignIn::Outcome outcome,
                                                     const std::string& token) {
    using Outcome = Engine::Sdk::ProviderSignIn::Outcome;
    // An empty callback goes along too; only the local answers below test it.
    if (outcome == Outcome::Success) client_.ProviderSignIn(token, callback);
    else if (callback && outcome == Outcome::Cancelled) callback(false, "cancelled", SignInError::Aborted);
    else if (callback) callback(false, "the provider failed", SignInError::Unknown);
  });
}

}  // namespace Velmo::Connect
