/*
 * Checks how account error numbers become message keys for the screens. Each translator returns a
 * key and fills two outputs, the field the message belongs to and whether the error was
 * unexpected. A shared template compares them with a table of rows and a fallback row, and a
 * second test covers the names of values and the conversion between enumerations.
 */
#include <gtest/gtest.h>

#include "services/accounts/velmo_connect_error.h"

namespace {

using namespace Velmo::Connect;

// One expected translation. In a fallback row the value is not used; only the other three fields
// are compared.
struct Row {
  int value;
  const char* key;
  const char* field;  // nullptr: none
  bool unexpected;
};

// Runs a translator over every number any of the enumerations has; unlisted ones must give `other`.
template <class T>
void ExpectTable(const char* name, std::string (*translate)(T, bool&, std::optional<std::string>&),
                 std::initializer_list<Row> rows, Row other) {
  // Numbers without a row go through the translator as well. For sign-up, 105 finds its row and
  // expects the email field, while 104 finds none and expects the fallback, as does 999.
  for (int value : {0, 2, 17, 38, 104, 105, 106, 107, 108, 109, 999}) {
    Row expected = other;
    for (const Row& row : rows)
      if (row.value == value) expected = row;
    // Both outputs start out wrong, the flag as the opposite of the expected one and the field as
    // a stale text, so a translator that leaves either untouched fails.
    bool unexpected = !expected.unexpected;
    std::optional<std::string> field = "stale";
    EXPECT_EQ(translate(static_cast<T>(value), unexpected, field), expected.key) << name << " " << value;
    EXPECT_EQ(field, expected.field ? std::optional<std::string>(expected.field) : std::nullopt) << name << " " << value;
    EXPECT_EQ(unexpected, expected.unexpected) << name << " " << value;
  }
}

TEST(VelmoConnectErrorTest, EveryTranslatorRow) {
  ExpectTable<SignUpError>("sign-up", &VelmoConnectError::GetSignUpErrorMessage,
                           {{38, "internet.required", nullptr, false},
                            {105, "account.email.alreadyinuse", "email", false},
                            {106, "no.looklike.email", "email", false},
                            {107, "error.password.must.be.longer", "password", false}},
                           {0, "unknown.error.please.retry", nullptr, true});
  // Number 109 and the unlisted numbers give the same text in the same place and differ only in
  // the unexpected flag. Number 2 has the text of an unknown error but counts as expected.
  ExpectTable<SignInError>("sign-in", &VelmoConnectError::GetSignInErrorMessage,
                           {{2, "unknown.error.please.retry", nullptr, false},
                            {38, "internet.required", nullptr, false},
                            {108, "account.email.alreadyinuse.otherprovider", "page-message", false},
                            {109, "email.password.mismatch", "page-message", false}},
                           {0, "email.password.mismatch", "page-message", true});
  // Updating a password and deleting an account share these rows and the fallback, so a change to
  // one translator alone shows up here.
  const std::initializer_list<Row> password = {{38, "internet.required", nullptr, false},
                                               {104, "invalid.password", "password", false}};
  const Row unknown{0, "unknown.error.please.retry", nullptr, true};
  ExpectTable<UpdatePasswordError>("update-password", &VelmoConnectError::GetUpdatePasswordErrorMessage, password, unknown);
  ExpectTable<DeleteAccountError>("delete-account", &VelmoConnectError::GetDeleteAccountErrorMessage, password, unknown);
}

TEST(VelmoConnectErrorTest, NamesOfValues) {
  EXPECT_EQ(ErrorName(SignInError::Aborted), "Aborted");
  EXPECT_EQ(ErrorName(SignInError::EmailPasswordMismatch), "EmailPasswordMismatch");
  EXPECT_EQ(ErrorName(SignUpError::PasswordInvalid), "PasswordInvalid");
  EXPECT_EQ(ErrorName(DeleteAccountError::WrongPassword), "WrongPassword");
  // A number the enumeration has no name for is printed as digits.
  EXPECT_EQ(ErrorName(static_cast<SignUpError>(104)), "104");
  // Two enumerations can carry the same error; the conversion must keep its meaning.
  EXPECT_EQ(ErrorByValue<DeleteAccountError>(ReauthenticateError::WrongPassword), DeleteAccountError::WrongPassword);
}

}  // namespace
