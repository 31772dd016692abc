#pragma once
// What the game screen's by-numbers and tutorial modes share: gem-name banners, the tray's
// feedback and analytics, the landing sound, the watchers' positions, and the hand's life.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "gameplay/shop/i_shop.h"
#include "ui_components/tutorial/animated_tutorial_hand.h"

namespace Velmo::Gameplay::Sparvo {
class BoardView;
class GameManager;
struct InteractAtShopItemEvent;
}  // namespace Velmo::Gameplay::Sparvo

namespace Velmo::Sparvo {

class SparvoShopView;

namespace ByNumbersScreen {

// The palette's gem-name banner for a gem key; nothing without a palette or for an unknown key.
void DisplayGemName(SparvoShopView* palette, const std::string& gemId, float fadeIn, float fadeOut, float delay,
                    bool playSound, std::function<void()> callback = nullptr);
// The name on a pan start or a tap, and the tray-tap analytics on a tap or a long press.
void TrayFeedback(SparvoShopView* palette, Gameplay::Sparvo::GameManager& manager,
                  const Gameplay::Sparvo::InteractAtShopItemEvent& e);
// "GemCollision" whenever a painted or dropped gem has landed; listens under the group.
void PlayCollisionOnLanding(const char* handlers);

Engine::Vector3 ShopGemPosition(const Gameplay::Sparvo::ShopItemRef& item);
std::vector<Engine::Vector3> EmptySlotPositions(const Gameplay::Sparvo::BoardView* board);
Engine::Vector3 MagicFillButtonPosition(const SparvoShopView* palette);

// The hand's animations killed (without their end) and the hand faded out.
void StopHandAnimation(Components::Tutorial::AnimatedTutorialHand* hand, float fadeOut);
// The hand: made under the view, or stopped and destroyed.
Components::Tutorial::AnimatedTutorialHand& CreateHand(UI::UIView& mainView);
void DestroyHand(Engine::Ref<Components::Tutorial::AnimatedTutorialHand>& hand, UI::UIView& mainView);

}  // namespace ByNumbersScreen
}  // namespace Velmo::Sparvo
