/*
 * Measures, cuts, trims and pads UTF-8 text in UTF-16 units without converting it first, and
 * converts between the two encodings. SequenceLength decides what is well formed; DecodeAt and
 * UnitsAt both build on it, so counting and converting agree on where a character ends. A byte
 * that starts no valid sequence is stepped over alone, which keeps the loops moving forward. Cut
 * and Trim return views into the caller's text, which must outlive them.
 */
#include "engine/core/utf16.h"

namespace Engine::Utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The size of a well-formed sequence at pos, or 0 when the byte there starts none.
size_t SequenceLength(std::string_view s, size_t pos) {
  // byte(0) is read unchecked, so the caller must pass pos < s.size().
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[pos + k]); };
  // The bounds test makes a sequence cut off by the end of the text malformed instead of reading
  // past it.
  const auto continuation = [&](size_t k) { return pos + k < s.size() && (byte(k) & 0xC0) == 0x80; };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which fit in one
  // byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) return continuation(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    const unsigned char b1 = byte(1);
    // E0 A0 80 is U+0800, the first value that needs three bytes; ED A0 80 would be U+D800.
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0)) return 0;  // overlong, surrogate
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    const unsigned char b1 = byte(1);
    if ((b0 == 0xF0 && b1 < 0x90) || (b0 == 0xF4 && b1 >= 0x90)) return 0;  // overlong, > U+10FFFF
    return 4;
  }
  return 0;
}

// Units of the sequence at pos (1 or 2) and its length in bytes.
size_t UnitsAt(std::string_view s, size_t pos, size_t& bytes) {
  const size_t n = SequenceLength(s, pos);
  // A malformed byte counts as one byte and one unit, matching the single U+FFFD that DecodeAt
  // gives for it.
  bytes = n == 0 ? 1 : n;
  return n == 4 ? 2 : 1;
}

}  // namespace

char32_t DecodeAt(std::string_view s, size_t& pos) {
  const size_t n = SequenceLength(s, pos);
  // The step through unsigned char keeps bytes from 0x80 up from being sign-extended where char is
  // signed.
  const auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[pos + k])); };
  char32_t c = kReplacement;
  switch (n) {
    case 1: c = byte(0); break;
    case 2: c = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F); break;
    // E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
    case 3: c = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F); break;
    case 4: c = ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F); break;
  }
  pos += n == 0 ? 1 : n;
  return c;
}

size_t Length(std::string_view s) {
  size_t units = 0;
  for (size_t pos = 0, bytes = 0; pos < s.size(); pos += bytes) units += UnitsAt(s, pos, bytes);
  return units;
}

size_t ByteOffsetOfUnit(std::string_view s, size_t maxUnits) {
  size_t units = 0;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t bytes = 0;
    const size_t u = UnitsAt(s, pos, bytes);
    // With "a" and an emoji and maxUnits 2, the emoji would make 3 units, so the result is offset
    // 1.
    if (units + u > maxUnits) break;
    units += u;
    pos += bytes;
  }
  return pos;
}

std::string_view Cut(std::string_view s, size_t maxUnits) { return s.substr(0, ByteOffsetOfUnit(s, maxUnits)); }

bool IsWhiteSpace(char32_t c) {
  if (c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0) return true;
  if (c < 0x1680) return false;
  return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

std::string_view Trim(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t next = begin;
    if (!IsWhiteSpace(DecodeAt(s, next))) break;
    begin = next;
  }
  size_t end = begin;
  // Scans forward, since characters can only be decoded from their first byte; end moves past each
  // one that is not white space. For " a b " begin is 1 and end is 4. In all-white text both equal
  // the size and the view is empty.
  for (size_t pos = begin; pos < s.size();) {
    if (!IsWhiteSpace(DecodeAt(s, pos))) end = pos;
  }
  return s.substr(begin, end - begin);
}

bool IsNullOrWhiteSpace(std::string_view s) { return Trim(s).empty(); }

void AppendUtf8(std::string& out, char32_t c) {
  // Surrogates and values past U+10FFFF have no UTF-8 form.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

namespace {
std::string Padding(size_t have, size_t total, char32_t pad) {
  std::string out;
  const size_t padUnits = pad > 0xFFFF ? 2 : 1;
  // Gives nothing when have already reaches total. A two-unit pad may stop one short: from 3
  // towards 6 it adds one character and ends at 5.
  for (size_t units = have; units + padUnits <= total; units += padUnits) AppendUtf8(out, pad);
  return out;
}
}  // namespace

std::string PadLeft(std::string_view s, size_t totalUnits, char32_t pad) {
  return Padding(Length(s), totalUnits, pad) + std::string(s);
}

std::string PadRight(std::string_view s, size_t totalUnits, char32_t pad) {
  return std::string(s) + Padding(Length(s), totalUnits, pad);
}

std::u16string FromUtf8(std::string_view s) {
  std::u16string out;
  // Enough for any input, as no sequence yields more units than it has bytes.
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    const char32_t c = DecodeAt(s, pos);
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction: the high ten bits give D83D, the low ten
      // DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // Only a high half directly followed by a low half is joined; the extra ++i then skips the low
    // half.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD
  }
  return out;
}

}  // namespace Engine::Utf16
