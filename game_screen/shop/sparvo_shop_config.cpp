/*
 * Reads the palette's tuning key by key, then rejects keys left unread.
 */
#include "game_screen/shop/sparvo_shop_config.h"

#include <limits>

namespace Velmo::Sparvo {

void SparvoShopConfig::Read(const Engine::AssetReader& r) {
  r.Get("buttonsHeight", buttonsHeight);
  r.Get("buttonsMargin", buttonsMargin);
  r.Get("toggleDuration", toggleDuration);
  r.GetEnum("toggleEase", toggleEase, Engine::TryParseEase);
  if (r.Has("maxLockedSlotsPerShape")) {
    // Read as int so that the range check sees the true value; a direct 16-bit cast would turn
    // 70000 into 4464.
    const int slots = r.Required<int>("maxLockedSlotsPerShape");
    if (slots < 0 || slots > std::numeric_limits<std::uint16_t>::max())
      r.Fail("maxLockedSlotsPerShape", "out of range 0..65535");
    maxLockedSlotsPerShape = static_cast<std::uint16_t>(slots);
  }
  r.RejectUnread();
}

}  // namespace Velmo::Sparvo
