#pragma once
// FreeMode: paint any slot with the gem selected in the tray for its cut (at most one selected
// item per cut). A pan that starts on a free slot paints only slots of that cut; one that starts
// on a placed gem takes off, as the finger moves, every placed gem of the same key under it; a
// second finger turns either into a viewport pan. Listens under "sparvo-free" while enabled.
// The game screen's free mode derives from it.
#include "engine/core/math.h"
#include "gameplay/board/board_view_pair.h"
#include "gameplay/modes/i_game_mode.h"
#include "gameplay/shop/i_shop.h"

namespace Velmo::Gameplay::Sparvo {

struct InteractAtShopItemEvent;
struct ShopItemGrabEvent;
template <class Board>
class BasicInteractAtBoardEvent;
class BoardSlot;
class BoardView;
using InteractAtBoardEvent = BasicInteractAtBoardEvent<BoardView>;

class FreeMode : public IGameMode {
 public:
  static constexpr const char* HANDLERS = "sparvo-free";

  struct Config {
    ::Velmo::Gameplay::Sparvo::ShopItemConfig ShopItemConfig;
  };

  explicit FreeMode(Config config) : _config(std::move(config)) {}

  void Enable(GameManager& manager) override;
  void Disable() override;
  void ResetPanState();

  ShopItemRef currentItem;
  bool painting = false, removing = false, moving = false;

 protected:
  void OnGrabShopItem(const ShopItemGrabEvent& e);
  void OnInteractAtBoard(const InteractAtBoardEvent& e);
  void OnInteractAtShopItem(const InteractAtShopItemEvent& e);
  void AddGem(BoardSlot& slot, BoardView& board);
  void RemoveGem(const BoardViewPair& pair, BoardView& board, bool pan);
  void SetSelectedForType(const ShopItemRef& item, bool shake);
  void SwitchToMoving();

  Config _config;
  GameManager* manager = nullptr;
  IScrollableShop* shop = nullptr;
  ShopRef shopRef;
};

}  // namespace Velmo::Gameplay::Sparvo
