#pragma once
// ProviderLogger: the Facebook or Google slot over its SDK stand-in and the account server
// client. The provider's token goes to the server, which checks it before it finds or makes
// the account; a cancelled sign-in answers Aborted, a failed one Unknown.
#include "engine/sdk/provider_sign_in.h"
#include "services/accounts/account_backend.h"

namespace Velmo::Connect {

class AccountServerClient;

class ProviderLogger final : public IFacebookLogger, public IGoogleLogger {
 public:
  ProviderLogger(Engine::Sdk::ProviderSignIn& sdk, AccountServerClient& client) : sdk_(sdk), client_(client) {}
  void FacebookSignIn(SignInCallback callback) override { SignIn(std::move(callback)); }
  void GoogleSignIn(SignInCallback callback) override { SignIn(std::move(callback)); }

 private:
  void SignIn(SignInCallback callback);
  Engine::Sdk::ProviderSignIn& sdk_;
  AccountServerClient& client_;
};

}  // namespace Velmo::Connect
