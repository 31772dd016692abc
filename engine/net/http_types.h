#pragma once
// Plain values shared by the HTTP request, its transports and their tests.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Net {

// Names and values in the order they were set or received.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Case-insensitive header lookup; null when absent.
const std::string* FindHeader(const HeaderList& headers, std::string_view name);
// Sets a header: a name already present (ignoring case) keeps its place and takes the new
// spelling and value; a new name goes last.
void SetHeader(HeaderList& headers, std::string name, std::string value);

enum class RequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// The error texts a transport reports; callers compare the first three exactly.
namespace ErrorText {
inline constexpr std::string_view kTimeout = "Request timeout";
inline constexpr std::string_view kAborted = "Request aborted";
inline constexpr std::string_view kTooManyRedirects = "Redirect limit exceeded";
inline constexpr std::string_view kCannotConnect = "Cannot connect to destination host";
inline constexpr std::string_view kCannotResolve = "Cannot resolve destination host";
inline constexpr std::string_view kReceiveFailed = "Failed to receive data";
inline constexpr std::string_view kNoData = "Received no data in response";
inline constexpr std::string_view kSendFailed = "Failed to send data";
inline constexpr std::string_view kSecureConnection = "Unable to complete SSL connection";
inline constexpr std::string_view kMalformedUrl = "Malformed URL";
}  // namespace ErrorText

// What goes out.
struct RequestSpec {
  std::string method = "GET";
  std::string url;
  HeaderList headers;
  std::optional<std::string> body;  // bytes
  int timeoutSeconds = 0;           // 0: none
  int redirectLimit = 32;
};

// What came back.
struct TransportResult {
  RequestResult result = RequestResult::ConnectionError;
  long long responseCode = -1;  // -1 when no response arrived
  std::string error;            // empty on success
  std::string body;
  HeaderList headers;

  // A response with its status: a success for 1xx to 3xx, a protocol error from 400 on, with
  // the error text "HTTP/1.1 <code> <reason>".
  static TransportResult Response(long long code, std::string body = {}, HeaderList headers = {});
  static TransportResult ConnectionFailure(std::string_view error);
  static TransportResult DataProcessingFailure(std::string_view error);
};

// The standard reason phrase of a status ("Not Found"); empty for codes it does not know.
std::string_view ReasonPhrase(long long code);

}  // namespace Engine::Net
