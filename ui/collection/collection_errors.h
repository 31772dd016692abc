#pragma once
// Errors of the collection views: a lookup that must find its key, and an operation that the
// view's state does not allow.
#include <stdexcept>

namespace Velmo::UI {

class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Velmo::UI
