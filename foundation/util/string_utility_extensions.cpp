/*
 * Upper-cases the first character with ICU's locale-aware mapping and falls back to the simple
 * one-to-one mapping. The remaining bytes are copied untouched.
 */
#include "foundation/util/string_utility_extensions.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "engine/core/utf16.h"

namespace Velmo::Utility {

std::string StringUtilityExtensions::CapitalizeFirstLetter(std::string_view str) {
  return CapitalizeFirstLetter(str, uloc_getDefault());
}

std::string StringUtilityExtensions::CapitalizeFirstLetter(std::string_view str, const char* locale) {
  if (str.empty()) return {};
  size_t next = 0;
  const char32_t first = Engine::Utf16::DecodeAt(str, next);
  // A character above U+FFFF takes two UTF-16 units.
  UChar source[2];
  int32_t sourceLength = 0;
  U16_APPEND_UNSAFE(source, sourceLength, static_cast<UChar32>(first));
  // A result that does not fit sets a failure status and so takes the simple mapping below.
  UChar upper[8];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = u_strToUpper(upper, 8, source, sourceLength, locale, &status);
  // One character becomes one: a mapping to several ("ß" to "SS") keeps the simple upper case.
  UChar32 result = static_cast<UChar32>(first);
  // Two units may be one surrogate pair or two characters. For "ß" the result "SS" has length 2,
  // but reading one character leaves i at 1, so the simple mapping is used.
  if (U_SUCCESS(status) && length > 0 && length <= 2) {
    int32_t i = 0;
    UChar32 mapped;
    U16_NEXT(upper, i, length, mapped);
    result = i == length ? mapped : u_toupper(static_cast<UChar32>(first));
  } else {
    result = u_toupper(static_cast<UChar32>(first));
  }
  if (result == static_cast<UChar32>(first)) return std::string(str);  // also keeps a malformed byte as it was
  std::string out;
  Engine::Utf16::AppendUtf8(out, static_cast<char32_t>(result));
  // DecodeAt has moved next past the first character, however many bytes it took.
  out.append(str.substr(next));
  return out;
}

}  // namespace Velmo::Utility
