#pragma once
// Uri: an absolute URI as the picture loaders use it. The absolute form is the canonical text
// that cache keys are made from, so two spellings of one address share a key:
//
//   "HTTP://Example.COM:80/a b.jpg"  ->  "http://example.com/a%20b.jpg"
//
// Canonical form: scheme and host in lower case, the scheme's default port dropped, an empty
// path becomes "/", "." and ".." path segments are resolved, and characters that may not stand
// in a URI (spaces, controls, non-ASCII bytes, '"', '<', '>', '\', '^', '`', '{', '|', '}') are
// percent-encoded; existing escapes are kept as they are.
//
// File URIs ("file:///abs/path") name local files; FromFilePath makes one from a path and
// LocalPath gives the path back.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Velmo::Sparvo {

class Uri {
 public:
  // Throws std::invalid_argument when the text is no absolute URI (no scheme, or a scheme
  // followed by nothing).
  explicit Uri(std::string_view text);
  static std::optional<Uri> TryCreate(std::string_view text);
  // The file URI of an absolute path (a relative path is taken from the current folder).
  static Uri FromFilePath(const std::filesystem::path& path);

  const std::string& AbsoluteUri() const { return absolute_; }
  const std::string& OriginalString() const { return original_; }
  const std::string& Scheme() const { return scheme_; }
  bool IsFile() const { return scheme_ == "file"; }
  // The path part of the absolute form, still escaped ("/a%20b.jpg").
  const std::string& AbsolutePath() const { return path_; }
  // The file's path, unescaped (meaningful for file URIs).
  std::string LocalPath() const;
  // The absolute form.
  const std::string& ToString() const { return absolute_; }

  bool operator==(const Uri& other) const { return absolute_ == other.absolute_; }

 private:
  Uri() = default;
  bool Parse(std::string_view text);

  std::string original_;
  std::string scheme_;
  std::string path_;
  std::string absolute_;
};

}  // namespace Velmo::Sparvo
