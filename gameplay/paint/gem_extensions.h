#pragma once
// GemExtensions: gems for the board and the depth they are drawn at. A depth is one of the
// gameplay's sorting layers (SparvoGameplayConfig::sortingLayers): BOARD for placed gems, BACK
// for gems flying in, UI for gems of the tray, FRONT for gems held or filled automatically.
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Engine {
class Transform;
}

namespace Velmo::Gems {
class Gem;
}

namespace Velmo::Gameplay::Sparvo {

enum class Depth { BOARD = 0, BACK = 1, UI = 2, FRONT = 3 };

class GemExtensions {
 public:
  // The layer name of a depth; empty for a value outside the enumeration.
  static std::string LayerName(Depth depth);
  // UI: a scene gem under parent; otherwise a GPU gem under parent at the world position,
  // blurred from its creation when blur is set. Shown inside the viewport mask, at the depth.
  static Gems::Gem& CreateGem(const std::string& gemId, Depth depth, Engine::Vector3 position,
                              Engine::Transform* parent, bool blur);
  // The gem's sorting layer becomes the depth's; a GPU gem also takes the blur wish for its
  // next layer change.
  static void SetDepth(Gems::Gem& gem, Depth depth, bool blur);
  // Every sprite renderer under the gem shows only inside the viewport mask, or unmasked.
  static void SetVisibilityInsideMask(Gems::Gem& gem, bool active);
  // A 0.4 s shake of the gem at strength 1; as it starts, a drop burst on the gem (vfx) and the
  // gem click (sfx).
  static Engine::Tween Shake(Gems::Gem& gem, bool vfx, bool sfx);
};

}  // namespace Velmo::Gameplay::Sparvo
