// Links to sister applications and the reading of incoming links, malformed ones included.
#include <gtest/gtest.h>

#include "engine/platform/launch_link.h"
#include "engine/platform/url_opener.h"
#include "services/social/deep_link.h"
#include "tests/support/engine_test.h"

namespace {

using Velmo::Sparvo::DeepLink;
using Parsed = DeepLink::Parsed;

class DeepLinkTest : public Testing::EngineTest {};

TEST_F(DeepLinkTest, OpenUrlFillsTheLinkServiceAddressUnescaped) {
  DeepLink::OpenUrl(DeepLink::AppID::brindlo, "open_any_action", "brindlo_collection");
  DeepLink::OpenUrl(DeepLink::AppID::orvandel, "open_any_action", "banner orvandel&x");
  EXPECT_EQ(Engine::UrlOpener::Opened(),
            (std::vector<std::string>{
                "https://link.sparvo.example/brindlo/open_any_action?context=brindlo_collection&platform=android"
                "&china=1&origin=sparvo",
                "https://link.sparvo.example/orvandel/open_any_action?context=banner orvandel&x&platform=android"
                "&china=1&origin=sparvo"}));
}

// The path keeps at most two segments, so a/b/c reads as a/b, and trailing slashes fall away. The
// host is not part of it, which is why "open" is missing from the first result, while
// "sparvo:collection/7" has no host and its path starts right after the colon. A missing context
// or origin reads as "NA", and a fragment does not leak into the last parameter.
TEST_F(DeepLinkTest, ParseDeepLinkReadsPathContextAndOrigin) {
  struct Case {
    const char* url;
    Parsed expected;
  } cases[] = {
      {"sparvo://open/collection/42/?context=banner&origin=brindlo", {"collection/42", "banner", "brindlo"}},
      {"https://link.sparvo.example/collection/42/?context=banner&origin=brindlo", {"collection/42", "banner", "brindlo"}},
      {"https://link.sparvo.example/collection//", {"collection", "NA", "NA"}},
      {"https://link.sparvo.example/a/b/c?origin=x#frag", {"a/b", "NA", "x"}},
      {"https://link.sparvo.example", {"", "NA", "NA"}},
      {"https://link.sparvo.example?context=%E4%B8%AD&origin=%zz", {"", "中", "%zz"}},
      {"sparvo:collection/7?context=a+b", {"collection/7", "a+b", "NA"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DeepLink::ParseDeepLink(c.url), c.expected) << c.url;
}

// The texts are empty, relative, without a scheme, or have a scheme that starts with a digit or
// contains a space. Their result equals that of a valid link with no path or query, so the warning
// is what tells the two apart.
TEST_F(DeepLinkTest, TextsThatAreNotAbsoluteLinksReadAsNothingWithAWarning) {
  for (const char* url : {"", "collection/42?context=x", "/collection/42", "://x", "1abc://x", "has space://x/y"}) {
    EXPECT_EQ(DeepLink::ParseDeepLink(url), (Parsed{"", "NA", "NA"})) << url;
  }
  EXPECT_TRUE(log.Contains("not an absolute link"));
}

TEST_F(DeepLinkTest, TheLaunchLinkIsReadAndLogged) {
  // Before a link has been opened the result is empty, which differs from the filled-in defaults
  // that an unreadable link gives below.
  EXPECT_FALSE(DeepLink::ReadLaunchLink());
  Engine::LaunchLink::Open("sparvo://open/collection/42/?context=banner&origin=brindlo");
  EXPECT_EQ(DeepLink::ReadLaunchLink(), (Parsed{"collection/42", "banner", "brindlo"}));
  EXPECT_TRUE(log.Contains("path 'collection/42', context 'banner', origin 'brindlo'"));
  // Opening another link replaces the one read before.
  Engine::LaunchLink::Open("not a link");
  EXPECT_EQ(DeepLink::ReadLaunchLink(), (Parsed{"", "NA", "NA"}));
}

// A leading "?" is skipped and the last of several equal keys wins, so a=1 followed by a=4 gives
// 4. A part counts only with exactly one "=": "b" and "c=2=3" are both left out, but an empty key
// or an empty value is kept.
TEST_F(DeepLinkTest, QueryParameters) {
  using Map = std::map<std::string, std::string>;
  // Keys and values are both percent-decoded, a plus sign stays a plus, and an incomplete or
  // invalid escape such as "%4" or "%G1" is kept as written.
  struct Case {
    const char* query;
    Map expected;
  } cases[] = {
      {"", {}},
      {"?", {}},
      {"a=1&b&c=2=3&a=4", {{"a", "4"}}},
      {"?k%20ey=v%2Fal+ue&=empty&x=", {{"k ey", "v/al+ue"}, {"", "empty"}, {"x", ""}}},
      {"a=%4&b=%G1&c=%", {{"a", "%4"}, {"b", "%G1"}, {"c", "%"}}},
      {"&&", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DeepLink::ParseQueryParameters(c.query), c.expected) << c.query;
}

}  // namespace
