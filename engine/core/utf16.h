#pragma once
// UTF-16 views of UTF-8 text. Where lengths, cuts, limits and padding count characters, they
// count UTF-16 code units, as the stored data and the game's rules do: a character outside the
// Basic Multilingual Plane (an emoji) counts 2. Cuts never split a code point. A malformed UTF-8
// byte counts as one unit and is kept as it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf16 {

// Length in UTF-16 code units.
size_t Length(std::string_view utf8);
// The longest prefix of at most maxUnits units, as a view into the text; a character whose two
// units would straddle the limit is left out, so the result may be one unit shorter.
std::string_view Cut(std::string_view utf8, size_t maxUnits);
// The byte offset at which the first `units` units end (the text's size when it is shorter).
size_t ByteOffsetOfUnit(std::string_view utf8, size_t units);

// .NET's char.IsWhiteSpace: categories Zs, Zl, Zp, U+0009..U+000D and U+0085.
bool IsWhiteSpace(char32_t c);
bool IsNullOrWhiteSpace(std::string_view utf8);
// The text without leading and trailing white space.
std::string_view Trim(std::string_view utf8);

// Pads with the character on the left (right) up to totalUnits units; longer texts stay.
std::string PadLeft(std::string_view utf8, size_t totalUnits, char32_t pad = U' ');
std::string PadRight(std::string_view utf8, size_t totalUnits, char32_t pad = U' ');

// Conversions; malformed input becomes U+FFFD.
std::u16string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
void AppendUtf8(std::string& out, char32_t c);

// Decodes the code point at `pos` and advances pos; a malformed byte gives U+FFFD and advances 1.
char32_t DecodeAt(std::string_view utf8, size_t& pos);

}  // namespace Engine::Utf16
