/*
 * Sends HTTP requests through one registered component and reports each outcome to a completion.
 * The public verbs wrap the caller's callback with Untyped and pass through RequestJson,
 * StartRequest or RequestFormData, which build a RequestPlan and start InternalRequest as a
 * routine on the component. The routine sends the request, waits until it is done and hands over
 * the inspected parts. A component has to wake before the first request, since Registered throws
 * without one.
 */
#include "foundation/network/velmo_network.h"

#include <cctype>
#include <memory>
#include <stdexcept>

#include "engine/core/routine.h"
#include "engine/net/reachability.h"
#include "engine/platform/device.h"

namespace Velmo::Network {
namespace {

using Engine::Net::WebRequest;

// Shared by the static methods; the component that woke last is the one in use.
Engine::Ref<VelmoNetwork> registered;

// Owns copies of all that a request needs, because the routine can outlive the strings and headers
// its caller passed by reference.
struct RequestPlan {
  std::string method;
  std::string url;
  std::optional<std::string> body;
  HeaderMap headers;      // the caller's, then the client's
  HeaderMap formHeaders;  // set after the body
  int timeout = VelmoNetwork::RequestTimeout;
};

// Aborts the request when its routine ends before the request did (the component went).
struct ReleaseOnExit {
  std::shared_ptr<WebRequest> request;
  ~ReleaseOnExit() {
    // After a normal finish IsDone is true and nothing is aborted.
    if (request && !request->IsDone()) request->Abort();
  }
};

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The client's headers after the caller's: a name set again replaces the earlier value in place.
void AddClientHeaders(HeaderMap& headers, const std::string& apiKey, bool json) {
  // With an empty key no header is added, and an "apikey" header given by the caller stays.
  if (!apiKey.empty()) Engine::Net::SetHeader(headers, "apikey", apiKey);
  Engine::Net::SetHeader(headers, "Velmo-App-Origin", LowerCase(Engine::Device::Current().App().identifier));
  Engine::Net::SetHeader(headers, "Velmo-App-Platform", "android");
  if (json) Engine::Net::SetHeader(headers, "Content-Type", "application/json");
}

// The request as the plan says, sent; throws what the transport throws for a method or a
// header it refuses.
std::shared_ptr<WebRequest> Send(RequestPlan& plan) {
  auto request = WebRequest::Create(plan.url, plan.method);
  request->SetTimeout(plan.timeout);
  for (auto& [name, value] : plan.headers) request->SetRequestHeader(name, value);
  // The body is moved out, so a plan can be sent only once. A plan without a body skips this call,
  // which differs from sending an empty one.
  if (plan.body) request->SetBody(std::move(*plan.body));
  for (auto& [name, value] : plan.formHeaders) request->SetRequestHeader(name, value);
  request->Send();
  return request;
}

Engine::Routine InternalRequest(RequestPlan plan, std::function<void(detail::ResponseParts)> completion) {
  if (Engine::Net::InternetReachability() == Engine::Net::NetworkReachability::NotReachable) {
    // A null request stands for no network: the completion gets status -1 and
    // NoInternetConnection, and nothing is sent.
    completion(detail::Inspect(nullptr));
    co_return;
  }
  std::shared_ptr<WebRequest> request;
  std::string refusal;
  try {
    request = Send(plan);
  } catch (const std::exception& e) {
    // The message is copied because the exception is gone once the handler ends.
    refusal = e.what();
  }
  if (!request) {
    completion(detail::Refused(std::move(refusal)));  // outside the try: a callback's throw stays its own
    co_return;
  }
  // Has to exist before the wait: when the suspended routine is destroyed, its locals go with it,
  // and this destructor then aborts the request. The completion is not called in that case.
  ReleaseOnExit release{request};
  // The raw pointer stays valid during the wait, as the routine's own shared pointers hold the
  // request.
  co_await Engine::WaitUntil([r = request.get()] { return r->IsDone(); });
  completion(detail::Inspect(request.get()));
}

}  // namespace

void VelmoNetwork::Awake() { registered = this; }

void VelmoNetwork::OnDestroy() {
  // Clears the registration only when it is still this component's, so destroying an older one
  // leaves a newer one registered.
  if (registered.Get() == this) registered.Reset();
}

VelmoNetwork* VelmoNetwork::Instance() { return registered.Get(); }

// The throw reaches the code that asked for the request, unlike network failures, which arrive
// through the completion.
VelmoNetwork& VelmoNetwork::Registered() {
  VelmoNetwork* instance = registered.Get();
  if (!instance) throw std::logic_error("VelmoNetwork: no VelmoNetwork component has woken");
  return *instance;
}

// An empty payload means no body at all; other text is sent as it stands, without being parsed.
std::optional<std::string> VelmoNetwork::RawBody(const std::string& payload) {
  if (payload.empty()) return std::nullopt;
  return payload;
}

// Adapts a callback for the plain text record to the common completion type. An empty callback is
// allowed, and the outcome is then dropped.
VelmoNetwork::Completion VelmoNetwork::Untyped(ReqCallback callback) {
  return [callback = std::move(callback)](detail::ResponseParts outcome) {
    const ServerResponseString record = ServerResponseString::From(std::move(outcome));
    if (callback) callback(record);
  };
}

void VelmoNetwork::RequestJson(const std::string& method, const std::string& url, const Engine::Json::Value& payload,
                               const HeaderMap& headers, Completion completion, Timeout timeout) {
  std::optional<std::string> body;
  // A JSON null means no body, which is how Get sends none; an empty object is still written and
  // sent as "{}".
  if (!payload.is_null()) body = Engine::Json::Write(payload);
  StartRequest(method, url, std::move(body), headers, std::move(completion), timeout.value_or(RequestTimeout));
}

void VelmoNetwork::StartRequest(const std::string& method, const std::string& url, std::optional<std::string> body,
                                const HeaderMap& headers, Completion completion, int timeout) {
  VelmoNetwork& self = Registered();
  RequestPlan plan{method, url, std::move(body), headers, {}, timeout};
  // Runs after the caller's headers were copied in, so the client's values win: a caller's
  // Content-Type "text/plain" becomes "application/json". This holds for raw payloads too.
  AddClientHeaders(plan.headers, self.requestAPIKey, true);
  self.StartRoutine(InternalRequest(std::move(plan), std::move(completion)));
}

// Takes no timeout, so forms run with RequestTimeout. The JSON content type is left out, and the
// form's own headers travel separately to be set after the body.
void VelmoNetwork::RequestFormData(const std::string& method, const std::string& url, const Engine::Net::WebForm& form,
                                   const HeaderMap& headers, Completion completion) {
  VelmoNetwork& self = Registered();
  RequestPlan plan{method, url, form.Data(), headers, form.Headers(), RequestTimeout};
  AddClientHeaders(plan.headers, self.requestAPIKey, false);
  self.StartRoutine(InternalRequest(std::move(plan), std::move(completion)));
}

void VelmoNetwork::Get(const std::string& url, ReqCallback callback, Timeout timeout) {
  RequestJson("GET", url, nullptr, {}, Untyped(std::move(callback)), timeout);
}
void VelmoNetwork::Get(const std::string& url, const HeaderMap& headers, ReqCallback callback, Timeout timeout) {
  RequestJson("GET", url, nullptr, headers, Untyped(std::move(callback)), timeout);
}
void VelmoNetwork::Post(const std::string& url, const Engine::Json::Value& payload, ReqCallback callback,
                        Timeout timeout) {
  RequestJson("POST", url, payload, {}, Untyped(std::move(callback)), timeout);
}
void VelmoNetwork::Post(const std::string& url, const Engine::Json::Value& payload, const HeaderMap& headers,
                        ReqCallback callback, Timeout timeout) {
  RequestJson("POST", url, payload, headers, Untyped(std::move(callback)), timeout);
}
void VelmoNetwork::Put(const std::string& url, const Engine::Json::Value& payload, ReqCallback callback,
                       Timeout timeout) {
  RequestJson("PUT", url, payload, {}, Untyped(std::move(callback)), timeout);
}
void VelmoNetwork::Put(const std::string& url, const Engine::Json::Value& payload, const HeaderMap& headers,
                       ReqCallback callback, Timeout timeout) {
  RequestJson("PUT", url, payload, headers, Untyped(std::move(callback)), timeout);
}
void VelmoNetwork::Delete(const std::string& url, const Engine::Json::Value& payload, ReqCallback callback,
                          Timeout timeout) {
  RequestJson("DELETE", url, payload, {}, Untyped(std::move(callback)), timeout);
}
void VelmoNetwork::Delete(const std::string& url, const Engine::Json::Value& payload, const HeaderMap& headers,
                          ReqCallback callback, Timeout timeout) {
  RequestJson("DELETE", url, payload, headers, Untyped(std::move(callback)), timeout);
}
// The URL comes before the method here, but StartRequest takes the method first. Both are strings,
// so the compiler would not notice a swap.
void VelmoNetwork::RawRequest(const std::string& url, const std::string& method, const std::string& payload,
                              const HeaderMap& headers, ReqCallback callback, Timeout timeout) {
  StartRequest(method, url, RawBody(payload), headers, Untyped(std::move(callback)), timeout.value_or(RequestTimeout));
}
void VelmoNetwork::Post(const std::string& url, const Engine::Net::WebForm& form, ReqCallback callback) {
  RequestFormData("POST", url, form, {}, Untyped(std::move(callback)));
}
void VelmoNetwork::Post(const std::string& url, const Engine::Net::WebForm& form, const HeaderMap& headers,
                        ReqCallback callback) {
  RequestFormData("POST", url, form, headers, Untyped(std::move(callback)));
}

}  // namespace Velmo::Network
