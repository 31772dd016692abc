// event_collector: the project's own event collector on a loopback port.
//
//   event_collector [--port N] [--db FILE] [--key KEY] [--document FILE]
//
// --port 0 (the default) picks a free port; --db defaults to "events.db" in the current
// folder; --key is the key events must carry ("sample-backend-api-key", the sample build
// configuration's, by default). Once listening it prints
// "event_collector: listening on http://127.0.0.1:<port>" on one line.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/event_collector/event_collector.h"

namespace {
EventCollector::Collector* running = nullptr;
void OnSignal(int) {
  if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string db = "events.db";
  std::string key = "sample-backend-api-key";
  std::string document = SPARVO_COLLECTOR_DOCUMENT;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) port = std::atoi(argv[++i]);
    else if (arg == "--db" && i + 1 < argc) db = argv[++i];
    else if (arg == "--key" && i + 1 < argc) key = argv[++i];
    else if (arg == "--document" && i + 1 < argc) document = argv[++i];
    else {
      std::cerr << "usage: event_collector [--port N] [--db FILE] [--key KEY] [--document FILE]\n";
      return 2;
    }
  }
  try {
    EventCollector::Collector collector(db, key, EventCollector::Collector::ReadDocument(document));
    const int bound = collector.Bind(port);
    if (bound < 0) {
      std::cerr << "event_collector: cannot listen on 127.0.0.1:" << port << "\n";
      return 1;
    }
    running = &collector;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "event_collector: listening on http://127.0.0.1:" << bound << std::endl;
    const bool ok = collector.Listen();
    running = nullptr;
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
