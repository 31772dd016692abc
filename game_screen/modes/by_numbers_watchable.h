#pragma once
// IByNumbersWatchable: what the tutorial hand's watchers read from a by-numbers mode, in world
// positions: the current step's tray item, the current step's empty slots in slot order, and
// the palette's magic-gem button.
#include <vector>

#include "engine/core/math.h"

namespace Velmo::Sparvo {

class IByNumbersWatchable {
 public:
  virtual ~IByNumbersWatchable() = default;
  virtual Engine::Vector3 ShopGemPosition() const = 0;
  virtual std::vector<Engine::Vector3> AvaillableSlotPositions() const = 0;
  virtual Engine::Vector3 MagicFillButtonPosition() const = 0;
};

}  // namespace Velmo::Sparvo
