/*
 * Maps backend error codes to a localisation key, the place for the message and a flag for
 * unexpected errors. Each translator ends in Result, which sets both out-parameters, so nothing
 * from a caller's earlier call remains in them.
 */
#include "services/accounts/velmo_connect_error.h"

namespace Velmo::Connect {
namespace {

// A null where clears the field, which sends the message to the popup. The key must not be null,
// since it becomes a std::string.
std::string Result(const char* key, const char* where, bool unexpected, bool& isException,
                   std::optional<std::string>& field) {
  isException = unexpected;
  field = where ? std::optional<std::string>(where) : std::nullopt;
  return key;
}

// The password change and the deletion read the same table.
std::string PasswordTable(int error, bool& isException, std::optional<std::string>& field) {
  using E = VelmoConnectError;
  // Both enums arrive here as plain numbers, so they must agree on 38 and 104. A renumbered
  // enumerator would still compile but fall to the default.
  switch (error) {
    case 38: return Result(E::InternetRequired, nullptr, false, isException, field);
    case 104: return Result(E::WrongPassword, "password", false, isException, field);
    default: return Result(E::UnknownPleaseRetry, nullptr, true, isException, field);
  }
}

}  // namespace

std::string VelmoConnectError::GetSignUpErrorMessage(SignUpError error, bool& isException,
                                                     std::optional<std::string>& field) {
  switch (error) {
    case SignUpError::NoInternetConnection: return Result(InternetRequired, nullptr, false, isException, field);
    case SignUpError::EmailAlreadyInUse: return Result(EmailAlreadyInUse, "email", false, isException, field);
    case SignUpError::EmailInvalid: return Result(NotLookLikeEmail, "email", false, isException, field);
    case SignUpError::PasswordInvalid: return Result(PasswordMustBeLonger, "password", false, isException, field);
    // SignUpError::Unknown lands here and is flagged as unexpected, unlike the sign-in table's
    // Unknown.
    default: return Result(UnknownPleaseRetry, nullptr, true, isException, field);
  }
}

std::string VelmoConnectError::GetSignInErrorMessage(SignInError error, bool& isException,
                                                     std::optional<std::string>& field) {
  switch (error) {
    // Listed by name so that it gets the retry text without the unexpected flag; the default below
    // would change both.
    case SignInError::Unknown: return Result(UnknownPleaseRetry, nullptr, false, isException, field);
    case SignInError::NoInternetConnection: return Result(InternetRequired, nullptr, false, isException, field);
    case SignInError::EmailAlreadyInUseOtherProvider:
      return Result(EmailAlreadyInUseOtherProvider, PageMessageField, false, isException, field);
    case SignInError::EmailPasswordMismatch:
      return Result(EmailPasswordMismatch, PageMessageField, false, isException, field);
    // An unlisted code shows the same text as a mismatch; only the flag tells them apart.
    default: return Result(EmailPasswordMismatch, PageMessageField, true, isException, field);
  }
}

std::string VelmoConnectError::GetUpdatePasswordErrorMessage(UpdatePasswordError error, bool& isException,
                                                             std::optional<std::string>& field) {
  return PasswordTable(static_cast<int>(error), isException, field);
}

std::string VelmoConnectError::GetDeleteAccountErrorMessage(DeleteAccountError error, bool& isException,
                                                            std::optional<std::string>& field) {
  return PasswordTable(static_cast<int>(error), isException, field);
}

}  // namespace Velmo::Connect
