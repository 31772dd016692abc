/*
 * Gives each ending its text key and retry rule, and reduces network errors to two endings that
 * both allow a retry.
 */
#include "browsing/launcher/result_message.h"

namespace Velmo::Sparvo {

std::string ResultMessageExtensions::LocalisationKey(ResultMessage message) {
  switch (message) {
    case ResultMessage::ERROR_NO_INTERNET: return "internet.required";
    case ResultMessage::ERROR_TIMEOUT: return "error.timeout";
    case ResultMessage::ERROR_UNKNOWN: return "sparvocn.error.unknown";
    case ResultMessage::ERROR_UNKNOWN_RETRY: return "unknown.error.please.retry";
    case ResultMessage::NONE: break;
  }
  // NONE and values outside the enum end here.
  return "";
}

bool ResultMessageExtensions::ShouldAllowRetry(ResultMessage message) {
  // ERROR_UNKNOWN is the one listed error without a retry.
  return message == ResultMessage::ERROR_NO_INTERNET || message == ResultMessage::ERROR_TIMEOUT ||
         message == ResultMessage::ERROR_UNKNOWN_RETRY;
}

bool ResultMessageExtensions::IsError(ResultMessage message) { return message != ResultMessage::NONE; }

ResultMessage ResultMessageExtensions::ToResultMessage(Network::VelmoNetworkError error) {
  // A timeout is not told apart here: it becomes ERROR_UNKNOWN_RETRY, never ERROR_TIMEOUT.
  return error == Network::VelmoNetworkError::NoInternetConnection ? ResultMessage::ERROR_NO_INTERNET
                                                                   : ResultMessage::ERROR_UNKNOWN_RETRY;
}

}  // namespace Velmo::Sparvo
