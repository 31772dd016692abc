#pragma once
// IGameMode: what the player's interactions do during a game. The game manager enables the
// current mode with itself and disables it when it is replaced or the game ends.
namespace Velmo::Gameplay::Sparvo {

class GameManager;

class IGameMode {
 public:
  virtual ~IGameMode() = default;
  virtual void Enable(GameManager& manager) = 0;
  virtual void Disable() = 0;
};

}  // namespace Velmo::Gameplay::Sparvo
