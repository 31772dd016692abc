#include "engine/io/ascii.h"

namespace Engine {

std::string ToAsciiReplacing(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // Skip the continuation bytes of a well-formed sequence; a stray byte counts alone.
    size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (lead >= 0xF8) length = 1;
    size_t taken = 1;
    while (taken < length && i + taken < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
      ++taken;
    }
    if (taken != length) taken = 1;
    out += '?';
    i += taken;
  }
  return out;
}

}  // namespace Engine
