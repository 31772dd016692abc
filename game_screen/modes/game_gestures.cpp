/*
 * Lets a vertical pan near the top of the screen open or close the tray, and leaves other pan
 * starts to the default gestures.
 */
#include "game_screen/modes/game_gestures.h"

#include "engine/input/gesture_recognizers.h"
#include "engine/platform/device.h"
#include "foundation/device/device_utility.h"
#include "game_screen/controller/game_view_controller.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "gameplay/gestures/gesture_manager.h"

namespace Velmo::Sparvo {

namespace GS = Gameplay::Sparvo;

bool GameGestures::TryToggleShop(const Engine::PanGestureRecognizer& pan) {
  if (!GS::GestureManager::IsVertical(pan)) return false;
  SparvoShopView* palette = controller.ShopWrapper();
  if (!palette) return false;
  // Screen y grows upwards, so the distance from the top is the height minus y: 2000 - 1900 gives
  // 100. The band's height is scaled before the comparison.
  const float fromTop = static_cast<float>(Engine::Screen::Height()) - pan.FocusPosition().y;
  if (fromTop > palette->TopContainerHeight() * Utility::DeviceUtility::ScaleFactor()) return false;
  palette->ToggleShop(pan.DistanceSinceStart().y < 0, true);
  return true;
}

void GameGestures::OnPanStart(const Engine::PanGestureRecognizer& g, GS::GameGestureCollider& board) {
  if (!TryToggleShop(g)) DefaultGameGestures::OnPanStart(g, board);
}

void GameGestures::OnPanStart(const Engine::PanGestureRecognizer& g, GS::IShop& shop) {
  if (!TryToggleShop(g)) DefaultGameGestures::OnPanStart(g, shop);
}

void GameGestures::OnPanStart(const Engine::PanGestureRecognizer& g, const GS::ShopItemRef& item) {
  // On a tray item only an upward pan may toggle the tray; a downward one stays with the default
  // handling.
  if (g.DistanceSinceStart().y > 0 && TryToggleShop(g)) return;
  DefaultGameGestures::OnPanStart(g, item);
}

}  // namespace Velmo::Sparvo
