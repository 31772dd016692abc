/*
 * Sorts the outcome of a web request into no request, a request without an answer, and an answer
 * with any status. Inspect copies what the request holds into ResponseParts, and
 * ServerResponseString::From moves those parts into a record. A 404 therefore has the error Ok but
 * the result Failure, so a caller that wants to know whether a request succeeded must look at
 * Result.
 */
#include "foundation/network/server_response.h"

namespace Velmo::Network {

using Engine::Net::RequestResult;

VelmoNetworkError VelmoNetworkErrorUtils::FromEngineWebRequest(const Engine::Net::WebRequest* request) {
  // Inspect returns before it gets here with a null request, so its record keeps
  // NoInternetConnection instead of this Unknown.
  if (request == nullptr) return VelmoNetworkError::Unknown;
  switch (request->Result()) {
    case RequestResult::Success:
    case RequestResult::ProtocolError: return VelmoNetworkError::Ok;
    case RequestResult::DataProcessingError: return VelmoNetworkError::DataProcessingError;
    default: break;
  }
  // The remaining results are told apart by their error text alone; a text that equals none of the
  // three constants ends as Unknown.
  const std::string& text = request->Error();
  if (text == Engine::Net::ErrorText::kTimeout) return VelmoNetworkError::Timeout;
  if (text == Engine::Net::ErrorText::kAborted) return VelmoNetworkError::Aborted;
  if (text == Engine::Net::ErrorText::kTooManyRedirects) return VelmoNetworkError::TooManyRedirects;
  return VelmoNetworkError::Unknown;
}

ServerResponseString::ServerResponseString(ResponseResult result, std::string text, int64_t statusCode,
                                           HeaderMap headers, VelmoNetworkError error, std::string errorText)
    : Result(result),
      StatusCode(statusCode),
      Text(std::move(text)),
      Headers(std::move(headers)),
      Error(error),
      ErrorText(std::move(errorText)) {}

ServerResponseString ServerResponseString::From(const Engine::Net::WebRequest* request) {
  return From(detail::Inspect(request));
}

ServerResponseString ServerResponseString::From(detail::ResponseParts p) {
  const ResponseResult result = p.Is2xx() ? ResponseResult::Success : ResponseResult::Failure;
  return ServerResponseString(result, std::move(p.text), p.statusCode, std::move(p.headers), p.error,
                              std::move(p.errorText));
}

namespace detail {

ResponseParts Inspect(const Engine::Net::WebRequest* request) {
  ResponseParts p;
  if (request == nullptr) return p;  // never sent: no network
  p.error = VelmoNetworkErrorUtils::FromEngineWebRequest(request);
  const RequestResult result = request->Result();
  if (result == RequestResult::Success || result == RequestResult::ProtocolError) {
    p.kind = ResponseParts::Kind::Response;
    p.statusCode = request->ResponseCode();
    p.text = request->Text();
    p.headers = request->ResponseHeaders();
    // A 2xx answer keeps an empty error text; a 500 takes the request's.
    if (!p.Is2xx()) p.errorText = request->Error();
  } else {
    // The status code stays -1 here, and the text and headers stay empty.
    p.kind = ResponseParts::Kind::NoResponse;
    p.errorText = request->Error();
  }
  return p;
}

// Keeps a refused request apart from a null one, which Inspect would report as a missing
// connection.
ResponseParts Refused(std::string reason) {
  ResponseParts p;
  p.kind = ResponseParts::Kind::NoResponse;
  p.error = VelmoNetworkError::Unknown;
  p.errorText = std::move(reason);
  return p;
}

}  // namespace detail

}  // namespace Velmo::Network
