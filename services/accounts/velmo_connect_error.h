#pragma once
// VelmoConnectError: what an account backend error shows. A translator gives the localisation
// key and tells whether the error was unexpected and where it goes: no field (an error popup),
// PageMessageField (the form screen's message band) or a form field's key.
#include <functional>
#include <optional>
#include <string>

#include "services/accounts/account_errors.h"

namespace Velmo::Connect {

template <class T>
using ErrorTranslator = std::function<std::string(T error, bool& isException, std::optional<std::string>& field)>;

class VelmoConnectError {
 public:
  static constexpr const char* PageMessageField = "page-message";
  static constexpr const char* EmailAlreadyInUse = "account.email.alreadyinuse";
  static constexpr const char* EmailAlreadyInUseOtherProvider = "account.email.alreadyinuse.otherprovider";
  static constexpr const char* EmailPasswordMismatch = "email.password.mismatch";
  static constexpr const char* WrongPassword = "invalid.password";
  static constexpr const char* NotLookLikeEmail = "no.looklike.email";
  static constexpr const char* PasswordMustBeLonger = "error.password.must.be.longer";
  static constexpr const char* InternetRequired = "internet.required";
  static constexpr const char* UnknownPleaseRetry = "unknown.error.please.retry";

  static std::string GetSignUpErrorMessage(SignUpError error, bool& isException, std::optional<std::string>& field);
  static std::string GetSignInErrorMessage(SignInError error, bool& isException, std::optional<std::string>& field);
  static std::string GetUpdatePasswordErrorMessage(UpdatePasswordError error, bool& isException,
                                                   std::optional<std::string>& field);
  static std::string GetDeleteAccountErrorMessage(DeleteAccountError error, bool& isException,
                                                  std::optional<std::string>& field);
};

}  // namespace Velmo::Connect
