/*
 * Reduces engine errors and standard error codes to one test on the numeric code.
 */
#include "foundation/util/io_exception_extensions.h"

namespace Velmo::Utility {

// The mask drops high flag bits: 0x8007001C becomes 0x1C, that is 28.
bool IOExceptionExtensions::IsDiskFullCode(int resultCode) { return Engine::IOError::IsDiskFullCode(resultCode & 0xFFFF); }

bool IOExceptionExtensions::IsDiskFull(const Engine::IOError& ioEx) {
  return ioEx.Kind() == Engine::IOErrorKind::DiskFull || IsDiskFullCode(ioEx.Errno());
}

bool IOExceptionExtensions::IsDiskFull(const std::error_code& code) {
  // Other categories number their errors differently, so an equal value there would mean something
  // else.
  const bool errnoCategory = code.category() == std::generic_category() || code.category() == std::system_category();
  return errnoCategory && IsDiskFullCode(code.value());
}

}  // namespace Velmo::Utility
