#pragma once
// StringExtensions: the MD5 text of a string (the picture cache's keys) and an e-mail check.
#include <string>
#include <string_view>

namespace Velmo::Sparvo {

class StringExtensions {
 public:
  // The MD5 digest of the text's UTF-8 bytes: 32 lower-case hexadecimal characters.
  static std::string Md5Hash(std::string_view text);

  // True when the text is exactly one mail address (local part "@" domain): a dot-atom or a
  // quoted local part, a dot-atom or bracketed domain. A display name, angle brackets or
  // blanks around the address make it false.
  static bool IsValidEmail(std::string_view email);
};

}  // namespace Velmo::Sparvo
