#pragma once
// A loopback HTTP server for tests, on an ephemeral port of 127.0.0.1, that records every
// request as it arrived (headers in their order on the wire) and answers from fixed routes:
//
//   /ok             200 "ok" (text/plain)
//   /json           200 with the body set by SetJsonBody ("{}" by default)
//   /html           200 with an HTML page
//   /no-content     204 without a body
//   /not-found      404 with an HTML page (also any path without a route)
//   /garbage        200 "\x01not json{" (application/json)
//   /truncated      declares 100 bytes of body, sends 10 and closes
//   /late?s=N       answers 200 "late" after N seconds (2 by default); stopping the server
//                   cuts the wait short
//   /loop           302 to itself, for ever
//   /echo           200 with the request body
//   /ping.txt       200 "pong"
//
// Any method reaches any route (HEAD gets the headers only). RefusedUrl gives an address on
// which nothing listens.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

struct ReceivedRequest {
  std::string method;
  std::string target;  // path and query
  std::vector<std::pair<std::string, std::string>> headers;  // in order of arrival
  std::string body;

  // The header's value (case-insensitive name), or "" when absent.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
  // The header names in order.
  std::vector<std::string> HeaderNames() const;
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const;
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path) const;
  void SetJsonBody(std::string body);

  std::vector<ReceivedRequest> Requests() const;
  size_t RequestCount() const;
  // The last request; throws std::logic_error when none came.
  ReceivedRequest Last() const;

  // A loopback address whose port refuses connections for as long as the process runs.
  static std::string RefusedUrl(const std::string& path = "/");

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Testing
