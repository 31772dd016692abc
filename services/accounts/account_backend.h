/*
 * Splits account work into abstract interfaces: one for the signed-in user's session and profile,
 * the others for ways of getting in. Requests report through callbacks whose error type belongs to
 * the operation, while the queries return their value directly. Requests that take no callback
 * leave the caller without a result.
 */
#pragma once
// What the account module asks of the account backend. The host fills VelmoConnect's slots
// with implementations (account_server_client.h is the game's); every request answers exactly
// once, on the main thread.
#include <functional>
#include <map>
#include <string>

#include "foundation/network/server_response.h"
#include "services/accounts/account_errors.h"

namespace Velmo::Connect {

using Velmo::Network::VelmoNetworkError;

// (success, message, error): the message is only ever logged.
using SignInCallback = std::function<void(bool, const std::string&, SignInError)>;
using SignUpCallback = std::function<void(bool, const std::string&, SignUpError)>;
using ReauthenticateCallback = std::function<void(bool, const std::string&, ReauthenticateError)>;
using UpdatePasswordCallback = std::function<void(bool, const std::string&, UpdatePasswordError)>;
using DeleteAccountCallback = std::function<void(bool, const std::string&, DeleteAccountError)>;
using UpdateUserInfoCallback = std::function<void(bool, VelmoNetworkError)>;
using PasswordResetCallback = std::function<void(bool, VelmoNetworkError)>;

class IConnectionProxy {
 public:
  // Lets an implementation be deleted through a pointer to this interface, which would otherwise
  // be undefined behaviour.
  virtual ~IConnectionProxy() = default;
  virtual void UpdateDisplayName(const std::string& displayName, UpdateUserInfoCallback callback) = 0;
  virtual void UpdateDisplayName(const std::string& name, const std::string& surname, UpdateUserInfoCallback callback) = 0;
  // AccountServerClient shows the new gem at once and may put the previous one back when the
  // server refuses it.
  virtual void UpdateBirthGemId(const std::string& id) = 0;
  virtual void UpdateNewsletterConsent(bool consent) = 0;
  // The callback has no success flag: AccountServerClient ends the session locally and calls it
  // without waiting for the server.
  virtual void SignOut(std::function<void()> onSignedOut) = 0;
  // AccountServerClient answers this from the stored token, without a request, so it can be true
  // for a token the server has since revoked.
  virtual bool IsUserSignedIn() const = 0;
  virtual bool IsVelmoEmail() const = 0;
  virtual bool IsVelmoUser() const = 0;
  virtual bool IsEmailVerified() const = 0;
  virtual bool IsUserSignedInByEmail() const = 0;
  virtual void DeleteAccount(DeleteAccountCallback callback) = 0;
  virtual std::string UserEmail() const = 0;
  virtual std::string UserDisplayName() const = 0;
  virtual void RegisterForRemoteNotification() = 0;
};

// The sign-up payload's keys: "email", "password", "firstName", "lastName",
// "newsletterConsent" ("True" or "False").
using SignUpPayload = std::map<std::string, std::string>;

class IEmailLogger {
 public:
  virtual ~IEmailLogger() = default;
  virtual void EmailSignIn(const std::string& email, const std::string& password, SignInCallback callback) = 0;
  // Success does not mean signed in: AccountServerClient stores no session here, so a sign-in has
  // to follow.
  virtual void CreateAccount(const SignUpPayload& payload, SignUpCallback callback) = 0;
  virtual void Reauthenticate(const std::string& password, ReauthenticateCallback callback) = 0;
  virtual void UpdatePassword(const std::string& password, UpdatePasswordCallback callback) = 0;
  // Takes the address because it has to work for a user who is signed out.
  virtual void SendPasswordResetEmail(const std::string& email, PasswordResetCallback callback) = 0;
  virtual void SendEmailVerification() = 0;
};

class IFacebookLogger {
 public:
  virtual ~IFacebookLogger() = default;
  virtual void FacebookSignIn(SignInCallback callback) = 0;
};

class IGoogleLogger {
 public:
  virtual ~IGoogleLogger() = default;
  virtual void GoogleSignIn(SignInCallback callback) = 0;
};

class IAppleLogger {
 public:
  virtual ~IAppleLogger() = default;
  virtual void AppleSignIn(SignInCallback callback) = 0;
};

}  // namespace Velmo::Connect
