#pragma once
// One HTTP request of the engine's web client.
//
//   auto request = Engine::Net::WebRequest::Create("http://127.0.0.1:8642/ping.txt", "HEAD");
//   request->SetTimeout(3);
//   request->Send([](Engine::Net::WebRequest& r) { ... r.Result(), r.ResponseCode() ... });
//
// Methods are any token ("GET", "POST", "PUT", "DELETE", "HEAD", ...). Headers go out in the
// order they were first set, after the transport's own (Host, Accept); a later set of the same
// name (ignoring case) replaces the value in place. A body is sent as it is, without a content
// type unless one was set. Redirects are followed up to the limit.
//
// Completion: IsDone() turns true and the callback runs on the main thread in a later frame,
// never inside Send. Abort() ends a request at once with ConnectionError "Request aborted"
// (its callback still runs in a later frame). A request in flight is kept alive by the
// transport until it completes. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/http_types.h"
#include "engine/net/transport.h"

namespace Engine::Net {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using Callback = std::function<void(WebRequest&)>;

  static std::shared_ptr<WebRequest> Create(std::string url, std::string method = "GET");
  // How many requests of the running application are sent and neither completed nor aborted.
  static size_t InFlightCount();
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return spec_.url; }
  const std::string& Method() const { return spec_.method; }

  // Throws std::invalid_argument for a name that is not a header token or a value with a
  // line break; std::logic_error once the request was sent.
  void SetRequestHeader(std::string name, std::string value);
  const HeaderList& RequestHeaders() const { return spec_.headers; }
  std::optional<std::string> GetRequestHeader(std::string_view name) const;
  void SetBody(std::string bytes);
  const std::optional<std::string>& Body() const { return spec_.body; }
  // Whole seconds; 0 (the default) waits for ever.
  void SetTimeout(int seconds);
  int Timeout() const { return spec_.timeoutSeconds; }
  // 0 follows no redirect (a redirect then fails with "Redirect limit exceeded").
  void SetRedirectLimit(int limit);
  int RedirectLimit() const { return spec_.redirectLimit; }

  // Sends the request (once; a second call throws std::logic_error).
  void Send(Callback onCompleted = {});
  void Abort();

  bool IsSent() const { return sent_; }
  bool IsDone() const { return done_; }
  RequestResult Result() const { return done_ ? response_.result : RequestResult::InProgress; }
  // The HTTP status; -1 while no response arrived.
  long long ResponseCode() const { return response_.responseCode; }
  // The transport's description of a failure; empty on success.
  const std::string& Error() const { return response_.error; }
  const std::string& Text() const { return response_.body; }
  const HeaderList& ResponseHeaders() const { return response_.headers; }
  std::optional<std::string> GetResponseHeader(std::string_view name) const;

  // Transport side: delivers the outcome (main thread).
  void Complete(TransportResult result);

 private:
  WebRequest() = default;
  void RequireUnsent(const char* what) const;

  RequestSpec spec_;
  TransportResult response_;
  Callback callback_;
  RequestId id_ = 0;
  bool sent_ = false;
  bool done_ = false;
};

}  // namespace Engine::Net
