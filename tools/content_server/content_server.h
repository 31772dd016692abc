#pragma once
// The local content server: serves the built content folder over HTTP on a loopback port.
//
//   /ping.txt                                  the connectivity probe
//   /modelsV2/<id>.json                        model packages
//   /previews/<id>.jpg                         blank previews
//   /byNumbers/<id>/<level id>.jpg             painted levels
//   /banners/<id>/unified_layout.png           banner pictures
//   POST /api/contact                          a message to support, kept in the inbox file
//   POST /api/start                            the start call: answers the sample api/start.json
//
// The four content paths are answered at the root and under kBasePath, the path of the base
// address the game stores (content host + "/sparvo/app"). Ids are single path tokens (letters,
// digits, '.', '_', '-', not starting with '.'); anything else, and any other path, is
// answered 404.
//
// A start call's body is {"user_data": {...}} with every value a text, nothing more; anything
// else is answered 400.
//
// A contact message is the JSON object {"email", "description", "custom_fields": {"cf_bundle_id",
// "cf_languagecode", "cf_appversion", "cf_devicemodel", "cf_systemversion", "cf_os", "cf_uid"}},
// every value a text, nothing more. Anything else, an address that is not one, an empty message
// or one over kMaxContactMessage characters, is answered 400; an accepted one 200, appended to
// the inbox as one line of JSON with its keys in that order.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ContentServer {

// Whether the text may name a file of the content folder.
bool IsToken(std::string_view text);

inline constexpr size_t kMaxContactMessage = 5000;
inline constexpr const char* kBasePath = "/sparvo/app";

// Whether the body is a contact message the server accepts.
bool IsContactMessage(std::string_view body);
// Whether the body is a start call the server answers.
bool IsStartPayload(std::string_view body);

class Server {
 public:
  // `inbox`: the file contact messages are appended to (empty: "contact_inbox.jsonl" beside the
  // content folder).
  explicit Server(std::filesystem::path root, std::filesystem::path inbox = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds 127.0.0.1 on the port (0: a free one) and returns the bound port, -1 on failure.
  int Bind(int port);
  // Serves until Stop (blocking).
  bool Listen();
  // Binds and serves on a background thread; returns the port, -1 on failure.
  int Start(int port);
  void Stop();

  // The bodies of the start calls answered so far, in order (for tests).
  std::vector<std::string> StartCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ContentServer
