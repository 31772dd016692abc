#pragma once
// The response records of VelmoNetwork: every outcome of a request, failures included, comes
// back as one of these; none is an exception.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/type_name.h"
#include "engine/io/json.h"
#include "engine/net/http_types.h"
#include "engine/net/web_request.h"

namespace Velmo::Network {

enum class ResponseResult { Success = 0, Failure = 1 };

enum class VelmoNetworkError {
  Ok = 0,
  Unknown = 2,
  Timeout = 14,
  Aborted = 17,
  TooManyRedirects = 18,
  NoInternetConnection = 38,
  DataProcessingError = 39,
};

// Response headers, in the order they arrived.
using HeaderMap = Engine::Net::HeaderList;

class VelmoNetworkErrorUtils {
 public:
  // No request: Unknown; a response (whatever its status): Ok; then by the transport's error.
  static VelmoNetworkError FromEngineWebRequest(const Engine::Net::WebRequest* request);
};

namespace detail {
// What every record of a finished request holds; see ServerResponseData<T>::From.
struct ResponseParts {
  enum class Kind { NoNetwork, NoResponse, Response } kind = Kind::NoNetwork;
  int64_t statusCode = -1;
  std::string text;
  HeaderMap headers;
  VelmoNetworkError error = VelmoNetworkError::NoInternetConnection;
  std::string errorText;
  bool Is2xx() const { return kind == Kind::Response && statusCode >= 200 && statusCode <= 299; }
};
ResponseParts Inspect(const Engine::Net::WebRequest* request);
// A request that could not be made (a method or header the transport refuses): no response,
// error Unknown, the reason as the error text.
ResponseParts Refused(std::string reason);
}  // namespace detail

struct ServerResponseString {
  ResponseResult Result = ResponseResult::Failure;
  int64_t StatusCode = -1;
  std::string Text;
  HeaderMap Headers;
  VelmoNetworkError Error = VelmoNetworkError::Unknown;
  std::string ErrorText;

  ServerResponseString(ResponseResult result, std::string text, int64_t statusCode, HeaderMap headers,
                       VelmoNetworkError error, std::string errorText);
  // The record of a finished request; a null request is one that was never sent for want of a
  // network.
  static ServerResponseString From(const Engine::Net::WebRequest* request);
  static ServerResponseString From(detail::ResponseParts parts);
};

template <class T>
class ServerResponseData {
 public:
  virtual ~ServerResponseData() = default;

  ResponseResult Result;
  int64_t StatusCode;
  std::string Text;
  HeaderMap Headers;
  VelmoNetworkError Error;
  std::string ErrorText;

  // The data of a success record; throws std::logic_error on a failure record.
  virtual const T& ExpectData() const {
    throw std::logic_error("ExpectData() should only be call in case of success");
  }

  // The record of a finished request: success only for a 2xx answer whose body reads as a T.
  // T is read with nlohmann's conversion (from_json) from the parsed body.
  static std::unique_ptr<ServerResponseData<T>> From(const Engine::Net::WebRequest* request) {
    return From(detail::Inspect(request));
  }
  static std::unique_ptr<ServerResponseData<T>> From(detail::ResponseParts parts);

 protected:
  ServerResponseData(ResponseResult result, std::string text, int64_t statusCode, HeaderMap headers,
                     VelmoNetworkError error, std::string errorText)
      : Result(result),
        StatusCode(statusCode),
        Text(std::move(text)),
        Headers(std::move(headers)),
        Error(error),
        ErrorText(std::move(errorText)) {}
};

template <class T>
class ServerResponseDataSuccess final : public ServerResponseData<T> {
 public:
  ServerResponseDataSuccess(std::string text, T data, int64_t statusCode, HeaderMap headers)
      : ServerResponseData<T>(ResponseResult::Success, std::move(text), statusCode, std::move(headers),
                              VelmoNetworkError::Ok, {}),
        Data(std::move(data)) {}
  const T& ExpectData() const override { return Data; }
  T Data;
};

template <class T>
class ServerResponseDataFailure final : public ServerResponseData<T> {
 public:
  ServerResponseDataFailure(std::string text, int64_t statusCode, HeaderMap headers, bool isDeserializationFailure,
                            VelmoNetworkError error, std::string errorText)
      : ServerResponseData<T>(ResponseResult::Failure, std::move(text), statusCode, std::move(headers), error,
                              std::move(errorText)),
        IsDeserializationFailure(isDeserializationFailure) {}
  bool IsDeserializationFailure;
};

template <class T>
std::unique_ptr<ServerResponseData<T>> ServerResponseData<T>::From(detail::ResponseParts p) {
  auto failure = [&](bool deserialization, std::string errorText) -> std::unique_ptr<ServerResponseData<T>> {
    return std::make_unique<ServerResponseDataFailure<T>>(std::move(p.text), p.statusCode, std::move(p.headers),
                                                          deserialization, p.error, std::move(errorText));
  };
  if (!p.Is2xx()) return failure(false, p.errorText);
  const std::string typeName = Engine::SimpleTypeName<T>();
  if (Engine::Json::IsEmptyOrNull(p.text)) return failure(true, typeName + " cannot be converted");
  try {
    T data = Engine::Json::Parse(p.text).template get<T>();
    return std::make_unique<ServerResponseDataSuccess<T>>(std::move(p.text), std::move(data), p.statusCode,
                                                          std::move(p.headers));
  } catch (const std::exception& e) {
    return failure(true, typeName + " cannot be converted : " + e.what());
  }
}

}  // namespace Velmo::Network
