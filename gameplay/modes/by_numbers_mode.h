#pragma once
// ByNumbersMode: walks the artwork's paint-by-numbers steps one at a time. Each step adds its
// gem to the tray (animated, numbered, selected), lets only its slots take gems, shows their
// numbers, and ends once all its slots hold a gem; a step already complete when it comes up is
// added silently and passed over. After the last step the mode raises GameFinishEvent.
//
// A step counts the gems on its own slots of the live board (not the number of its gem key in
// the stored progress), so a later step that repeats a key cannot end with empty slots.
//
// Listens under "sparvo-bynumbers" while enabled. The game screen's by-numbers and tutorial
// modes derive from it.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "gameplay/modes/i_game_mode.h"
#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/shop/i_shop.h"

namespace Velmo::Gameplay::Sparvo {

struct BoardGemAddedEvent;
struct GameStartEvent;
struct InteractAtShopItemEvent;
template <class Board>
class BasicInteractAtBoardEvent;
class BoardView;
using InteractAtBoardEvent = BasicInteractAtBoardEvent<BoardView>;

class ByNumbersMode : public IGameMode {
 public:
  static constexpr const char* HANDLERS = "sparvo-bynumbers";

  struct Config {
    ::Velmo::Gameplay::Sparvo::ShopItemConfig ShopItemConfig;
    Engine::Color EmbossNumberColor{0, 0, 0, 0};  // all zero: the gem's first colour
    bool HasEmbossNumberColorOverride() const;
  };

  ByNumbersMode(ByNumbersSteps steps, Config config);

  void Enable(GameManager& manager) override;
  void Disable() override;
  virtual void NextStep();
  virtual bool ShouldPlaySoundOnNextGem() { return true; }
  virtual void ShakeItemAndFocusEmboss(const ShopItemRef& item);
  void ResetPanState();

  const ByNumbersSteps& Steps() const { return steps; }
  // The current step, null before the first NextStep and after the last step.
  const ByNumbersStep* CurrentStep() const;

  std::function<void(const ByNumbersStep&)> stepChanged;
  int placed = 0;
  ShopItemRef currentItem;
  bool isPainting = false;
  bool isMoving = false;
  bool canMove = true;
  bool autoStart = true;
  Engine::Tween autoFillTween;

 protected:
  bool IsStepOver() const;
  void OnGameStart(const GameStartEvent& e);
  void OnGemAdded(const BoardGemAddedEvent& e);
  void OnInteractAtBoard(const InteractAtBoardEvent& e);
  void OnInteractAtShopItem(const InteractAtShopItemEvent& e);
  bool TryGrabShopItem(const ShopItemRef& item, Engine::Vector2 focus);

  Config _config;
  GameManager* manager = nullptr;
  IGrowableShop* shop = nullptr;
  ShopRef shopRef;
  ByNumbersSteps steps;
  int stepEnumerator = -1;     // index of the current step; -1 before the first NextStep
  std::vector<char> stepSlots_;  // per slot of the board: one of the current step's placements
};

}  // namespace Velmo::Gameplay::Sparvo
