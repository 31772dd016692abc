#pragma once
// FormatError: a text that does not have the form a parser or a format string requires.
#include <stdexcept>

namespace Engine {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
