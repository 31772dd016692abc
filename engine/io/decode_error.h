#pragma once
// Data that does not decode: bad base64, bad or oversized compressed data.
#include <stdexcept>

namespace Engine {

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
