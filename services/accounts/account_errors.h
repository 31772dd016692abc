#pragma once
// The error values of the account backend's answers, one enumeration per operation. They share
// the numbers of VelmoNetworkError, so a network failure passes through unchanged.
#include <string>

namespace Velmo::Connect {

enum class SignInError { None = 0, Unknown = 2, Aborted = 17, NoInternetConnection = 38,
                         EmailAlreadyInUseOtherProvider = 108, EmailPasswordMismatch = 109 };
enum class SignUpError { None = 0, Unknown = 2, Aborted = 17, NoInternetConnection = 38,
                         EmailAlreadyInUse = 105, EmailInvalid = 106, PasswordInvalid = 107 };
enum class ReauthenticateError { None = 0, Unknown = 2, Aborted = 17, NoInternetConnection = 38, WrongPassword = 104 };
enum class UpdatePasswordError { None = 0, Unknown = 2, Aborted = 17, NoInternetConnection = 38, WrongPassword = 104 };
enum class DeleteAccountError { None = 0, Unknown = 2, Aborted = 17, NoInternetConnection = 38, WrongPassword = 104 };

// The member name of a value ("WrongPassword"), or its number for a value no member names.
std::string ErrorName(SignInError error);
std::string ErrorName(SignUpError error);
std::string ErrorName(ReauthenticateError error);
std::string ErrorName(UpdatePasswordError error);
std::string ErrorName(DeleteAccountError error);

// The same number in another operation's enumeration (a reauthentication answer read as the
// password change's or the deletion's error).
template <class To, class From>
To ErrorByValue(From error) {
  return static_cast<To>(static_cast<int>(error));
}

}  // namespace Velmo::Connect
