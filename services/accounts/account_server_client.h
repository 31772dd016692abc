#pragma once
// AccountServerClient: the game's account backend, over VelmoNetwork to the account server
// (tools/account_server) at the build configuration's AccountHost.
//
// Every call answers exactly once on the main thread: a request that gets no answer (no
// network, a refused connection, silence past the time-out) answers NoInternetConnection. The
// session token lives only in the secured preferences; it and the payloads are never logged.
// A sign-in raises AuthDidChangeEvent and calls VelmoConnect::SetUserInfos; a name or birth-gem
// change raises UserInfoDidChangeEvent; a sign-out or deletion (or a token the server no longer
// knows) forgets the token and raises AuthDidChangeEvent{false}.
#include <string>

#include "foundation/network/velmo_network.h"
#include "services/accounts/account_backend.h"

namespace Velmo::Connect {

class AccountServerClient final : public IConnectionProxy, public IEmailLogger {
 public:
  static constexpr const char* TOKEN_KEY = "velmo.connect.session";
  static constexpr const char* BY_EMAIL_KEY = "velmo.connect.session.byemail";

  // baseUrl: scheme and host of the server; timeoutSeconds bounds every request.
  explicit AccountServerClient(std::string baseUrl, int timeoutSeconds = Network::VelmoNetwork::RequestTimeout);

  // Checks a stored token with the server: a current one signs in (events as at sign-in); one
  // the server refuses signs out. Without an answer the stored session stands.
  void CheckStoredSession();
  // Signs in with a provider's sign-in token (the provider stand-ins hand one).
  void ProviderSignIn(const std::string& providerToken, SignInCallback callback);

  // IConnectionProxy
  void UpdateDisplayName(const std::string& displayName, UpdateUserInfoCallback callback) override;
  void UpdateDisplayName(const std::string& name, const std::string& surname, UpdateUserInfoCallback callback) override;
  void UpdateBirthGemId(const std::string& id) override;
  void UpdateNewsletterConsent(bool consent) override;
  void SignOut(std::function<void()> onSignedOut) override;
  bool IsUserSignedIn() const override;
  bool IsVelmoEmail() const override;
  bool IsVelmoUser() const override;
  bool IsEmailVerified() const override;
  bool IsUserSignedInByEmail() const override;
  void DeleteAccount(DeleteAccountCallback callback) override;
  std::string UserEmail() const override;
  std::string UserDisplayName() const override;
  void RegisterForRemoteNotification() override {}

  // IEmailLogger
  void EmailSignIn(const std::string& email, const std::string& password, SignInCallback callback) override;
  void CreateAccount(const SignUpPayload& payload, SignUpCallback callback) override;
  void Reauthenticate(const std::string& password, ReauthenticateCallback callback) override;
  void UpdatePassword(const std::string& password, UpdatePasswordCallback callback) override;
  void SendPasswordResetEmail(const std::string& email, PasswordResetCallback callback) override;
  void SendEmailVerification() override;

 private:
  // What a request came back with: answered (any status) or not, the error number of a
  // failure (NoInternetConnection without an answer) and the body.
  struct Outcome {
    bool success = false;
    int error = 0;
    Engine::Json::Value body;
  };
  void Send(const std::string& route, const Engine::Json::Value& payload, bool signedRoute,
            std::function<void(const Outcome&)> done);
  void SignInWith(const std::string& route, const Engine::Json::Value& payload, SignInCallback callback);
  void Adopt(const Engine::Json::Value& session, bool announce);
  void ForgetSession();

  std::string baseUrl_;
  int timeoutSeconds_;
  std::string uid_, email_, displayName_;
  bool emailVerified_ = false;
};

}  // namespace Velmo::Connect
