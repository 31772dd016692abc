#include "tools/content_server/content_server.h"

#include <httplib.h>

#include "tools/loopback_http/loopback_http.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace ContentServer {

bool IsToken(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.size() > 200) return false;
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                    c == '-';
    if (!ok) return false;
  }
  return true;
}

struct Server::Impl {
  std::filesystem::path root;
  httplib::Server http;
  std::thread thread;

  // The file at the path, links resolved, when it is a regular file inside the root.
  std::optional<std::filesystem::path> Resolve(const std::filesystem::path& relative) const {
    std::error_code ec;
    const auto base = std::filesystem::canonical(root, ec);
    if (ec) return std::nullopt;
    const auto file = std::filesystem::canonical(root / relative, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (end != base.end()) return std::nullopt;
    return file;
  }

  void Send(httplib::Response& response, const std::filesystem::path& relative, const char* type) {
    const auto file = Resolve(relative);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!file || !in) {
      response.status = 404;
      return;
    }
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    response.set_content(std::move(body), type);
  }

  void Route() {
    http.Get("/ping.txt", [this](const httplib::Request&, httplib::Response& res) { Send(res, "ping.txt", "text/plain"); });
    http.Get(R"(/modelsV2/([^/]+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
      if (!IsToken(req.matches[1].str())) return void(res.status = 404);
      Send(res, std::filesystem::path("modelsV2") / (req.matches[1].str() + ".json"), "application/json");
    });
    http.Get(R"(/previews/([^/]+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
      if (!IsToken(req.matches[1].str())) return void(res.status = 404);
      Send(res, std::filesystem::path("previews") / (req.matches[1].str() + ".jpg"), "image/jpeg");
    });
    http.Get(R"(/byNumbers/([^/]+)/([^/]+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
      if (!IsToken(req.matches[1].str()) || !IsToken(req.matches[2].str())) return void(res.status = 404);
      Send(res, std::filesystem::path("byNumbers") / req.matches[1].str() / (req.matches[2].str() + ".jpg"), "image/jpeg");
    });
    http.Get(R"(/banners/([^/]+)/unified_layout\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      if (!IsToken(req.matches[1].str())) return void(res.status = 404);
      Send(res, std::filesystem::path("banners") / req.matches[1].str() / "unified_layout.png", "image/png");
    });
  }
};

Server::Server(std::filesystem::path root) : impl_(std::make_unique<Impl>()) {
  impl_->root = std::move(root);
  LoopbackHttp::Configure(impl_->http);
  impl_->Route();
}

Server::~Server() { Stop(); }

int Server::Bind(int port) { return LoopbackHttp::Bind(impl_->http, port); }

bool Server::Listen() { return impl_->http.listen_after_bind(); }

int Server::Start(int port) { return LoopbackHttp::Start(impl_->http, port, impl_->thread); }

void Server::Stop() { LoopbackHttp::Stop(impl_->http, impl_->thread); }

}  // namespace ContentServer
