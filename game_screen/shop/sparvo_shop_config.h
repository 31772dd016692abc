#pragma once
// SparvoShopConfig: the palette's tuning, the packaged asset "SparvoShopConfig": the height of
// its buttons and their margins from the screen's edges, the slide of its toggles, and the most
// slots the free mode locks per cut. The values here are those of a new asset.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "gameplay/config/singleton_asset.h"

namespace Velmo::Sparvo {

class SparvoShopConfig : public Gameplay::Sparvo::SingletonAsset<SparvoShopConfig> {
 public:
  float buttonsHeight = 30;
  Engine::Vector2 buttonsMargin{15, 15};
  float toggleDuration = 0.25f;  // seconds
  Engine::Ease toggleEase = Engine::Ease::InCubic;
  std::uint16_t maxLockedSlotsPerShape = 5;

  void Read(const Engine::AssetReader& reader) override;
};

}  // namespace Velmo::Sparvo
