#pragma once
// IOExceptionExtensions: whether a failed file operation failed because the disk is full.
// The OS codes on this platform are ENOSPC (no space left) and EDQUOT (quota used up).
#include <system_error>

#include "engine/io/io_error.h"

namespace Velmo::Utility {

class IOExceptionExtensions {
 public:
  static bool IsDiskFull(const Engine::IOError& ioEx);
  static bool IsDiskFull(const std::error_code& code);
  // The low 16 bits of an errno-style result code.
  static bool IsDiskFullCode(int resultCode);
};

}  // namespace Velmo::Utility
