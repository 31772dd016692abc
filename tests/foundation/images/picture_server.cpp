/*
 * Answers GET requests with fixed bodies from an httplib server run on a thread of its own. The
 * test adds bodies and reads counts while handlers look them up, so both sides take the mutex in
 * Impl. The constructor waits, for a limited number of tries, until the server listens; the
 * destructor stops it and joins the thread.
 */
#include "tests/foundation/images/picture_server.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Testing {

struct PictureServer::Impl {
  struct Body {
    std::string bytes;
    std::string contentType;
  };
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Guards the maps and the total; port is written before the thread starts and needs no lock.
  mutable std::mutex mutex;
  std::map<std::string, Body> bodies;
  std::map<std::string, size_t> counts;
  size_t total = 0;

  void Handle(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    // Counted before the lookup, so requests answered with 404 count too.
    ++counts[req.path];
    ++total;
    auto it = bodies.find(req.path);
    if (it == bodies.end()) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    res.set_content(it->second.bytes, it->second.contentType.c_str());
  }
};

PictureServer::PictureServer() : impl_(std::make_unique<Impl>()) {
  impl_->server.set_keep_alive_max_count(1);  // one request per connection: stopping never waits
  impl_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { impl_->Handle(req, res); });
  // Bound here rather than in the thread, so the port is known to Url and a failure throws before
  // there is a thread to join.
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("PictureServer: cannot bind a loopback port");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // Stopping a server that has not begun to listen does nothing, so wait until it listens.
  for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PictureServer::~PictureServer() {
  impl_->server.stop();
  impl_->thread.join();
}

void PictureServer::Serve(const std::string& path, std::vector<uint8_t> body, std::string contentType) {
  std::lock_guard lock(impl_->mutex);
  impl_->bodies[path] = {std::string(body.begin(), body.end()), std::move(contentType)};
}

std::string PictureServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

size_t PictureServer::RequestsFor(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->counts.find(path);
  return it == impl_->counts.end() ? 0 : it->second;
}

size_t PictureServer::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->total;
}

}  // namespace Testing
