#pragma once
// The event collector: the project's own stand-in for the event backend's gateway, on a
// loopback port, storing what it accepts in SQLite.
//
//   POST /live/applications/<app>/events            {"events": [payload, ...]} with the
//        "Authorization" key; answers {"Events": [{"Result": "Success"|"Error", "ErrorCode"}]},
//        one result per event. An event is stored once by its "event_id" (a duplicate answers
//        Success); an invalid payload answers Error "InvalidPayload"; a body that is not
//        {"events": [...]} answers 400, a wrong key 401.
//   POST /live/applications/<app>/remote-configs/<user id>   the per-user configuration:
//        the document's "per_user" settings ({"key": {"value", "value_origin"}}).
//   GET  /sdk/remote-configs                         the analytics SDK's remote values: the
//        document's "sdk" object (it carries "sparvo_hint").
//
// Tests start it on an ephemeral port and can make the events endpoint answer a status,
// nothing (the connection is cut) or fewer results than events.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace EventCollector {

struct EventsAnswer {
  enum class Kind { Normal, Status, Nothing, FewerResults } kind = Kind::Normal;
  int status = 200;       // Status: the status to answer
  std::string body;       // Status: the body to answer
  size_t results = 0;     // FewerResults: how many results to give
  bool store = true;      // whether what came is stored (Normal and FewerResults)
};

struct ReceivedPost {
  std::string path;
  std::string authorization;
  nlohmann::ordered_json body;  // null when the body was not JSON
};

class Collector {
 public:
  Collector(std::filesystem::path database, std::string apiKey, nlohmann::ordered_json document);
  ~Collector();
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  // Reads a document file; throws std::runtime_error when it does not read.
  static nlohmann::ordered_json ReadDocument(const std::filesystem::path& file);

  // Binds 127.0.0.1 on the port (0: a free one) and returns it, -1 on failure.
  int Bind(int port);
  bool Listen();
  // Binds and serves on a background thread.
  int Start(int port);
  void Stop();
  std::string Url(const std::string& path) const;

  void SetEventsAnswer(EventsAnswer answer);
  // Replaces the served document.
  void SetDocument(nlohmann::ordered_json document);
  std::vector<ReceivedPost> EventPosts() const;
  std::vector<ReceivedPost> RemoteConfigPosts() const;
  // The stored events' ids, in the order they were stored.
  std::vector<std::string> StoredIds() const;
  // The stored payload of an event (null when none).
  nlohmann::ordered_json Stored(const std::string& eventId) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace EventCollector
