/*
 * Runs a small HTTP server on the loopback address, with fixed paths that give good, broken, slow
 * or redirecting answers. For each connection a recording stream keeps the raw bytes, and the
 * handler on the same thread takes the header lines from it and stores the request before it
 * answers. Tests read the stored requests from their own thread, so the requests, the JSON body
 * and the stopping flag share one mutex. The constructor returns once the server listens or its
 * wait runs out, and the destructor wakes delayed answers before it joins the thread.
 */
#include "tests/support/http/loopback_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Testing {
namespace {

// Compares header names without regard to case. The cast is needed because tolower is undefined
// for negative char values.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A socket stream that keeps every byte it reads, so the request head can be read back as it
// came over the wire.
class RecordingStream final : public httplib::Stream {
 public:
  explicit RecordingStream(int sock) : sock_(sock) {}
  bool is_readable() const override { return Wait(POLLIN); }
  bool is_writable() const override { return Wait(POLLOUT); }
  ssize_t read(char* ptr, size_t size) override {
    // A client that sends nothing for five seconds counts as a failed read, so a stuck connection
    // cannot hold the thread for ever.
    if (!is_readable()) return -1;
    const ssize_t n = ::recv(sock_, ptr, size, 0);
    if (n > 0) raw_.append(ptr, static_cast<size_t>(n));
    return n;
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    // Without this flag, writing to a connection the client has closed would raise SIGPIPE and end
    // the test program.
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
  socket_t socket() const override { return sock_; }

  // The header lines as they arrived, names and values trimmed.
  std::vector<std::pair<std::string, std::string>> Headers() const {
    std::vector<std::pair<std::string, std::string>> out;
    // Only the part before the blank line is parsed, so a body with colons adds no headers.
    const size_t end = raw_.find("\r\n\r\n");
    const std::string head = raw_.substr(0, end);
    // Starts at the end of the request line, which is thereby skipped. With "GET /ok HTTP/1.1" and
    // then "Host: a", pos is 16, the line starts at 18, the colon is at 4 in it, and the pair is
    // "Host" and "a".
    size_t pos = head.find("\r\n");
    while (pos != std::string::npos && pos < head.size()) {
      const size_t next = head.find("\r\n", pos + 2);
      const std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        // For a value of blanks alone the search gives npos, and erase then empties the string.
        value.erase(0, value.find_first_not_of(" \t"));
        out.emplace_back(line.substr(0, colon), value);
      }
      pos = next;
    }
    return out;
  }

 private:
  bool Wait(short events) const {
    pollfd p{sock_, events, 0};
    // A timeout gives 0 and an error -1, and both count as not ready.
    return ::poll(&p, 1, 5000) > 0;
  }
  template <class F>
  void Address(F get, std::string& ip, int& port) const {
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    // On failure the caller's address and port stay as they were.
    if (get(sock_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof(text));
    ip = text;
    port = ntohs(addr.sin_port);
  }
  int sock_;
  std::string raw_;
};

// One per thread, as connections may be served on several threads at once; the handler runs on the
// thread that set it.
thread_local RecordingStream* currentStream = nullptr;

class RecordingServer final : public httplib::Server {
 private:
  bool process_and_close_socket(socket_t sock) override {
    RecordingStream stream(sock);
    currentStream = &stream;
    bool closed = false;
    // The true asks for the connection to close after this request, so the stream holds the head
    // of a single request.
    process_request(stream, true, closed, nullptr);
    // Cleared before the stream, a local object, goes out of scope.
    currentStream = nullptr;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
  }
};

const char* kHtml = "<!DOCTYPE html><html><head><title>Page</title></head><body><p>Hello</p></body></html>";

}  // namespace

// Gives the first match. A missing header and an empty one both give an empty string; HasHeader
// tells them apart.
std::string ReceivedRequest::Header(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (SameName(n, name)) return v;
  return {};
}

bool ReceivedRequest::HasHeader(const std::string& name) const {
  for (const auto& h : headers)
    if (SameName(h.first, name)) return true;
  return false;
}

// Names keep their arrival order, their spelling and their duplicates.
std::vector<std::string> ReceivedRequest::HeaderNames() const {
  std::vector<std::string> names;
  for (const auto& h : headers) names.push_back(h.first);
  return names;
}

struct LoopbackServer::Impl {
  RecordingServer server;
  std::thread thread;
  int port = 0;
  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  std::vector<ReceivedRequest> requests;
  std::string jsonBody = "{}";

  void Handle(const httplib::Request& req, httplib::Response& res) {
    {
      // Stored before the answer is made, so a test that has its response also finds the request.
      // The block ends the lock, because some paths below take the mutex again.
      std::lock_guard lock(mutex);
      // The target keeps the query, as in "/late?s=1", while the path matched below does not.
      ReceivedRequest r{req.method, req.target, {}, req.body};
      if (currentStream) r.headers = currentStream->Headers();
      requests.push_back(std::move(r));
    }
    const std::string& path = req.path;
    if (path == "/ok") {
      res.set_content("ok", "text/plain");
    } else if (path == "/ping.txt") {
      res.set_content("pong", "text/plain");
    } else if (path == "/json") {
      std::lock_guard lock(mutex);
      res.set_content(jsonBody, "application/json");
    } else if (path == "/html") {
      res.set_content(kHtml, "text/html");
    } else if (path == "/no-content") {
      res.status = 204;
    } else if (path == "/garbage") {
      res.set_content("\x01not json{", "application/json");
    } else if (path == "/truncated") {
      // Promises 100 bytes, sends 10 and then gives up, so the client sees the body break off.
      res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write("0123456789", 10);
        return false;
      });
    } else if (path == "/late") {
      const double seconds = req.has_param("s") ? std::stod(req.get_param_value("s")) : 2.0;
      std::unique_lock lock(mutex);
      // Waiting releases the mutex, so other requests are still served. "/late?s=0.5" answers
      // after half a second, or at once when the server is stopping.
      stopped.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
      res.set_content("late", "text/plain");
    } else if (path == "/loop") {
      // Redirects to itself, so a client gets out only by its own redirect limit.
      res.set_redirect("/loop", 302);
    } else if (path == "/echo") {
      res.set_content(req.body, "application/octet-stream");
    } else {
      res.status = 404;
      res.set_content(kHtml, "text/html");
    }
  }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->Handle(req, res); };
  auto& s = impl_->server;
  s.Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler).Patch(".*", handler);
  s.Options(".*", handler);
  // Bound before the thread starts, so the port is known and a failure can be thrown to the
  // caller.
  impl_->port = s.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("LoopbackServer: cannot bind a loopback port");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // Stopping a server that has not begun to listen does nothing, so wait until it listens.
  for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(impl_->mutex);
    // Set under the mutex, so a delayed answer cannot miss it between its check and its sleep. The
    // wake-up must come before the join, which would otherwise last until the delay ends.
    impl_->stopping = true;
  }
  impl_->stopped.notify_all();
  impl_->server.stop();
  impl_->thread.join();
}

int LoopbackServer::Port() const { return impl_->port; }

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void LoopbackServer::SetJsonBody(std::string body) {
  std::lock_guard lock(impl_->mutex);
  impl_->jsonBody = std::move(body);
}

// Returns a copy, which stays valid while further requests arrive.
std::vector<ReceivedRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

size_t LoopbackServer::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

ReceivedRequest LoopbackServer::Last() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->requests.empty()) throw std::logic_error("LoopbackServer: no request arrived");
  return impl_->requests.back();
}

std::string LoopbackServer::RefusedUrl(const std::string& path) {
  // A bound socket that never listens: connecting to its port is refused, and no other
  // process can take the port meanwhile.
  static const int port = [] {
    // Runs once per process. The socket is left open so that the port stays taken; port 0 in the
    // address lets the system choose one, and getsockname reads which.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
      throw std::runtime_error("LoopbackServer: cannot reserve a port");
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return static_cast<int>(ntohs(addr.sin_port));
  }();
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace Testing
