#pragma once
// CorruptedModelError: artwork data (geometry, step list, progress text) that does not have the
// form the board can play. Artwork data comes from outside, so its readers throw this and only
// this; the loaders catch it and drop the data.
#include <stdexcept>

namespace Velmo::Gameplay::Sparvo {

class CorruptedModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Velmo::Gameplay::Sparvo
