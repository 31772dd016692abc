/*
 * Looks up and replaces headers without regard to case, and builds the results that transports
 * hand back. The TransportResult factories keep result, error text and response code consistent,
 * with Response taking its wording from ReasonPhrase.
 */
#include "engine/net/http_types.h"

#include <algorithm>
#include <cctype>

namespace Engine::Net {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal takes its length from a alone and would read past
  // a shorter b. The casts are needed since tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Returns the first match. The pointer refers into the list and must not be used after the list
// changes.
const std::string* FindHeader(const HeaderList& headers, std::string_view name) {
  for (const auto& [n, v] : headers)
    if (SameName(n, name)) return &v;
  return nullptr;
}

void SetHeader(HeaderList& headers, std::string name, std::string value) {
  for (auto& entry : headers)
    if (SameName(entry.first, name)) {
      // With "accept" stored, setting "Accept" replaces that entry in place, so the order of the
      // other headers is unaffected.
      entry = {std::move(name), std::move(value)};
      return;
    }
  headers.emplace_back(std::move(name), std::move(value));
}

TransportResult TransportResult::Response(long long code, std::string body, HeaderList headers) {
  TransportResult r;
  r.responseCode = code;
  r.body = std::move(body);
  r.headers = std::move(headers);
  if (code >= 400) {
    r.result = RequestResult::ProtocolError;
    r.error = "HTTP/1.1 " + std::to_string(code);
    if (auto reason = ReasonPhrase(code); !reason.empty()) r.error += " " + std::string(reason);
  } else {
    r.result = RequestResult::Success;
  }
  return r;
}

// The response code keeps its default of -1, which tells callers that there is no status to look
// at.
TransportResult TransportResult::ConnectionFailure(std::string_view error) {
  TransportResult r;
  r.result = RequestResult::ConnectionError;
  r.error = error;
  return r;
}

TransportResult TransportResult::DataProcessingFailure(std::string_view error) {
  TransportResult r;
  r.result = RequestResult::DataProcessingError;
  r.error = error;
  return r;
}

// The views point at string literals, so they stay valid for the life of the program.
std::string_view ReasonPhrase(long long code) {
  switch (code) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
  }
}

}  // namespace Engine::Net
