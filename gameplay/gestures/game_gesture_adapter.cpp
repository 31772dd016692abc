/*
 * Sends each low-level gesture on to the game-level handler in next, choosing the overload by what
 * was touched. Taps, long presses and pan starts go through Route, which finds the touched object
 * and searches it and its ancestors; the other gesture callbacks skip that lookup. With a null
 * next, nothing is forwarded.
 */
#include "gameplay/gestures/game_gesture_adapter.h"

#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/gesture_recognizers.h"
#include "gameplay/gestures/game_gesture_collider.h"
#include "gameplay/gestures/gesture_manager.h"
#include "gameplay/session/i_game_gesture_delegate.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

// The first component of the interface on the object or its ancestors, with the component
// it lives in.
template <class I>
I* FindUp(Engine::GameObject& object, Engine::Component*& owner) {
  // One object's components are all tried before its parent's, so the nearest match wins. The
  // interface need not derive from Component, which is why the component is handed back separately
  // through owner.
  for (Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (const auto& c : t->GetGameObject().Components())
      if (auto* found = dynamic_cast<I*>(c.get())) {
        owner = c.get();
        return found;
      }
  return nullptr;
}

}  // namespace

GameGestureAdapter::GameGestureAdapter(GameManager& manager_, std::shared_ptr<IGameGestureDelegate> next_)
    : next(std::move(next_)), manager(manager_) {}

void GameGestureAdapter::Enable() {
  if (next) next->Enable(manager);
}

void GameGestureAdapter::Disable() {
  if (next) next->Disable();
}

template <class Gesture>
void GameGestureAdapter::Route(const Gesture& gesture) {
  if (!next) return;
  Engine::GameObject* touched = GestureManager::GetTouchedObject(gesture);
  if (!touched) return;
  auto call = [&](auto&& target) {
    // The branches must be if constexpr: each instantiation compiles just its own call, as a
    // recognizer of one type cannot be passed as another. Types other than tap and long press fall
    // through to OnPanStart.
    if constexpr (std::is_same_v<Gesture, Engine::TapGestureRecognizer>)
      next->OnTap(gesture, target);
    else if constexpr (std::is_same_v<Gesture, Engine::LongPressGestureRecognizer>)
      next->OnLongPress(gesture, target);
    else
      next->OnPanStart(gesture, target);
  };
  Engine::Component* owner = nullptr;
  // The item search climbs the whole ancestor chain before the tray search begins, so an item
  // nested in a tray resolves to the item.
  if (IShopItem* item = FindUp<IShopItem>(*touched, owner))
    call(ShopItemRef(item, *owner));
  else if (IShop* shop = FindUp<IShop>(*touched, owner))
    call(*shop);
  else if (auto* board = touched->GetComponentInParent<GameGestureCollider>())
    call(*board);
}

void GameGestureAdapter::OnLongPress(const Engine::LongPressGestureRecognizer& g) { Route(g); }
void GameGestureAdapter::OnTap(const Engine::TapGestureRecognizer& g) { Route(g); }
void GameGestureAdapter::OnPanStart(const Engine::PanGestureRecognizer& g) { Route(g); }
// Updates and ends arrive here even when Route dropped the pan's start, so the handler can see
// them without a preceding OnPanStart.
void GameGestureAdapter::OnPan(const Engine::PanGestureRecognizer& g) {
  if (next) next->OnPan(g);
}
void GameGestureAdapter::OnPanEnded(const Engine::PanGestureRecognizer& g) {
  if (next) next->OnPanEnded(g);
}
void GameGestureAdapter::OnScale(const Engine::ScaleGestureRecognizer& g) {
  if (next) next->OnScale(g);
}
void GameGestureAdapter::OnScaleEnded(const Engine::ScaleGestureRecognizer& g) {
  if (next) next->OnScaleEnded(g);
}
void GameGestureAdapter::OnRotate(const Engine::RotateGestureRecognizer& g) {
  if (next) next->OnRotate(g);
}

}  // namespace Velmo::Gameplay::Sparvo
