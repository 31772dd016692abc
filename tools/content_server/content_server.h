#pragma once
// The local content server: serves the built content folder over HTTP on a loopback port.
//
//   /ping.txt                                  the connectivity probe
//   /modelsV2/<id>.json                        model packages
//   /previews/<id>.jpg                         blank previews
//   /byNumbers/<id>/<level id>.jpg             painted levels
//   /banners/<id>/unified_layout.png           banner pictures
//
// Ids are single path tokens (letters, digits, '.', '_', '-', not starting with '.'); anything
// else, and any other path, is answered 404.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ContentServer {

// Whether the text may name a file of the content folder.
bool IsToken(std::string_view text);

class Server {
 public:
  explicit Server(std::filesystem::path root);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds 127.0.0.1 on the port (0: a free one) and returns the bound port, -1 on failure.
  int Bind(int port);
  // Serves until Stop (blocking).
  bool Listen();
  // Binds and serves on a background thread; returns the port, -1 on failure.
  int Start(int port);
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ContentServer
