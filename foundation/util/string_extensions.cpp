#include "foundation/util/string_extensions.h"

#include <cctype>
#include <cstring>

#include "engine/io/md5.h"

namespace Velmo::Sparvo {
namespace {

// Characters of an atom: letters, digits, the specials of an address's atext, and any
// non-ASCII byte (international addresses).
bool IsAtomChar(unsigned char c) {
  if (c >= 0x80) return true;
  if (std::isalnum(c)) return true;
  return c != 0 && std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr;
}

// Atoms separated by single dots, from pos up to (not including) a stop character or the end.
bool DotAtom(std::string_view text, size_t& pos, char stop) {
  bool needAtom = true;
  const size_t start = pos;
  while (pos < text.size() && text[pos] != stop) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c == '.') {
      if (needAtom) return false;  // leading or double dot
      needAtom = true;
    } else if (IsAtomChar(c)) {
      needAtom = false;
    } else {
      return false;
    }
    ++pos;
  }
  return pos > start && !needAtom;  // no trailing dot
}

// "..." with quoted pairs; pos ends after the closing quote.
bool QuotedString(std::string_view text, size_t& pos) {
  ++pos;
  while (pos < text.size()) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c == '\\') {
      if (pos + 1 >= text.size()) return false;
      pos += 2;
      continue;
    }
    if (c < 0x20 || c == 0x7f) return false;
    ++pos;
  }
  return false;
}

// "[...]" up to the end of the text.
bool DomainLiteral(std::string_view text, size_t pos) {
  if (text.back() != ']' || text.size() - pos < 3) return false;
  for (size_t i = pos + 1; i + 1 < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '[' || c == ']' || c == '\\' || c < 0x21 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

std::string StringExtensions::Md5Hash(std::string_view text) { return Engine::Md5Hex(text); }

bool StringExtensions::IsValidEmail(std::string_view email) {
  if (email.empty()) return false;
  size_t pos = 0;
  const bool local = email[0] == '"' ? QuotedString(email, pos) : DotAtom(email, pos, '@');
  if (!local || pos >= email.size() || email[pos] != '@') return false;
  ++pos;
  if (pos >= email.size()) return false;
  if (email[pos] == '[') return DomainLiteral(email, pos);
  return DotAtom(email, pos, '\0') && pos == email.size();
}

}  // namespace Velmo::Sparvo
