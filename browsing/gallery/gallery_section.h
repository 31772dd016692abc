#pragma once
// The gallery's sections; their values are those of the creation types they list.
#include "data/rows/creation.h"

namespace Velmo::Sparvo {

enum class GallerySection {
  CompleteByNumbers = static_cast<int>(CreationStatus::COMPLETED),
  NotCompleteByNumbers = static_cast<int>(CreationStatus::PROGRESS),
  Creation = static_cast<int>(CreationStatus::STATIC),
};

}  // namespace Velmo::Sparvo
