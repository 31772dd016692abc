#pragma once
// AnimationsManager: the three replaceable flight animations of a game (one manager per game
// session) and the helpers every flight is made with.
//
// - Paint and drop handlers get (gem, slot, source, attach) and must call attach exactly once,
//   when the gem has arrived; a flight completed early (leaving the game) still calls it.
// - The removal handler gets (gem, slot, pan, detach, destroy): detach when the gem leaves its
//   slot, destroy when it may be destroyed.
// Flights are sequences with the id "PaintingSequence" (NewPaintingSequence), so that leaving
// a game can complete them all at once.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "gameplay/shop/i_shop.h"

namespace Engine {
class Component;
}
namespace Velmo::Gems {
class Gem;
}

namespace Velmo::Gameplay::Sparvo {

class BoardSlot;
class GameManager;

class AnimationsManager {
 public:
  static constexpr const char* paintingSequenceName = "PaintingSequence";

  using AddAnimation =
      std::function<void(Gems::Gem& gem, BoardSlot& slot, const ShopItemRef& source, std::function<void()> attach)>;
  using RemoveAnimation = std::function<void(Gems::Gem& gem, BoardSlot& slot, bool pan, std::function<void()> detach,
                                             std::function<void()> destroy)>;

  explicit AnimationsManager(GameManager* manager);

  AddAnimation PaintAnimation;
  AddAnimation DropAnimation;
  RemoveAnimation RemovalAnimation;
  GameManager* manager;

  // The defaults. Paint: the gem leaves its tray item at depth -3 and flies the curved path to
  // its slot, turning to the slot's angle and growing to the slot's gem size from a fifth of
  // the way. Drop: it moves straight to the slot, growing and spinning once to the slot's
  // angle. Removal: it shakes when a pan takes it, leaves its slot, and flies to the top
  // middle of the viewport.
  void DefaultPaintAnimation(Gems::Gem& gem, BoardSlot& slot, const ShopItemRef& source, std::function<void()> attach);
  void DefaultDropAnimation(Gems::Gem& gem, BoardSlot& slot, const ShopItemRef& source, std::function<void()> attach);
  void DefaultRemovalAnimation(Gems::Gem& gem, BoardSlot& slot, bool pan, std::function<void()> detach,
                               std::function<void()> destroy);
  // The side a landed gem has on its slot: |the slot's local x scale| x 73.
  static float LandedSize(const BoardSlot& slot);

  // A sequence targeting the component, linked to its scene object, with the id above.
  static Engine::Sequence NewPaintingSequence(const Engine::Component& target);
  // Every tween with the id (or targeting the gem) runs to its end with its callbacks.
  static void CompleteAllPaintingSequences();
  static void CompleteGemAnimation(const Gems::Gem& gem);
  // The cubic Bezier path from start to end: the points end, c, c, where c lies at
  // influencePointOffset along the line, pushed aside along its normal by a random amount up to
  // bezierOffsetMax (PaintEngineConfig).
  static std::array<Engine::Vector3, 3> ComputePaintWayPoints(Engine::Vector3 start, Engine::Vector3 end);
};

}  // namespace Velmo::Gameplay::Sparvo
