#pragma once
// IGameGestureDelegate: a game-level gesture handler. The game manager installs one at a time
// (enabled with the manager) and keeps the handlers it replaced on a stack; the gesture
// routing gives handlers their gesture operations.
namespace Velmo::Gameplay::Sparvo {

class GameManager;

class IGameGestureDelegate {
 public:
  virtual ~IGameGestureDelegate() = default;
  virtual void Enable(GameManager& manager) = 0;
  virtual void Disable() = 0;
};

}  // namespace Velmo::Gameplay::Sparvo
