#pragma once
// ResultMessage: how an operation the player must hear about ended, with its localisation key
// and whether a retry makes sense. The numbers are fixed; the missing ones are not used.
#include <cstdint>
#include <string>

#include "foundation/network/server_response.h"

namespace Velmo::Sparvo {

enum class ResultMessage : int32_t {
  NONE = 0,
  ERROR_NO_INTERNET = 4,
  ERROR_TIMEOUT = 6,
  ERROR_UNKNOWN = 8,
  ERROR_UNKNOWN_RETRY = 9,
};

class ResultMessageExtensions {
 public:
  ResultMessageExtensions() = delete;
  // "" for NONE.
  static std::string LocalisationKey(ResultMessage message);
  static bool ShouldAllowRetry(ResultMessage message);
  static bool IsError(ResultMessage message);
  // ERROR_NO_INTERNET for NoInternetConnection, ERROR_UNKNOWN_RETRY for every other error.
  static ResultMessage ToResultMessage(Network::VelmoNetworkError error);
};

}  // namespace Velmo::Sparvo
