/*
 * Takes batches of JSON events over HTTP, validates each event, stores the valid ones in an SQLite
 * table and answers with a result per event; it also serves two sections of a configuration
 * document. Each post is recorded before it is checked, so rejected ones show up in the recorded
 * lists too. One mutex covers the database, the records, the document and the configured answer,
 * so handlers, setters and readers take turns. The constructor opens the database and registers
 * the routes; after it, call Bind and then Listen, or Start alone.
 */
#include "tools/event_collector/event_collector.h"

#include <httplib.h>
#include <sqlite3.h>

#include "tools/loopback_http/loopback_http.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace EventCollector {
namespace {

using Json = nlohmann::ordered_json;

// Checks the 8-4-4-4-12 layout: 32 hex digits in either case, with dashes at indexes 8, 13, 18 and
// 23. Braces around the id make it too long, and the version digits are not examined.
bool IsGuid(const std::string& id) {
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast is needed because isxdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// What every payload must carry to be worth storing.
bool IsValidPayload(const Json& p) {
  if (!p.is_object()) return false;
  // contains has to come first: p is const, and operator[] on a const object must not be given a
  // missing key.
  auto text = [&](const char* key) { return p.contains(key) && p[key].is_string() && !p[key].get<std::string>().empty(); };
  if (!text("event_id") || !IsGuid(p["event_id"].get<std::string>())) return false;
  if (!text("event_name") || !text("event_version")) return false;
  const std::string type = p.value("event_type", "");
  if (type != "automatic" && type != "custom") return false;
  // A quoted number fails here, and so does one written with a fraction, such as 1.0.
  if (!p.contains("event_timestamp") || !p["event_timestamp"].is_number_integer()) return false;
  // A missing user_id becomes a null value, which is not a string, so absent and wrongly typed ids
  // fail alike. An empty string passes, unlike for the event's id, name and version.
  if (!p.contains("user") || !p["user"].is_object() || !p["user"].value("user_id", Json()).is_string()) return false;
  return p.contains("event_data") && p["event_data"].is_object();
}

}  // namespace

struct Collector::Impl {
  std::string apiKey;
  Json document;
  httplib::Server http;
  std::thread thread;
  mutable std::mutex mutex;
  sqlite3* db = nullptr;
  int port = -1;
  EventsAnswer answer;
  std::vector<ReceivedPost> eventPosts;
  std::vector<ReceivedPost> configPosts;

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      // The text is copied first because SQLite allocated it and it is freed before the throw.
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error("event_collector: " + message);
    }
  }

  // Stores the payload unless its id is there already; true either way, false on a fault.
  bool Store(const Json& payload) {
    // Expects a payload that passed IsValidPayload, since the fields are read without checks, and
    // a caller that holds the mutex.
    sqlite3_stmt* statement = nullptr;
    // The UNIQUE constraint on event_id makes OR IGNORE skip a repeated id. The step still ends in
    // SQLITE_DONE, so a resent event counts as stored while the first payload stays in place.
    const char* sql = "INSERT OR IGNORE INTO events (event_id, event_name, user_id, payload) VALUES (?, ?, ?, ?)";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    const std::string id = payload["event_id"], name = payload["event_name"], user = payload["user"]["user_id"];
    const std::string text = payload.dump();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 3, user.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 4, text.c_str(), -1, SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
  }

  void OnEvents(const httplib::Request& req, httplib::Response& res) {
    // Held for the whole request, so that no other request's statements can land inside this one's
    // transaction.
    std::lock_guard lock(mutex);
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded()) body = nullptr;
    eventPosts.push_back({req.path, req.get_header_value("Authorization"), body});
    // The key is compared with the entire header value, without any scheme word before it. This
    // comes ahead of the configured answers, so a wrong key gets 401 whatever SetEventsAnswer has
    // set.
    if (req.get_header_value("Authorization") != apiKey) {
      res.status = 401;
      res.set_content(R"({"message":"Unauthorized"})", "application/json");
      return;
    }
    // This answer and the cut connection below return before the storing loop, so their events are
    // recorded as posts but never reach the table.
    if (answer.kind == EventsAnswer::Kind::Status) {
      res.status = answer.status;
      res.set_content(answer.body, "application/json");
      return;
    }
    if (answer.kind == EventsAnswer::Kind::Nothing) {
      // Declares a body and cuts the connection before it: the client gets no answer.
      res.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    // An empty "events" array is accepted and answers an empty result list.
    if (!body.is_object() || body.size() != 1 || !body.contains("events") || !body["events"].is_array()) {
      res.status = 400;
      res.set_content(R"({"message":"The body must be {\"events\": [...]}"})", "application/json");
      return;
    }
    Json results = Json::array();
    // One transaction spans the batch, so SQLite commits once and not for each insert. An event
    // that fails does not undo the others.
    Exec("BEGIN");
    for (const Json& payload : body["events"]) {
      const bool valid = IsValidPayload(payload);
      // With answer.store off, a valid event is reported as Success without touching the table.
      const bool stored = valid && (!answer.store || Store(payload));
      if (stored)
        results.push_back({{"Result", "Success"}, {"ErrorCode", nullptr}});
      else
        results.push_back({{"Result", "Error"}, {"ErrorCode", valid ? "StoreFailed" : "InvalidPayload"}});
    }
    Exec("COMMIT");
    // Trimming happens after the commit, so storage is unaffected: three valid events with results
    // set to 1 leave three rows but one reported result. A count at or above the batch size
    // changes nothing.
    if (answer.kind == EventsAnswer::Kind::FewerResults && results.size() > answer.results)
      results.erase(results.begin() + static_cast<std::ptrdiff_t>(answer.results), results.end());
    res.set_content(Json{{"Events", results}}.dump(), "application/json");
  }

  void OnRemoteConfig(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded()) body = nullptr;
    configPosts.push_back({req.path, req.get_header_value("Authorization"), body});
    // The second capture is the user id in the path. A body without user_id yields an empty text,
    // which cannot match because the pattern requires at least one character.
    if (!body.is_object() || body.value("user_id", "") != req.matches[2].str()) {
      res.status = 400;
      res.set_content(R"({"message":"The body must name the user of the path"})", "application/json");
      return;
    }
    // A document without this section answers an empty object, as the SDK route does for its own.
    res.set_content(document.value("per_user", Json::object()).dump(), "application/json");
  }

  void Route() {
    http.Post(R"(/live/applications/([^/]+)/events)",
              [this](const httplib::Request& req, httplib::Response& res) { OnEvents(req, res); });
    http.Post(R"(/live/applications/([^/]+)/remote-configs/([^/]+))",
              [this](const httplib::Request& req, httplib::Response& res) { OnRemoteConfig(req, res); });
    http.Get("/sdk/remote-configs", [this](const httplib::Request&, httplib::Response& res) {
      // SetDocument may replace the document while the server is running.
      std::lock_guard lock(mutex);
      res.set_content(document.value("sdk", Json::object()).dump(), "application/json");
    });
  }
};

Collector::Collector(std::filesystem::path database, std::string apiKey, nlohmann::ordered_json document)
    : impl_(std::make_unique<Impl>()) {
  impl_->apiKey = std::move(apiKey);
  impl_->document = std::move(document);
  if (sqlite3_open(database.string().c_str(), &impl_->db) != SQLITE_OK)
    throw std::runtime_error("event_collector: cannot open " + database.string());
  // An existing table is kept, so ids stored by an earlier run on the same file still count as
  // duplicates. The growing seq is what gives StoredIds its order.
  impl_->Exec(
      "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, event_id TEXT NOT NULL UNIQUE, "
      "event_name TEXT NOT NULL, user_id TEXT NOT NULL, payload TEXT NOT NULL)");
  LoopbackHttp::Configure(impl_->http);
  // One request per connection: stopping never waits for an idle keep-alive connection.
  impl_->http.set_keep_alive_max_count(1);
  // Allows large batches, up to 64 MiB for one request body.
  impl_->http.set_payload_max_length(64 * 1024 * 1024);
  impl_->Route();
}

Collector::~Collector() {
  // Serving must end before the database is closed, because the handlers use the handle.
  Stop();
  sqlite3_close(impl_->db);
}

nlohmann::ordered_json Collector::ReadDocument(const std::filesystem::path& file) {
  std::ifstream in(file);
  // Parsing is told not to throw, so an unreadable file, malformed JSON and a top level that is
  // not an object all end in the same exception.
  Json document = Json::parse(in, nullptr, false);
  if (!in || document.is_discarded() || !document.is_object())
    throw std::runtime_error("event_collector: " + file.string() + " is not a JSON object");
  return document;
}

int Collector::Bind(int port) { return impl_->port = LoopbackHttp::Bind(impl_->http, port); }

// Meaningful only after Bind or Start has succeeded, as the port is -1 until then. The path must
// bring its own leading slash.
std::string Collector::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

bool Collector::Listen() { return impl_->http.listen_after_bind(); }

int Collector::Start(int port) { return impl_->port = LoopbackHttp::Start(impl_->http, port, impl_->thread); }

void Collector::Stop() { LoopbackHttp::Stop(impl_->http, impl_->thread); }

void Collector::SetEventsAnswer(EventsAnswer answer) {
  // A request being handled holds this mutex, so it finishes with the old answer and the new one
  // applies from the next request on.
  std::lock_guard lock(impl_->mutex);
  impl_->answer = std::move(answer);
}

void Collector::SetDocument(nlohmann::ordered_json document) {
  std::lock_guard lock(impl_->mutex);
  impl_->document = std::move(document);
}

std::vector<ReceivedPost> Collector::EventPosts() const {
  // The list is copied under the lock, so the caller can walk it while further posts arrive.
  std::lock_guard lock(impl_->mutex);
  return impl_->eventPosts;
}

std::vector<ReceivedPost> Collector::RemoteConfigPosts() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->configPosts;
}

std::vector<std::string> Collector::StoredIds() const {
  std::lock_guard lock(impl_->mutex);
  std::vector<std::string> ids;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(impl_->db, "SELECT event_id FROM events ORDER BY seq", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW)
    ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  return ids;
}

nlohmann::ordered_json Collector::Stored(const std::string& eventId) const {
  std::lock_guard lock(impl_->mutex);
  Json payload;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(impl_->db, "SELECT payload FROM events WHERE event_id = ?", -1, &statement, nullptr);
  // Binding the id as a parameter means that quotes in it need no escaping.
  sqlite3_bind_text(statement, 1, eventId.c_str(), -1, SQLITE_TRANSIENT);
  // event_id is unique, so there is at most one row. Without one, payload keeps its initial null.
  if (sqlite3_step(statement) == SQLITE_ROW)
    payload = Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  return payload;
}

}  // namespace EventCollector
