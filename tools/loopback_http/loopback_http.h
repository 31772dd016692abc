#pragma once
// What the project's loopback servers (content server, event collector) share: binding
// 127.0.0.1 without sharing a port, and serving on a background thread.
#include <httplib.h>

#include <chrono>
#include <thread>

namespace LoopbackHttp {

// No SO_REUSEPORT (the library's default): a port in use must fail to bind rather than be
// shared with another server.
inline void Configure(httplib::Server& http) {
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
  });
  http.set_tcp_nodelay(true);
  // Stopping waits for each open keep-alive connection to idle out: keep that wait short.
  http.set_keep_alive_timeout(1);
}

// Binds 127.0.0.1 on the port (0: a free one); the bound port, -1 on failure.
inline int Bind(httplib::Server& http, int port) {
  if (port == 0) return http.bind_to_any_port("127.0.0.1");
  return http.bind_to_port("127.0.0.1", port) ? port : -1;
}

// Serves a bound server on the thread; returns once its loop runs (stop only reaches a
// running loop), at most 5 s later.
inline void ServeInBackground(httplib::Server& http, std::thread& thread) {
  thread = std::thread([&http] { http.listen_after_bind(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!http.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

// Binds (as Bind) and serves on the thread; the bound port, -1 on failure.
inline int Start(httplib::Server& http, int port, std::thread& thread) {
  const int bound = Bind(http, port);
  if (bound >= 0) ServeInBackground(http, thread);
  return bound;
}

inline void Stop(httplib::Server& http, std::thread& thread) {
  http.stop();
  if (thread.joinable()) thread.join();
}

}  // namespace LoopbackHttp
