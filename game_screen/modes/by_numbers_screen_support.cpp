/*
 * Free functions that join the palette, the tray, the board and the tutorial hand for the
 * by-numbers modes. They keep no state of their own: the caller passes in what they work on.
 * Missing objects are tolerated where a pointer is taken, and the result is then an empty value or
 * no action.
 */
#include "game_screen/modes/by_numbers_screen_support.h"

#include "foundation/audio/audio_manager.h"
#include "foundation/events/events_manager.h"
#include "ui/controllers/ui_background_view.h"
#include "gems/views/gem.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "gameplay/board/board_view.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/session/game_manager.h"
#include "gameplay/shop/shop.h"
#include "gems/catalogue/gem_db.h"
#include "services/analytics/velmo_analytics_events.h"

namespace Velmo::Sparvo::ByNumbersScreen {
namespace {

namespace GS = Gameplay::Sparvo;
using Audio::AudioManager;
using Analytics::VelmoAnalyticsEvents;
using Utility::Events::EventsManager;

// The count falls back to 0 when the manager's shop element is not a Shop, and the id to an empty
// string without an item, so the tap is logged in either case.
void LogTap(GS::GameManager& manager, const GS::ShopItemRef& item, VelmoAnalyticsEvents::TapType type) {
  auto* tray = dynamic_cast<GS::Shop*>(manager.GetElement<GS::ShopRef>().Get());
  const int count = tray ? static_cast<int>(tray->GetItems().size()) : 0;
  VelmoAnalyticsEvents::LogTapGemShop(count, item ? item->GetGemId() : std::string(), type);
}

}  // namespace

void DisplayGemName(SparvoShopView* palette, const std::string& gemId, float fadeIn, float fadeOut, float delay,
                    bool playSound, std::function<void()> callback) {
  const Gems::GemInfos* infos = gemId.empty() ? nullptr : Gems::GemDB::Instance().FindInfos(gemId);
  if (!palette || !infos) {
    // With no banner to wait for, the callback runs at once, so a caller that chains its next step
    // on it does not stall.
    if (callback) callback();
    return;
  }
  palette->DisplayGemName(*infos, fadeIn, fadeOut, delay, playSound, std::move(callback));
}

void TrayFeedback(SparvoShopView* palette, GS::GameManager& manager, const GS::InteractAtShopItemEvent& e) {
  const std::string gemId = e.shopItem ? e.shopItem->GetGemId() : std::string();
  switch (e.interactionType) {
    case GS::InteractionType::PanBegan: DisplayGemName(palette, gemId, 0.5f, 0.5f, 0, true); break;
    case GS::InteractionType::LongPress: LogTap(manager, e.shopItem, VelmoAnalyticsEvents::TapType::Long); break;
    case GS::InteractionType::Tap:
      DisplayGemName(palette, gemId, 0.1f, 0.1f, 0, true);
      LogTap(manager, e.shopItem, VelmoAnalyticsEvents::TapType::Short);
      break;
    default: break;
  }
}

void PlayCollisionOnLanding(const char* handlers) {
  EventsManager::RegisterEvent<GS::BoardAnimationEvent::Add>(handlers, [](const void*, const GS::BoardAnimationEvent::Add& e) {
    // The add event also reports other states; without this test the sound could play before the
    // gem has landed. The handler captures nothing, so its life depends only on the group it is
    // registered under.
    if (e.state == GS::AnimationState::Ended) AudioManager::Play("GemCollision", 0, 1);
  });
}

Engine::Vector3 ShopGemPosition(const GS::ShopItemRef& item) {
  return item ? item->GetItemPosition() : Engine::Vector3();
}

// Keeps the order in which the board returns its slots; without a board the list is empty.
std::vector<Engine::Vector3> EmptySlotPositions(const GS::BoardView* board) {
  std::vector<Engine::Vector3> positions;
  if (!board) return positions;
  for (const GS::BoardSlot* slot : board->GetFilteredEmbosses()) positions.push_back(slot->GetTransform().Position());
  return positions;
}

// Without a palette or button the result is the zero vector, which a caller cannot tell from a
// real position at the origin.
Engine::Vector3 MagicFillButtonPosition(const SparvoShopView* palette) {
  if (!palette || !palette->_magicGemButton) return {};
  return palette->_magicGemButton->GetGameObject().GetTransform().Position();
}

void StopHandAnimation(Components::Tutorial::AnimatedTutorialHand* hand, float fadeOut) {
  if (!hand) return;
  // The kill comes before the fade, so it can only reach animations that were already running and
  // not the fade started next.
  hand->KillAllAnimations(false);
  hand->Hide(fadeOut);
}

Components::Tutorial::AnimatedTutorialHand& CreateHand(UI::UIView& mainView) {
  return Components::Tutorial::AnimatedTutorialHand::Create(&mainView);
}

// Takes the caller's reference itself and clears it, so a second call finds no hand and does
// nothing.
void DestroyHand(Engine::Ref<Components::Tutorial::AnimatedTutorialHand>& hand, UI::UIView& mainView) {
  if (auto* h = hand.Get()) h->SelfDestroy(&mainView);
  hand = nullptr;
}

}  // namespace Velmo::Sparvo::ByNumbersScreen
