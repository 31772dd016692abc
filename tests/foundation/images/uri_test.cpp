/*
 * Checks how Uri turns text into one canonical absolute form, which texts it refuses, and that a
 * file path survives the way to a file URI and back.
 */
#include "foundation/images/uri.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Velmo::Sparvo::Uri;

TEST(UriTest, AbsoluteFormIsCanonical) {
  // Scheme and host become lower case and a default port goes, while the path keeps its case. An
  // escape such as %41 stays as written, but a % without two hex digits is itself escaped: %zz
  // becomes %25zz.
  const struct {
    const char* text;
    const char* absolute;
  } cases[] = {
      {"http://127.0.0.1:8642/previews/12.jpg", "http://127.0.0.1:8642/previews/12.jpg"},
      {"HTTP://Example.COM:80/Previews/A.jpg", "http://example.com/Previews/A.jpg"},
      {"https://example.com:443", "https://example.com/"},
      {"https://example.com:8443/x", "https://example.com:8443/x"},
      {"http://example.com/a/./b/../c.png", "http://example.com/a/c.png"},
      {"http://example.com/a b.jpg?q=1 2#top", "http://example.com/a%20b.jpg?q=1%202#top"},
      {"http://example.com/%41%zz", "http://example.com/%41%25zz"},
      {"  http://example.com/trimmed  ", "http://example.com/trimmed"},
      {"http://example.com/\xc3\xa9t\xc3\xa9.jpg", "http://example.com/%C3%A9t%C3%A9.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(Uri(c.text).AbsoluteUri(), c.absolute) << c.text;
}

TEST(UriTest, RejectsTextsThatAreNoAbsoluteUri) {
  for (const char* text : {"", "previews/12.jpg", "/abs/path", "://x", "1http://x", "http:", "http://"}) {
    EXPECT_FALSE(Uri::TryCreate(text).has_value()) << text;
    EXPECT_THROW(Uri{text}, std::invalid_argument) << text;
  }
}

TEST(UriTest, FileUriRoundTripsItsPath) {
  // Unescaped, # and ? would end the path and the % would read as the start of an escape.
  const Uri uri = Uri::FromFilePath("/tmp/cache dir/a#b%c?.jpg");
  EXPECT_TRUE(uri.IsFile());
  EXPECT_EQ(uri.AbsoluteUri(), "file:///tmp/cache%20dir/a%23b%25c%3F.jpg");
  EXPECT_EQ(uri.LocalPath(), "/tmp/cache dir/a#b%c?.jpg");
  EXPECT_FALSE(Uri("http://example.com/a.jpg").IsFile());
}

}  // namespace
