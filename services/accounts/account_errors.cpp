/*
 * Turns account error values into text: the numbers shared by all operations are tried first, then
 * the operation's own, and a number with neither comes out as digits.
 */
#include "services/accounts/account_errors.h"

namespace Velmo::Connect {
namespace {

// The names every enumeration shares; nullptr for the others.
const char* SharedName(int value) {
  // These numbers have to stay equal to the members in the header.
  switch (value) {
    case 0: return "None";
    case 2: return "Unknown";
    case 17: return "Aborted";
    case 38: return "NoInternetConnection";
    default: return nullptr;
  }
}

std::string NameOr(int value, const char* own) {
  if (const char* shared = SharedName(value)) return shared;
  return own ? own : std::to_string(value);
}

}  // namespace

std::string ErrorName(SignInError error) {
  const int v = static_cast<int>(error);
  // 108 gives its own name here, while 104, which sign-in does not name, gives "104".
  return NameOr(v, v == 108 ? "EmailAlreadyInUseOtherProvider" : v == 109 ? "EmailPasswordMismatch" : nullptr);
}

std::string ErrorName(SignUpError error) {
  const int v = static_cast<int>(error);
  return NameOr(v, v == 105 ? "EmailAlreadyInUse" : v == 106 ? "EmailInvalid" : v == 107 ? "PasswordInvalid" : nullptr);
}

std::string ErrorName(ReauthenticateError error) {
  const int v = static_cast<int>(error);
  return NameOr(v, v == 104 ? "WrongPassword" : nullptr);
}

// Works because both enumerations have the same members; one added here alone would print as a
// number.
std::string ErrorName(UpdatePasswordError error) { return ErrorName(ErrorByValue<ReauthenticateError>(error)); }
std::string ErrorName(DeleteAccountError error) { return ErrorName(ErrorByValue<ReauthenticateError>(error)); }

}  // namespace Velmo::Connect
