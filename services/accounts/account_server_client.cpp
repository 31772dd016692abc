/*
 * Carries out account requests over HTTP and keeps the local session: a token in secured
 * preferences and the user's details in memory. Requests pass through Send, which reduces the
 * answer to an Outcome. A successful sign-in hands its body to Adopt, which stores the session and
 * announces it; ForgetSession clears it again. Being signed in means that a token is stored, so a
 * session outlasts the process and CheckStoredSession refreshes it. Answers capture this, so the
 * client must outlive its pending requests.
 */
#include "services/accounts/account_server_client.h"

#include "foundation/events/events_manager.h"
#include "foundation/prefs/secured_prefs.h"
#include "services/accounts/velmo_connect.h"

namespace Velmo::Connect {
namespace {

using Engine::Json::Value;
using Network::ResponseResult;
using Network::ServerResponseString;
using Utility::SecuredPrefs;
using Utility::Events::EventsManager;

// Errors travel as plain integers because the operations' enumerations share these numbers; a cast
// at the end gives the typed value.
constexpr int kNoInternet = static_cast<int>(VelmoNetworkError::NoInternetConnection);
constexpr int kUnknown = static_cast<int>(VelmoNetworkError::Unknown);

// A missing key, a value that is not a string and a body that is not an object all give an empty
// string, so callers need to test for emptiness only. The contains check must come first, as
// indexing a const value by a missing key is undefined.
std::string Text(const Value& body, const char* key) {
  return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : "";
}

// A failure's own message is not the server's: the callbacks' messages only say what failed.
std::string MessageOf(int error) { return error == kNoInternet ? "no answer from the account server" : "refused"; }

}  // namespace

AccountServerClient::AccountServerClient(std::string baseUrl, int timeoutSeconds)
    : baseUrl_(std::move(baseUrl)), timeoutSeconds_(timeoutSeconds) {
  // With a stored token, the email and name come from the saved profile, so the getters have
  // something to return before the server answers. The uid and the verified flag wait for Adopt.
  if (!SecuredPrefs::GetString(TOKEN_KEY).empty()) {
    email_ = UserProfile::Email();
    displayName_ = UserProfile::Displayname();
  }
}

void AccountServerClient::Send(const std::string& route, const Value& payload, bool signedRoute,
                               std::function<void(const Outcome&)> done) {
  Network::HeaderMap headers;
  // The token is copied into the headers during the call, so the session may be forgotten as soon
  // as Send returns.
  if (signedRoute) headers.emplace_back("Authorization", "Bearer " + SecuredPrefs::GetString(TOKEN_KEY));
  auto answer = [this, signedRoute, done = std::move(done)](const ServerResponseString& response) {
    Outcome outcome;
    // A negative status stands for no answer at all; the body then stays empty.
    if (response.StatusCode < 0) {
      outcome.error = kNoInternet;
    } else {
      // Parsing without exceptions turns malformed text into a discarded value. That is not an
      // object, so a failure with such a body gets kUnknown below.
      outcome.body = Engine::Json::Value::parse(response.Text, nullptr, false);
      outcome.success = response.Result == ResponseResult::Success;
      if (!outcome.success) {
        const Value& b = outcome.body;
        // The server's own integer code passes through unchanged, for example 104 for a wrong
        // password; a missing or non-integer code becomes kUnknown.
        outcome.error = b.is_object() && b.contains("error") && b["error"].is_number_integer() ? b["error"].get<int>() : kUnknown;
        // A token the server no longer accepts ends the session here too.
        if (signedRoute && response.StatusCode == 401) ForgetSession();
      }
    }
    // Runs after a 401 has cleared the session, so the callback already finds the user signed out.
    done(outcome);
  };
  const std::string url = baseUrl_ + route;
  // This one route is a GET, and its payload is dropped; the others are posted.
  if (route == "/accounts/me") Network::VelmoNetwork::Get(url, headers, std::move(answer), timeoutSeconds_);
  else Network::VelmoNetwork::Post(url, payload, headers, std::move(answer), timeoutSeconds_);
}

// The session must be a JSON object, since value() throws on other kinds.
void AccountServerClient::Adopt(const Value& session, bool announce) {
  const std::string token = Text(session, "token");
  // An answer without a token keeps the stored one, so a refreshed session need not repeat it.
  if (!token.empty()) SecuredPrefs::SetString(TOKEN_KEY, token);
  SecuredPrefs::SetBool(BY_EMAIL_KEY, session.value("byEmail", false));
  uid_ = Text(session, "uid");
  email_ = Text(session, "email");
  displayName_ = Text(session, "displayName");
  emailVerified_ = session.value("emailVerified", false);
  if (!announce) return;
  // Invoked once the token and fields are set, so a listener that asks this client sees the new
  // user.
  EventsManager::Invoke(this, AuthDidChangeEvent{true, uid_});
  VelmoConnect::SetUserInfos(email_, displayName_, Text(session, "birthGemId"));
}

void AccountServerClient::ForgetSession() {
  // Has to be read before the token is deleted, because the token is what it tests. It also keeps
  // a repeated call quiet: a 401 that answers the sign-out request finds no session and announces
  // nothing.
  const bool wasSignedIn = IsUserSignedIn();
  SecuredPrefs::DeleteKey(TOKEN_KEY);
  SecuredPrefs::DeleteKey(BY_EMAIL_KEY);
  uid_.clear();
  email_.clear();
  displayName_.clear();
  emailVerified_ = false;
  if (wasSignedIn) EventsManager::Invoke(this, AuthDidChangeEvent{false, ""});
}

// A failure other than 401 changes nothing, so a user who starts without a connection stays signed
// in.
void AccountServerClient::CheckStoredSession() {
  if (SecuredPrefs::GetString(TOKEN_KEY).empty()) return;
  Send("/accounts/me", nullptr, true, [this](const Outcome& o) {
    if (o.success) Adopt(o.body, true);
  });
}

void AccountServerClient::SignInWith(const std::string& route, const Value& payload, SignInCallback callback) {
  Send(route, payload, false, [this, callback = std::move(callback)](const Outcome& o) {
    // A success without a token cannot start a session, so it is reported as a failure with
    // kUnknown. Adopt runs before the callback, which therefore sees the user signed in.
    if (o.success && !Text(o.body, "token").empty()) {
      Adopt(o.body, true);
      if (callback) callback(true, "", SignInError::None);
    } else if (callback) {
      callback(false, MessageOf(o.error), static_cast<SignInError>(o.success ? kUnknown : o.error));
    }
  });
}

void AccountServerClient::EmailSignIn(const std::string& email, const std::string& password, SignInCallback callback) {
  SignInWith("/accounts/sign-in", {{"email", email}, {"password", password}}, std::move(callback));
}

// The provider's token is sent for exchange; what gets stored is the token in the server's answer.
void AccountServerClient::ProviderSignIn(const std::string& providerToken, SignInCallback callback) {
  SignInWith("/accounts/provider-sign-in", {{"token", providerToken}}, std::move(callback));
}

void AccountServerClient::CreateAccount(const SignUpPayload& payload, SignUpCallback callback) {
  Value body = Value::object();
  for (const auto& [key, value] : payload) body[key] = value;
  Send("/accounts/sign-up", body, false, [callback = std::move(callback)](const Outcome& o) {
    // The body is not adopted, so the caller remains signed out after a successful sign-up.
    if (callback) callback(o.success, o.success ? "" : MessageOf(o.error), static_cast<SignUpError>(o.success ? 0 : o.error));
  });
}

void AccountServerClient::Reauthenticate(const std::string& password, ReauthenticateCallback callback) {
  Send("/accounts/reauthenticate", {{"password", password}}, true, [callback = std::move(callback)](const Outcome& o) {
    if (callback)
      callback(o.success, o.success ? "" : MessageOf(o.error), static_cast<ReauthenticateError>(o.success ? 0 : o.error));
  });
}

void AccountServerClient::UpdatePassword(const std::string& password, UpdatePasswordCallback callback) {
  Send("/accounts/password", {{"password", password}}, true, [callback = std::move(callback)](const Outcome& o) {
    if (callback)
      callback(o.success, o.success ? "" : MessageOf(o.error), static_cast<UpdatePasswordError>(o.success ? 0 : o.error));
  });
}

void AccountServerClient::SendPasswordResetEmail(const std::string& email, PasswordResetCallback callback) {
  Send("/accounts/password-reset", {{"email", email}}, false, [callback = std::move(callback)](const Outcome& o) {
    // The server's own codes do not reach this callback: a refusal with 106 arrives as Unknown,
    // and only a missing answer is told apart.
    const auto error = o.success ? VelmoNetworkError::Ok
                       : o.error == kNoInternet ? VelmoNetworkError::NoInternetConnection
                                                : VelmoNetworkError::Unknown;
    if (callback) callback(o.success, error);
  });
}

void AccountServerClient::SendEmailVerification() {
  Send("/accounts/email-verification", Value::object(), true, [](const Outcome&) {});
}

void AccountServerClient::UpdateDisplayName(const std::string& displayName, UpdateUserInfoCallback callback) {
  UpdateDisplayName(displayName, "", std::move(callback));
}

void AccountServerClient::UpdateDisplayName(const std::string& name, const std::string& surname,
                                            UpdateUserInfoCallback callback) {
  Send("/accounts/display-name", {{"firstName", name}, {"lastName", surname}}, true,
       [this, callback = std::move(callback)](const Outcome& o) {
         if (o.success) {
           // The name shown is the one the server returns, not one joined here from the two parts.
           // In the event, nullopt marks the gem as unchanged.
           displayName_ = Text(o.body, "displayName");
           EventsManager::Invoke(this, UserInfoDidChangeEvent{displayName_, std::nullopt});
         }
         const auto error = o.success ? VelmoNetworkError::Ok
                            : o.error == kNoInternet ? VelmoNetworkError::NoInternetConnection
                                                     : VelmoNetworkError::Unknown;
         if (callback) callback(o.success, error);
       });
}

void AccountServerClient::UpdateBirthGemId(const std::string& id) {
  // The profile screen shows the gem the profile holds when this returns: the gem is stored at
  // once, and the one before it comes back if the server does not take it.
  const std::string previous = UserProfile::BirthGemId();
  EventsManager::Invoke(this, UserInfoDidChangeEvent{std::nullopt, id});
  Send("/accounts/birth-gem", {{"id", id}}, true, [this, id, previous](const Outcome& o) {
    // The comparison protects a later choice. If the user picks B and then C, a refusal of B finds
    // C in the profile and undoes nothing; if B is still there, the gem before it returns.
    if (!o.success && UserProfile::BirthGemId() == id) EventsManager::Invoke(this, UserInfoDidChangeEvent{std::nullopt, previous});
  });
}

// The answer is dropped, so a refused consent change goes unnoticed by the caller.
void AccountServerClient::UpdateNewsletterConsent(bool consent) {
  Send("/accounts/newsletter", {{"consent", consent}}, true, [](const Outcome&) {});
}

void AccountServerClient::SignOut(std::function<void()> onSignedOut) {
  // The server revokes the token when the request reaches it; here the session ends at once.
  Send("/accounts/sign-out", Value::object(), true, [](const Outcome&) {});
  // Must follow Send, which reads the token; the other way round, the request would carry an empty
  // one and the server could not tell which session to end.
  ForgetSession();
  if (onSignedOut) onSignedOut();
}

void AccountServerClient::DeleteAccount(DeleteAccountCallback callback) {
  Send("/accounts/delete", Value::object(), true, [this, callback = std::move(callback)](const Outcome& o) {
    // The session ends only once the server confirms the deletion, and before the callback runs; a
    // refusal such as a wrong password leaves the user signed in.
    if (o.success) ForgetSession();
    if (callback)
      callback(o.success, o.success ? "" : MessageOf(o.error), static_cast<DeleteAccountError>(o.success ? 0 : o.error));
  });
}

bool AccountServerClient::IsUserSignedIn() const { return !SecuredPrefs::GetString(TOKEN_KEY).empty(); }
bool AccountServerClient::IsVelmoEmail() const { return IsUserSignedInByEmail(); }
bool AccountServerClient::IsVelmoUser() const { return IsUserSignedIn(); }
bool AccountServerClient::IsEmailVerified() const { return IsUserSignedIn() && emailVerified_; }
// The flag is stored beside the token, so it is known after a restart, before the server has
// answered.
bool AccountServerClient::IsUserSignedInByEmail() const { return IsUserSignedIn() && SecuredPrefs::GetBool(BY_EMAIL_KEY); }
std::string AccountServerClient::UserEmail() const { return IsUserSignedIn() ? email_ : ""; }
std::string AccountServerClient::UserDisplayName() const { return IsUserSignedIn() ? displayName_ : ""; }

}  // namespace Velmo::Connect
