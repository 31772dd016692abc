#pragma once
// Raised by start-up when it must report that the internet cannot be reached.
#include "engine/io/io_error.h"

namespace Velmo::Utility {

class InternetUnavailableException : public Engine::IOError {
 public:
  InternetUnavailableException() : Engine::IOError(Engine::IOErrorKind::Other, "No internet connectivity detected.", "") {}
};

}  // namespace Velmo::Utility
