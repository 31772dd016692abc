// account_server: the project's own account server on a loopback port.
//
//   account_server [--port N] [--db FILE] [--provider-key-file FILE]
//
// --port 0 (the default) picks a free port; --db defaults to "accounts.db" in the current
// folder; the provider key file holds the 64 hex digits of the key the provider stand-ins sign
// with (without one, provider sign-ins are refused). Once listening it prints
// "account_server: listening on http://127.0.0.1:<port>" on one line.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/account_server/account_server.h"

namespace {
AccountServer::Server* running = nullptr;
void OnSignal(int) {
  if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string db = "accounts.db";
  std::optional<AccountServer::ProviderKey> key;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (arg == "--db" && i + 1 < argc) {
      db = argv[++i];
    } else if (arg == "--provider-key-file" && i + 1 < argc) {
      key = Engine::Sdk::ReadProviderKeyFile(argv[++i]);
      if (!key) {
        std::cerr << "account_server: the provider key file does not hold 64 hex digits\n";
        return 2;
      }
    } else {
      std::cerr << "usage: account_server [--port N] [--db FILE] [--provider-key-file FILE]\n";
      return 2;
    }
  }
  try {
    AccountServer::Server server(db, key);
    const int bound = server.Bind(port);
    if (bound < 0) {
      std::cerr << "account_server: cannot listen on 127.0.0.1:" << port << "\n";
      return 1;
    }
    running = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "account_server: listening on http://127.0.0.1:" << bound << std::endl;
    const bool ok = server.Listen();
    running = nullptr;
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
