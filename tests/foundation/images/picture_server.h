#pragma once
// A loopback server of pictures for the image tests: fixed bodies by path on an ephemeral port
// of 127.0.0.1, with a count of the requests each path received. Unknown paths answer 404.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class PictureServer {
 public:
  PictureServer();
  ~PictureServer();
  PictureServer(const PictureServer&) = delete;
  PictureServer& operator=(const PictureServer&) = delete;

  void Serve(const std::string& path, std::vector<uint8_t> body, std::string contentType = "image/png");
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path) const;
  size_t RequestsFor(const std::string& path) const;
  size_t RequestCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Testing
