/*
 * Builds and opens links to the sister applications, and takes an incoming link apart into path,
 * context and origin. An incoming link must pass the scheme check; it then loses its fragment,
 * query and host in that order, and the remainder gives a path of at most two segments.
 * ParseQueryParameters reads the context and origin from the query.
 */
#include "services/social/deep_link.h"

#include <cctype>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/percent_encoding.h"
#include "engine/platform/launch_link.h"
#include "engine/platform/url_opener.h"
#include "foundation/config/build_config.h"

namespace Velmo::Sparvo {
namespace {

// Empty pieces are kept, so "/a/b" gives "", "a" and "b", and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The length of "scheme:" at the start of an absolute URI, or 0.
size_t SchemeLength(const std::string& url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
  for (size_t i = 1; i < url.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (c == ':') return i + 1;
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

}  // namespace

const char* DeepLink::Name(AppID id) {
  switch (id) {
    case AppID::brindlo: return "brindlo";
    case AppID::sparvo: return "sparvo";
    case AppID::orvandel: return "orvandel";
    case AppID::tovaquin: return "tovaquin";
    case AppID::prenvel: return "prenvel";
  }
  return "";
}

std::string DeepLink::BuildUrl(AppID id, const std::string& action, const std::string& context) {
  return BuildConfig::LinkServiceURL() + "/" + Name(id) + "/" + action + "?context=" + context + "&platform=android&china=1" +
         "&origin=" + Name(FROM_APP_PARAMETER);
}

void DeepLink::OpenUrl(AppID id, const std::string& action, const std::string& context) {
  if (BuildConfig::LinkServiceURL().empty()) {
    Engine::Debug::LogWarning("[DeepLink] The build configuration names no link service: the link is not opened.");
    return;
  }
  Engine::UrlOpener::Open(BuildUrl(id, action, context));
}

DeepLink::Parsed DeepLink::ParseDeepLink(const std::string& url) {
  const size_t scheme = SchemeLength(url);
  if (scheme == 0 || url.find_first_of(" \t\r\n") != std::string::npos) {
    Engine::Debug::LogWarning("[DeepLink] not an absolute link, ignored: " + url);
    return {"", "NA", "NA"};
  }
  std::string rest = url.substr(scheme);
  // The fragment is cut first, so that a '?' inside it is not taken for the start of a query.
  if (const size_t hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
  std::string query;
  if (const size_t mark = rest.find('?'); mark != std::string::npos) {
    query = rest.substr(mark);
    rest.resize(mark);
  }
  if (rest.rfind("//", 0) == 0) {
    // Skips the host: in "//host/a/b/c" the search from 2 finds the slash at 6 and leaves
    // "/a/b/c". A host alone leaves an empty path.
    const size_t pathStart = rest.find('/', 2);
    rest = pathStart == std::string::npos ? "" : rest.substr(pathStart);
  }
  std::vector<std::string> segments;
  for (std::string& segment : Split(rest, '/'))
    if (!segment.empty()) segments.push_back(std::move(segment));
  Parsed parsed{"", "NA", "NA"};
  // Segments past the second are dropped: "/a/b/c" gives "a/b".
  if (!segments.empty()) parsed.path = segments[0] + (segments.size() > 1 ? "/" + segments[1] : "");
  const auto parameters = ParseQueryParameters(query);
  // A parameter that is present but empty, as in "context=", replaces "NA" with an empty text.
  if (auto it = parameters.find("context"); it != parameters.end()) parsed.context = it->second;
  if (auto it = parameters.find("origin"); it != parameters.end()) parsed.origin = it->second;
  return parsed;
}

std::map<std::string, std::string> DeepLink::ParseQueryParameters(const std::string& query) {
  std::map<std::string, std::string> parameters;
  std::string rest = query;
  if (!rest.empty() && rest[0] == '?') rest.erase(0, 1);
  if (rest.empty()) return parameters;
  for (const std::string& part : Split(rest, '&')) {
    const auto pieces = Split(part, '=');
    // Decoding after the split keeps an encoded '&' or '=' inside its value. A part without
    // exactly one '=' is skipped ("a=b=c" gives three pieces), and a repeated key keeps its last
    // value.
    if (pieces.size() == 2) parameters[Engine::PercentDecode(pieces[0])] = Engine::PercentDecode(pieces[1]);
  }
  return parameters;
}

std::optional<DeepLink::Parsed> DeepLink::ReadLaunchLink() {
  const std::string& url = Engine::LaunchLink::AbsoluteURL();
  if (url.empty()) return std::nullopt;
  Parsed parsed = ParseDeepLink(url);
  Engine::Debug::Log("[DeepLink] opened by a link: path '" + parsed.path + "', context '" + parsed.context +
                     "', origin '" + parsed.origin + "'");
  return parsed;
}

}  // namespace Velmo::Sparvo
