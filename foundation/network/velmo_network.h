#pragma once
// VelmoNetwork: the game's one HTTP client. A scene component that must have woken before the
// first request; every request runs as a routine on it and ends by calling its callback once,
// on the main thread, with a response record (server_response.h). Without any network, or
// when the transport refuses the request (a method that is not a token, a header name that is
// not one, a header value with a line break), the callback runs at once, before the call
// returns, with a failure record naming the problem; no outcome is an exception.
//
// Every request carries, after the caller's headers and in this order: "apikey" (only when
// requestAPIKey is set), "Velmo-App-Origin" (the application identifier in lower case) and
// "Velmo-App-Platform" ("android"); JSON and raw requests then "Content-Type"
// "application/json". A name set again replaces the earlier value in its place.
//
//   VelmoNetwork::Get(url, [](const ServerResponseString& r) { ... });
//   VelmoNetwork::Get<Model>(url, [](const ServerResponseData<Model>& r) { r.ExpectData() ... });
//
// JSON payloads are Engine::Json::Value (anything nlohmann converts to one); a null payload
// sends no body. Typed calls read the body with nlohmann's from_json for T.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/io/json.h"
#include "engine/net/web_form.h"
#include "foundation/network/server_response.h"

namespace Velmo::Network {

class VelmoNetwork : public Engine::Component {
 public:
  // The time-out in seconds of a call that gives none.
  static constexpr int RequestTimeout = 10;

  using ReqCallback = std::function<void(const ServerResponseString&)>;
  template <class T>
  using ReqCallbackT = std::function<void(const ServerResponseData<T>&)>;
  using Timeout = std::optional<int>;

  // When not empty, sent with every request as the "apikey" header. Empty unless whoever builds
  // the scene sets it (from the build configuration); never logged.
  std::string requestAPIKey;

  void Awake() override;
  void OnDestroy() override;
  // The registered component, or null.
  static VelmoNetwork* Instance();

  static void Get(const std::string& url, ReqCallback callback, Timeout timeout = {});
  static void Get(const std::string& url, const HeaderMap& headers, ReqCallback callback, Timeout timeout = {});
  static void Post(const std::string& url, const Engine::Json::Value& payload, ReqCallback callback,
                   Timeout timeout = {});
  static void Post(const std::string& url, const Engine::Json::Value& payload, const HeaderMap& headers,
                   ReqCallback callback, Timeout timeout = {});
  static void Put(const std::string& url, const Engine::Json::Value& payload, ReqCallback callback,
                  Timeout timeout = {});
  static void Put(const std::string& url, const Engine::Json::Value& payload, const HeaderMap& headers,
                  ReqCallback callback, Timeout timeout = {});
  static void Delete(const std::string& url, const Engine::Json::Value& payload, ReqCallback callback,
                     Timeout timeout = {});
  static void Delete(const std::string& url, const Engine::Json::Value& payload, const HeaderMap& headers,
                     ReqCallback callback, Timeout timeout = {});
  static void RawRequest(const std::string& url, const std::string& method, const std::string& payload,
                         const HeaderMap& headers, ReqCallback callback, Timeout timeout = {});
  // Form posts always use the default time-out.
  static void Post(const std::string& url, const Engine::Net::WebForm& form, ReqCallback callback);
  static void Post(const std::string& url, const Engine::Net::WebForm& form, const HeaderMap& headers,
                   ReqCallback callback);

  template <class T>
  static void Get(const std::string& url, ReqCallbackT<T> callback, Timeout timeout = {}) {
    RequestJson("GET", url, nullptr, {}, Typed<T>(std::move(callback)), timeout);
  }
  template <class T>
  static void Get(const std::string& url, const HeaderMap& headers, ReqCallbackT<T> callback, Timeout timeout = {}) {
    RequestJson("GET", url, nullptr, headers, Typed<T>(std::move(callback)), timeout);
  }
  template <class T>
  static void Post(const std::string& url, const Engine::Json::Value& payload, ReqCallbackT<T> callback,
                   Timeout timeout = {}) {
    RequestJson("POST", url, payload, {}, Typed<T>(std::move(callback)), timeout);
  }
  template <class T>
  static void Post(const std::string& url, const Engine::Json::Value& payload, const HeaderMap& headers,
                   ReqCallbackT<T> callback, Timeout timeout = {}) {
    RequestJson("POST", url, payload, headers, Typed<T>(std::move(callback)), timeout);
  }
  template <class T>
  static void Put(const std::string& url, const Engine::Json::Value& payload, ReqCallbackT<T> callback,
                  Timeout timeout = {}) {
    RequestJson("PUT", url, payload, {}, Typed<T>(std::move(callback)), timeout);
  }
  template <class T>
  static void Put(const std::string& url, const Engine::Json::Value& payload, const HeaderMap& headers,
                  ReqCallbackT<T> callback, Timeout timeout = {}) {
    RequestJson("PUT", url, payload, headers, Typed<T>(std::move(callback)), timeout);
  }
  template <class T>
  static void Delete(const std::string& url, const Engine::Json::Value& payload, ReqCallbackT<T> callback,
                     Timeout timeout = {}) {
    RequestJson("DELETE", url, payload, {}, Typed<T>(std::move(callback)), timeout);
  }
  template <class T>
  static void Delete(const std::string& url, const Engine::Json::Value& payload, const HeaderMap& headers,
                     ReqCallbackT<T> callback, Timeout timeout = {}) {
    RequestJson("DELETE", url, payload, headers, Typed<T>(std::move(callback)), timeout);
  }
  template <class T>
  static void RawRequest(const std::string& url, const std::string& method, const std::string& payload,
                         const HeaderMap& headers, ReqCallbackT<T> callback, Timeout timeout = {}) {
    StartRequest(method, url, RawBody(payload), headers, Typed<T>(std::move(callback)), timeout.value_or(RequestTimeout));
  }
  template <class T>
  static void Post(const std::string& url, const Engine::Net::WebForm& form, ReqCallbackT<T> callback) {
    RequestFormData("POST", url, form, {}, Typed<T>(std::move(callback)));
  }
  template <class T>
  static void Post(const std::string& url, const Engine::Net::WebForm& form, const HeaderMap& headers,
                   ReqCallbackT<T> callback) {
    RequestFormData("POST", url, form, headers, Typed<T>(std::move(callback)));
  }

 private:
  // Hands the outcome of the request to the caller's callback as its record.
  using Completion = std::function<void(detail::ResponseParts)>;

  static Completion Untyped(ReqCallback callback);
  // An empty raw text sends no body.
  static std::optional<std::string> RawBody(const std::string& payload);
  template <class T>
  static Completion Typed(ReqCallbackT<T> callback) {
    return [callback = std::move(callback)](detail::ResponseParts outcome) {
      auto record = ServerResponseData<T>::From(std::move(outcome));
      if (callback) callback(*record);
    };
  }
  static void RequestJson(const std::string& method, const std::string& url, const Engine::Json::Value& payload,
                          const HeaderMap& headers, Completion completion, Timeout timeout);
  static void StartRequest(const std::string& method, const std::string& url, std::optional<std::string> body,
                           const HeaderMap& headers, Completion completion, int timeout);
  static void RequestFormData(const std::string& method, const std::string& url, const Engine::Net::WebForm& form,
                              const HeaderMap& headers, Completion completion);
  static VelmoNetwork& Registered();
};

}  // namespace Velmo::Network
