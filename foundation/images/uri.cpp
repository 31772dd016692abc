/*
 * Parses URI text and rebuilds it in one canonical spelling, which equality then compares. The
 * throwing constructor and TryCreate both go through Parse, which cuts the text into scheme,
 * fragment, query, authority and path, and normalises the parts while joining them again. The
 * helpers above it do the escaping, the dot segments and the default ports. FromFilePath escapes a
 * path and sends it through the same parser, and LocalPath undoes that escaping.
 */
#include "foundation/images/uri.h"

#include <cctype>
#include <stdexcept>
#include <vector>

#include "engine/io/percent_encoding.h"

namespace Velmo::Sparvo {
namespace {

// The cast matters here and in the other character tests: the <cctype> functions are undefined for
// negative values, which a plain char above 0x7f can have.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Characters that may not stand unescaped anywhere in a URI.
bool MustEscape(unsigned char c) {
  // Covers controls, space, DEL and the bytes of non-ASCII UTF-8, so "é" (C3 A9) becomes "%C3%A9".
  if (c <= 0x20 || c >= 0x7f) return true;
  switch (c) {
    case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
      return true;
    default:
      return false;
  }
}

// Writes the high four bits, then the low four: a space, 0x20, gives 2 and 0, hence "%20".
void AppendEscaped(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Escapes what may not stand in a URI; a '%' that starts a valid escape is kept, a lone one is
// escaped. `extra` lists further characters to escape.
std::string Escape(std::string_view text, std::string_view extra = {}) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Needs two hex digits after the '%' inside the text, so "50%" becomes "50%25" while "a%20b"
    // stays.
    const bool keptEscape = c == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2]);
    // Listing '%' in `extra` turns off the keeping of escapes: the text is then taken as raw, and
    // "a%20b" becomes "a%2520b".
    if (keptEscape && extra.find('%') == std::string_view::npos) {
      // Only the '%' is written here; its two digits follow as ordinary characters in the next
      // rounds.
      out += '%';
    } else if (c == '%' || MustEscape(c) || extra.find(static_cast<char>(c)) != std::string_view::npos) {
      AppendEscaped(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// RFC 3986 section 5.2.4: "." and ".." segments of a path that starts with '/'.
std::string RemoveDotSegments(std::string_view path) {
  std::vector<std::string_view> segments;
  size_t pos = 1;  // after the leading '/'
  bool trailingSlash = false;
  // The <= lets a path ending in '/' yield one last empty segment, which keeps its slash: "/a/"
  // gives "a" and "", joined again as "/a/".
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    const std::string_view segment = path.substr(pos, next - pos);
    const bool last = next == path.size();
    if (segment == ".") {
      trailingSlash = last;
    } else if (segment == "..") {
      // A ".." at the root has nothing to remove and is dropped, so "/../a" becomes "/a".
      if (!segments.empty()) segments.pop_back();
      trailingSlash = last;
    } else {
      segments.push_back(segment);
      trailingSlash = false;
    }
    pos = next + 1;
  }
  std::string out;
  for (const auto& segment : segments) {
    out += '/';
    out += segment;
  }
  // A final "." or ".." names a folder, so "/a/b/.." becomes "/a/". The result is never empty.
  if (trailingSlash || out.empty()) out += '/';
  return out;
}

// Expects the scheme in lower case, as Parse has already made it.
std::string_view DefaultPort(std::string_view scheme) {
  if (scheme == "http") return "80";
  if (scheme == "https") return "443";
  if (scheme == "ftp") return "21";
  return {};
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

Uri::Uri(std::string_view text) {
  if (!Parse(text)) throw std::invalid_argument("Invalid URI: The format of the URI could not be determined: " + std::string(text));
}

// Parse may fail with some fields already set; the half-filled object is local and is dropped.
std::optional<Uri> Uri::TryCreate(std::string_view text) {
  Uri uri;
  if (!uri.Parse(text)) return std::nullopt;
  return uri;
}

Uri Uri::FromFilePath(const std::filesystem::path& path) {
  const std::string absolute = std::filesystem::absolute(path).lexically_normal().generic_string();
  return Uri("file://" + Escape(absolute, "%?#"));
}

bool Uri::Parse(std::string_view input) {
  // The original keeps the blanks that Trim removes for parsing.
  original_ = std::string(input);
  const std::string_view text = Trim(input);
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  scheme_.clear();
  // Lowered before use, since the "file" test and DefaultPort compare exact text.
  for (size_t i = 0; i < colon; ++i) scheme_ += Lower(text[i]);

  std::string_view rest = text.substr(colon + 1);
  std::string_view fragment, query;
  // The fragment is cut before the query because it may hold a '?' itself: "x#a?b" has no query.
  // Both views keep their leading mark, so they can simply be appended later.
  if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
    fragment = rest.substr(hash);
    rest = rest.substr(0, hash);
  }
  if (const size_t question = rest.find('?'); question != std::string_view::npos) {
    query = rest.substr(question);
    rest = rest.substr(0, question);
  }

  absolute_ = scheme_ + ":";
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    std::string_view userInfo;
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
      // The '@' stays with the user info, whose case is kept; only the host is lowered.
      userInfo = authority.substr(0, at + 1);
      authority = authority.substr(at + 1);
    }
    std::string_view port;
    // A colon inside brackets belongs to an IPv6 address: "[::1]:8080" has port 8080, "[::1]" has
    // none.
    const size_t close = authority.rfind(']');
    if (const size_t portColon = authority.rfind(':');
        portColon != std::string_view::npos && (close == std::string_view::npos || portColon > close)) {
      port = authority.substr(portColon + 1);
      authority = authority.substr(0, portColon);
      for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    if (authority.empty() && scheme_ != "file") return false;
    std::string host;
    for (char c : authority) host += Lower(c);
    absolute_ += "//" + Escape(userInfo) + Escape(host);
    if (!port.empty() && port != DefaultPort(scheme_)) absolute_ += ":" + std::string(port);
    // Dot segments are resolved on the text as written, so an escaped "%2e%2e" is not treated as
    // "..".
    path_ = Escape(RemoveDotSegments(rest.empty() ? std::string_view("/") : rest));
  } else {
    path_ = Escape(rest);  // an opaque part ("mailto:someone"): kept as it stands
  }
  absolute_ += path_ + Escape(query) + Escape(fragment);
  return true;
}

std::string Uri::LocalPath() const { return Engine::PercentDecode(path_); }

}  // namespace Velmo::Sparvo
