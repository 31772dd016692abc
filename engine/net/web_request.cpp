/*
 * Takes a request from setup through sending to one final state, done_, reached by an answer or by
 * Abort. Send registers the request with HttpService under a new id and starts it on the
 * transport; the completion returns through Finish, which looks up that id and calls Complete. The
 * map holds a shared pointer meanwhile, so the caller may let go of the request. Setters work only
 * before sending.
 */
#include "engine/net/web_request.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/main_thread.h"
#include "engine/net/curl_transport.h"

namespace Engine::Net {
namespace {

// The running application's transport and the requests in flight on it.
struct HttpService final : Service {
  std::unordered_map<RequestId, std::shared_ptr<WebRequest>> inFlight;
  std::unique_ptr<Transport> transport;  // destroyed first: its worker stops before the map goes
  RequestId nextId = 0;

  // The curl transport and its worker thread are created only when nothing was installed before
  // the first use.
  Transport& Get() {
    if (!transport) transport = std::make_unique<CurlTransport>();
    return *transport;
  }
  void Finish(RequestId id, TransportResult result) {
    auto it = inFlight.find(id);
    if (it == inFlight.end()) return;  // aborted meanwhile
    // The request leaves the map before its callback runs, so the callback can send or abort
    // others and no longer counts this one as in flight. The local pointer keeps it alive during
    // the call.
    auto request = std::move(it->second);
    inFlight.erase(it);
    request->Complete(std::move(result));
  }
};

HttpService& Http() { return Application::Current().GetService<HttpService>(); }

bool IsToken(std::string_view name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    // Rejects control characters, space, DEL and bytes outside ASCII, so "X-Id" passes and "X Id"
    // does not.
    if (c <= 32 || c >= 127) return false;
    if (std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

Transport& CurrentTransport() { return Http().Get(); }

Transport& InstallTransport(std::unique_ptr<Transport> transport) {
  auto& http = Http();
  // The assignment destroys the old transport before the map is cleared. Completions it has
  // already posted then find no entry, and nextId is not reset, so they cannot match a newer
  // request.
  http.transport = std::move(transport);
  http.inFlight.clear();
  return *http.transport;
}

size_t WebRequest::InFlightCount() { return Http().inFlight.size(); }

// Requests are handed out as shared pointers because Send and Abort rely on shared_from_this.
std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
  if (!IsToken(method)) throw std::invalid_argument("Invalid HTTP method '" + method + "'");
  std::shared_ptr<WebRequest> request(new WebRequest());
  request->spec_.url = std::move(url);
  request->spec_.method = std::move(method);
  return request;
}

WebRequest::~WebRequest() = default;

void WebRequest::RequireUnsent(const char* what) const {
  if (sent_) throw std::logic_error(std::string(what) + " after the request was sent");
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  RequireUnsent("SetRequestHeader");
  if (!IsToken(name)) throw std::invalid_argument("Invalid header name '" + name + "'");
  // A line break would end the header early and turn the rest of the value into a header line of
  // its own.
  if (value.find_first_of("\r\n") != std::string::npos)
    throw std::invalid_argument("Header value of '" + name + "' contains a line break");
  SetHeader(spec_.headers, std::move(name), std::move(value));
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
  if (const auto* v = FindHeader(spec_.headers, name)) return *v;
  return std::nullopt;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  if (const auto* v = FindHeader(response_.headers, name)) return *v;
  return std::nullopt;
}

void WebRequest::SetBody(std::string bytes) {
  RequireUnsent("SetBody");
  spec_.body = std::move(bytes);
}

void WebRequest::SetTimeout(int seconds) {
  RequireUnsent("SetTimeout");
  // Negative values become 0, which means no timeout.
  spec_.timeoutSeconds = seconds < 0 ? 0 : seconds;
}

void WebRequest::SetRedirectLimit(int limit) {
  RequireUnsent("SetRedirectLimit");
  // Here 0 means that no redirect is allowed, not that there is no limit.
  spec_.redirectLimit = limit < 0 ? 0 : limit;
}

void WebRequest::Send(Callback onCompleted) {
  RequireUnsent("Send");
  sent_ = true;
  callback_ = std::move(onCompleted);
  auto& http = Http();
  id_ = ++http.nextId;
  // Registered before Start, so that the entry exists whenever the completion arrives.
  http.inFlight.emplace(id_, shared_from_this());
  HttpService* service = &http;  // completions only run while the application lives
  // The completion carries the id and not the request, so an answer that comes after an abort
  // simply finds nothing.
  http.Get().Start(id_, spec_, [service, id = id_](TransportResult result) { service->Finish(id, std::move(result)); });
}

void WebRequest::Abort() {
  if (done_) return;
  if (!sent_) {
    // Marking an unsent request as sent makes later setters and Send throw. No callback is due,
    // since only Send stores one.
    sent_ = true;
    done_ = true;
    response_ = TransportResult::ConnectionFailure(ErrorText::kAborted);
    return;
  }
  auto& http = Http();
  // Erasing the map entry may release the last other reference, so this one keeps the object alive
  // here and until the posted callback has run.
  auto self = shared_from_this();
  http.Get().Cancel(id_);
  http.inFlight.erase(id_);
  response_ = TransportResult::ConnectionFailure(ErrorText::kAborted);
  done_ = true;
  // The exchange empties callback_, so it cannot run twice. It is posted so that the caller of
  // Abort is not re-entered.
  if (auto callback = std::exchange(callback_, nullptr))
    MainThread::Post([self, callback = std::move(callback)] { callback(*self); });
}

void WebRequest::Complete(TransportResult result) {
  if (done_) return;
  response_ = std::move(result);
  // Result and state are in place before the callback runs, so it can read the response, and an
  // Abort made inside it returns at once.
  done_ = true;
  if (auto callback = std::exchange(callback_, nullptr)) callback(*this);
}

}  // namespace Engine::Net
