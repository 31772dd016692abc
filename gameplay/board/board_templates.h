#pragma once
// The board's packaged templates: "BoardView" (paper, rigid body, board), "BoardSlot",
// "BoardSlotNumber" (a hidden world text the numbers are cloned from),
// "boardSlotSelectionOverlay" and "GameGestureCollider" (the trigger box over the viewport);
// and the procedural paper the board is drawn on.
#include <memory>

namespace Engine {
class Sprite;
}

namespace Velmo::Gameplay::Sparvo {

class BoardTemplates {
 public:
  // Registers the templates once per process (later calls do nothing).
  static void Register();
  // A tileable paper grain, made once.
  static std::shared_ptr<Engine::Sprite> PaperSprite();

  // The number's size in the slot's units: a gem of scale 1 is 73 units wide.
  static constexpr float NumberFontSize = 34;
};

}  // namespace Velmo::Gameplay::Sparvo
