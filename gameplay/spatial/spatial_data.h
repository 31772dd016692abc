#pragma once
// ISpatialData: what an entry of the spatial index provides, its bounding box.
#include "gameplay/spatial/envelope.h"

namespace Velmo::Gameplay::Sparvo {

class ISpatialData {
 public:
  virtual ~ISpatialData() = default;
  // Must not change while the entry is in a tree.
  virtual const Sparvo::Envelope& Envelope() const = 0;

 protected:
  ISpatialData() = default;
  ISpatialData(const ISpatialData&) = default;
  ISpatialData& operator=(const ISpatialData&) = default;
};

}  // namespace Velmo::Gameplay::Sparvo
