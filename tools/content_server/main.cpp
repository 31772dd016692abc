// content_server: serves the built content on a loopback port.
//
//   content_server [--port N] [--root <content folder>] [--inbox <file>]
//
// --port 0 (the default) picks a free port; contact messages go to --inbox (by default
// "contact_inbox.jsonl" beside the content folder). Once listening it prints
// "content_server: listening on http://127.0.0.1:<port>" on one line.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/content_server/content_server.h"

namespace {
ContentServer::Server* running = nullptr;
void OnSignal(int) {
  if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string root = SPARVO_CONTENT_SERVER_ROOT;
  std::string inbox;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (arg == "--inbox" && i + 1 < argc) {
      inbox = argv[++i];
    } else {
      std::cerr << "usage: content_server [--port N] [--root <content folder>] [--inbox <file>]\n";
      return 2;
    }
  }
  ContentServer::Server server(root, inbox);
  const int bound = server.Bind(port);
  if (bound < 0) {
    std::cerr << "content_server: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  running = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::cout << "content_server: listening on http://127.0.0.1:" << bound << std::endl;
  return server.Listen() ? 0 : 1;
}
