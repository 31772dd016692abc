#pragma once
// GameManager: the root of one game on one artwork, a plain object owned by the game screen.
// Boot makes the game's scene objects (the board collider over the viewport, the board under
// it, the paint engine when its template is packaged, the viewport mask), loads the board with
// the artwork and its progress, and hands the objects to the viewport view, which activates,
// deactivates and destroys them with itself. The manager keeps the current game mode and
// gesture handler, with a stack of each for those set aside, and a registry of further game
// elements by type. Everything runs on the main thread.
//
// The viewport operations take the readings of the gesture recognisers: focus points in
// screen pixels, movements since the last update in pixels, velocities in pixels per second,
// the scale multiplier and the rotation change in degrees.
#include <any>
#include <span>
#include <chrono>
#include <memory>
#include <stack>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "gameplay/board/board_view.h"
#include "gameplay/gestures/gesture_manager.h"
#include "gameplay/model/drawing_model.h"
#include "gameplay/model/drawing_progress.h"
#include "gameplay/paint/animations_manager.h"
#include "gameplay/shop/i_shop.h"

namespace Engine {
class GameObject;
class BoxCollider2D;
class SpriteMask;
}  // namespace Engine

namespace Velmo::UI {
class UIView;
}

namespace Velmo::Gameplay::Sparvo {

class IGameMode;
class IGameGestureDelegate;
class PaintEngine;

class GameManager {
 public:
  static constexpr const char* HANDLERS = "sparvo-manager";
  static constexpr const char* DefaultObjectName = "SparvoGameplay Instance";
  float rotateDrag = 1;

  GameManager(std::shared_ptr<DrawingModel> drawingModel, DrawingProgress progress);
  ~GameManager();

  void Boot(UI::UIView& viewport, const BoardView::Config& boardViewConfig, float drawingScale,
            float slotCollisionScaleFactor, const std::string& objectName, bool useScaleAdaptativeTouchToPaint);
  // The tray from the template "Shop" under the collider, as wide as the viewport, registered
  // as the game's ShopRef element.
  void CreateDefaultShop();
  // The mode and handler are kept by the manager; without a handler, a DefaultGameGestures.
  void Start(std::shared_ptr<IGameMode> gameMode, std::shared_ptr<IGameGestureDelegate> gestureDelegate);
  void Start(std::shared_ptr<IGameMode> gameMode);
  // The board's placed gems, kept as the last progress (also read once the board is gone).
  const DrawingProgress& GetProgress();
  // The same as a progress text (DrawingProgress::Serialize's form), written from the board's
  // gems without a progress built on the way, and kept as the last progress (Progress() reads
  // it back when asked); `placed` is how many slots the text fills. A gem without its infos has
  // no key and is left out, of both.
  const std::string& GetProgressText(size_t& placed);
  void Leave();
  void Destroy();

  void SetGameMode(std::shared_ptr<IGameMode> mode);
  bool ResetGameMode();
  void SetGestureDelegate(std::shared_ptr<IGameGestureDelegate> handler);
  bool ResetGestureDelegate();
  IGameMode* GameMode() const { return gameMode_.get(); }
  IGameGestureDelegate* GestureDelegate() const { return gestureDelegate_.get(); }
  // Whether gestures reach the handler (off after Leave).
  bool GesturesEnabled() const { return gestureManager.IsEnabled(); }

  // A second registration under one type throws std::invalid_argument and keeps the first.
  template <class T>
  void RegisterElement(T element) {
    if (elements_.contains(typeid(T)))
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::string(typeid(T).name()));
    elements_.emplace(typeid(T), std::any(std::move(element)));
  }
  // The element stored under T, or T's empty value.
  template <class T>
  T GetElement() const {
    auto it = elements_.find(typeid(T));
    return it == elements_.end() ? T{} : std::any_cast<T>(it->second);
  }
  UI::UIView* GetViewport() const { return viewport_; }

  // Painting, forwarded to the paint engine.
  void PaintSlot(BoardSlot& slot, const ShopItemRef& source);
  // Queues the slot, then raises PaintSequenceWillStartEvent.
  void StartPaintSlot(BoardSlot& slot, const ShopItemRef& source);
  void PaintSlots(std::span<BoardSlot* const> slots, const ShopItemRef& source);
  void RemovePair(const BoardViewPair& pair, bool pan);
  void RemovePairs(std::span<const BoardViewPair> pairs, bool pan);
  // The paint effect follows the first touch and keeps its colours (or takes those of the gem
  // under it).
  void StartPaintEffect();
  void StartPaintEffectAuto();
  void StopPaintEffect();

  // A gem taken out of the tray follows the finger; dropped, it flies to the closest empty slot
  // under it that passes the board's filter, or back to its tray item.
  void GrabShopItem(const ShopItemRef& shopItem, Engine::Vector2 screenPosition);
  void DragShopItem(Engine::Vector2 screenPosition);
  void DropShopItem(const ShopItemRef& source);
  Gems::Gem* CurrentlyDraggedGem() const { return currentlyDraggedGem.Get(); }

  // Viewport moves, forwarded to the board.
  void MoveViewport(Engine::Vector2 focus, Engine::Vector2 movement);
  void StopMoveViewport(Engine::Vector2 velocity);
  void ScaleViewport(Engine::Vector2 focus, float scaleMultiplier);
  void ResetViewportScale(Engine::Vector2 focus);
  void RotateViewport(Engine::Vector2 focus, float rotationDelta);
  void FocusEmptyEmboss(float delay, float rotation, std::function<void()> onComplete);

  BoardView* Board() const { return board_.Get(); }
  Engine::GameObject* GameGestureCollider() const { return collider_.Get(); }
  Sparvo::PaintEngine* PaintEngine() const { return paintEngine_.Get(); }
  AnimationsManager& Animations() { return animationsManager; }
  Engine::SpriteMask* SpriteMask() const { return spriteMask_.Get(); }
  const std::shared_ptr<DrawingModel>& drawingModel() const { return drawingModel_; }
  const DrawingProgress& Progress() const;
  std::chrono::system_clock::time_point TimeAtStart() const { return timeAtStart_; }
  std::chrono::system_clock::duration Duration() const { return std::chrono::system_clock::now() - timeAtStart_; }
  bool PlayHapticFeedbackOnFill() const { return true; }

  GestureManager gestureManager;
  AnimationsManager animationsManager{this};

 private:
  void RegisterListeners();
  // The board's landed gems that have their infos, by slot index, with their keys.
  template <class Visit>
  static void ForEachPlacedGem(const BoardView& board, Visit&& visit);

  std::shared_ptr<DrawingModel> drawingModel_;
  UI::UIView* viewport_ = nullptr;
  std::shared_ptr<IGameMode> gameMode_;
  std::shared_ptr<IGameGestureDelegate> gestureDelegate_;
  std::stack<std::shared_ptr<IGameMode>> gameModes_;
  std::stack<std::shared_ptr<IGameGestureDelegate>> gestureDelegates_;
  std::chrono::system_clock::time_point timeAtStart_;
  // The last progress, or its text while progressInText_ (made into progress_ when read).
  mutable DrawingProgress progress_;
  mutable bool progressInText_ = false;
  std::string progressText_;
  Engine::Ref<Engine::GameObject> collider_;
  Engine::Ref<BoardView> board_;
  Engine::Ref<Sparvo::PaintEngine> paintEngine_;
  Engine::Ref<Gems::Gem> currentlyDraggedGem;
  Engine::Ref<Engine::SpriteMask> spriteMask_;
  std::unordered_map<std::type_index, std::any> elements_;
};

}  // namespace Velmo::Gameplay::Sparvo
