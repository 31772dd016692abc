#pragma once
// Errors of the layout helpers: a frame without the parent a helper needs, and a transform
// that is not a rect frame where one is needed.
#include <stdexcept>
#include <string>

namespace Velmo::UI {

class MissingObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class InvalidCastError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Velmo::UI
