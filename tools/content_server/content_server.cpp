/*
 * Serves files of a content folder over HTTP and takes in two kinds of POST. A content GET has the
 * ids from its path checked by IsToken, then Send reads the file once Resolve has confirmed that
 * it lies under the root. Contact posts go through IsContactMessage to Keep, which appends them to
 * the inbox; start posts go through IsStartPayload, are remembered in memory and get a sample
 * answer with adjusted addresses. Construction sets the paths and routes; after it, call Bind and
 * then Listen, or Start alone. The HTTP library may run handlers in parallel, so the inbox and the
 * start calls each have a mutex.
 */
#include "tools/content_server/content_server.h"

#include <httplib.h>

#include "tools/loopback_http/loopback_http.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <regex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace ContentServer {

// No slash or backslash is in the accepted set and a leading dot is refused, so a token is one
// path component and can be neither "." nor "..". Dots further in are fine: "a..b" passes, "..a"
// does not.
bool IsToken(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.size() > 200) return false;
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                    c == '-';
    if (!ok) return false;
  }
  return true;
}

namespace {

constexpr size_t kMaxContactBody = 64 * 1024;
constexpr size_t kMaxField = 256;
constexpr const char* kCustomFields[] = {"cf_bundle_id",     "cf_languagecode", "cf_appversion", "cf_devicemodel",
                                         "cf_systemversion", "cf_os",           "cf_uid"};

// UTF-8 characters (lead bytes).
size_t Characters(const std::string& text) {
  // Counts the bytes that are not continuation bytes (10xxxxxx). An "é" is C3 A9: C3 counts, A9
  // masked with C0 gives 80 and does not, so the result is 1.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

bool IsContactMessage(std::string_view body) {
  // The size is tested before parsing, which bounds the work one request can cause.
  if (body.size() > kMaxContactBody) return false;
  const auto message = nlohmann::ordered_json::parse(body, nullptr, false);
  // Exactly three members here, together with the three lookups below, means that no extra key can
  // be present. The custom fields are checked the same way.
  if (message.is_discarded() || !message.is_object() || message.size() != 3) return false;
  const auto email = message.find("email"), description = message.find("description");
  const auto fields = message.find("custom_fields");
  if (email == message.end() || description == message.end() || fields == message.end()) return false;
  if (!email->is_string() || !description->is_string()) return false;
  const auto& fieldObject = *fields;
  if (!fieldObject.is_object() || fieldObject.size() != std::size(kCustomFields)) return false;
  for (const char* key : kCustomFields) {
    const auto it = fieldObject.find(key);
    // This limit is in bytes, unlike the description's limit, which is in characters.
    if (it == fieldObject.end() || !it->is_string() || it->get_ref<const std::string&>().size() > kMaxField) return false;
  }
  static const std::regex address(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{1,}$)", std::regex::icase);
  const auto& mail = email->get_ref<const std::string&>();
  const auto& text = description->get_ref<const std::string&>();
  // The length test comes first, so the regex only ever runs on short input. A description of 5000
  // two-byte characters is 10000 bytes and still passes.
  return mail.size() <= 254 && std::regex_match(mail, address) && !text.empty() && Characters(text) <= kMaxContactMessage;
}

bool IsStartPayload(std::string_view body) {
  if (body.size() > kMaxContactBody) return false;
  const auto payload = nlohmann::ordered_json::parse(body, nullptr, false);
  if (payload.is_discarded() || !payload.is_object() || payload.size() != 1) return false;
  const auto userData = payload.find("user_data");
  if (userData == payload.end() || !userData->is_object()) return false;
  // Iterating a JSON object yields its values. An empty "user_data" object is accepted, since
  // all_of holds for an empty range.
  return std::all_of(userData->begin(), userData->end(), [](const auto& value) { return value.is_string(); });
}

struct Server::Impl {
  std::filesystem::path root;
  std::filesystem::path inbox;
  std::mutex inboxMutex;
  mutable std::mutex startMutex;
  std::vector<std::string> startCalls;
  httplib::Server http;
  std::thread thread;
  int port = -1;

  // The file at the path, links resolved, when it is a regular file inside the root.
  std::optional<std::filesystem::path> Resolve(const std::filesystem::path& relative) const {
    std::error_code ec;
    const auto base = std::filesystem::canonical(root, ec);
    if (ec) return std::nullopt;
    // canonical also fails for a path that does not exist, so a missing file leaves through the
    // same check as one that is not regular.
    const auto file = std::filesystem::canonical(root / relative, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // Compares whole path components, not characters: with the base /srv/content, the file
    // /srv/content2/a differs at the last base component and is refused, though its text begins
    // with the base.
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (end != base.end()) return std::nullopt;
    return file;
  }

  // The sample start answer names the content server at the port of the build configuration;
  // its loopback addresses are given this server's port, so that the pictures and models it
  // points the game at are served by the server that answered, wherever it listens.
  void SendStartAnswer(httplib::Response& response) {
    // Send fills the response body with the sample file, which is then parsed back from there. If
    // it is not a JSON object, it goes out unchanged.
    Send(response, std::filesystem::path("api") / "start.json", "application/json");
    if (response.status == 404) return;
    auto answer = nlohmann::ordered_json::parse(response.body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return;
    const std::string loopback = "http://127.0.0.1:";
    auto rehost = [&](nlohmann::ordered_json& address) {
      if (!address.is_string() || !address.get_ref<const std::string&>().starts_with(loopback)) return;
      const std::string& text = address.get_ref<const std::string&>();
      // The search starts after the prefix, so the slashes of the scheme are skipped. With port
      // 5123, an address ending in ":8080/sparvo/app" comes out ending in ":5123/sparvo/app"; one
      // without a path ends at the port.
      const size_t path = text.find('/', loopback.size());
      address = loopback + std::to_string(port) + (path == std::string::npos ? "" : text.substr(path));
    };
    // The contains tests matter because operator[] on a mutable object would insert a null member
    // for a missing key.
    if (answer.contains("asset_base_url")) rehost(answer["asset_base_url"]);
    if (answer.contains("sparvo_news") && answer["sparvo_news"].is_object() && answer["sparvo_news"].contains("url"))
      rehost(answer["sparvo_news"]["url"]);
    response.set_content(answer.dump(), "application/json");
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

  bool Keep(const std::string& body) {
    // The body must already have passed IsContactMessage, because this parse throws on bad JSON.
    // Dumping without indentation escapes line breaks inside texts, which keeps each message on
    // one line.
    const std::string line = nlohmann::ordered_json::parse(body).dump();
    // Without the lock, two messages arriving together could mix their lines in the file.
    std::lock_guard lock(inboxMutex);
    std::ofstream out(inbox, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushing brings a write error to light before the sender is told that the message was kept;
    // a failed open ends here as false too.
    return static_cast<bool>(out.flush());
  }

  void Route() {
    http.Post("/api/contact", [this](const httplib::Request& req, httplib::Response& res) {
      if (!IsContactMessage(req.body)) return void(res.status = 400);
      if (!Keep(req.body)) return void(res.status = 500);
      res.set_content("{\"result\":\"ok\"}", "application/json");
    });
    http.Post("/api/start", [this](const httplib::Request& req, httplib::Response& res) {
      if (!IsStartPayload(req.body)) return void(res.status = 400);
      {
        // The inner scope releases the lock before the answer is read from disk.
        std::lock_guard lock(startMutex);
        startCalls.push_back(req.body);
      }
      SendStartAnswer(res);
    });
    http.Get("/ping.txt", [this](const httplib::Request&, httplib::Response& res) { Send(res, "ping.txt", "text/plain"); });
    // The content, at the root and under the base address the game stores.
    for (const std::string base : {"", kBasePath}) {
      http.Get(base + R"(/modelsV2/([^/]+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
        // The pattern accepts anything but a slash, so IsToken does the real narrowing. The
        // capture leaves out the extension, which is put back when the file name is built.
        if (!IsToken(req.matches[1].str())) return void(res.status = 404);
        Send(res, std::filesystem::path("modelsV2") / (req.matches[1].str() + ".json"), "application/json");
      });
      http.Get(base + R"(/previews/([^/]+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!IsToken(req.matches[1].str())) return void(res.status = 404);
        Send(res, std::filesystem::path("previews") / (req.matches[1].str() + ".jpg"), "image/jpeg");
      });
      http.Get(base + R"(/byNumbers/([^/]+)/([^/]+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!IsToken(req.matches[1].str()) || !IsToken(req.matches[2].str())) return void(res.status = 404);
        Send(res, std::filesystem::path("byNumbers") / req.matches[1].str() / (req.matches[2].str() + ".jpg"),
             "image/jpeg");
      });
      http.Get(base + R"(/banners/([^/]+)/unified_layout\.png)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!IsToken(req.matches[1].str())) return void(res.status = 404);
        Send(res, std::filesystem::path("banners") / req.matches[1].str() / "unified_layout.png", "image/png");
      });
    }
  }
};

Server::Server(std::filesystem::path root, std::filesystem::path inbox) : impl_(std::make_unique<Impl>()) {
  impl_->root = std::move(root);
  // Uses impl_->root because the parameter root has been moved from by now.
  impl_->inbox = inbox.empty() ? impl_->root.parent_path() / "contact_inbox.jsonl" : std::move(inbox);
  LoopbackHttp::Configure(impl_->http);
  impl_->Route();
}

// The route handlers hold a raw pointer to Impl, so the serving thread has to be joined before
// impl_ is destroyed.
Server::~Server() { Stop(); }

std::vector<std::string> Server::StartCalls() const {
  std::lock_guard lock(impl_->startMutex);
  return impl_->startCalls;
}

// The port is remembered because start answers embed it; for a request of 0 it is the one actually
// bound.
int Server::Bind(int port) { return impl_->port = LoopbackHttp::Bind(impl_->http, port); }

bool Server::Listen() { return impl_->http.listen_after_bind(); }

int Server::Start(int port) { return impl_->port = LoopbackHttp::Start(impl_->http, port, impl_->thread); }

void Server::Stop() { LoopbackHttp::Stop(impl_->http, impl_->thread); }

}  // namespace ContentServer
