// The game's events on the screen, the analytics level groups, and leaving.
#include <chrono>
#include <cmath>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_progression.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/prefs/player_props.h"
#include "game_screen/controller/game_view_controller.h"
#include "gem_collection/popups/sparvo_gem_popup_controller.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/shop/shop.h"
#include "gameplay/shop/shop_item.h"
#include "services/ads/ad_controller.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/analytics_description_context.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/aws/aws_manager.h"
#include "services/remote_config/game_remote_config.h"
#include "shell/startup/main.h"
#include "engine/core/log.h"
#include "engine/text/world_text.h"
#include "engine/tween/tweening.h"
#include "ui/layout/async_destroyer.h"

namespace Velmo::Sparvo {

namespace GS = Gameplay::Sparvo;
using Utility::DeviceUtility;
using Analytics::AnalyticsContext;
using Analytics::AnalyticsDescriptionContext;
using Analytics::VelmoAnalyticsEvents;
using Audio::AudioManager;

namespace {

// The game's duration in whole seconds, the nearest, halves to even.
int64_t CompletionSeconds(std::chrono::system_clock::duration duration) {
  // The rounding follows the current floating-point mode, which is half to even by default: 90.5 s
  // gives 90 and 91.5 s gives 92.
  return static_cast<int64_t>(std::nearbyint(std::chrono::duration<double>(duration).count()));
}

// Falls back to 0 when the manager or its user data is absent, so a finish is still recorded, with
// 0 as its session count.
int TotalSessions() {
  const auto* aws = Analytics::AWSManager::Instance();
  return aws && aws->awsUserData ? aws->awsUserData->NumTotalSession : 0;
}

// Completed and available by-numbers levels of a category id, with the analytics status text.
struct Progression {
  std::string status;
  // Left unset when the id has no count of its own; LogEndEvent then skips the completion event
  // instead of comparing made-up numbers.
  std::optional<std::pair<int, int>> pair;
};

std::string Status(int completed, int available) {
  return std::to_string(completed) + "/" + std::to_string(available);
}

// An empty id and the collection category give an empty status and no pair. The all-drawings
// category reuses the totals the caller has already read; another id is counted in the database,
// so 3 completed of 12 gives "3/12" and {3, 12}.
Progression CategoryProgression(const std::string& id, int allCompleted, int allAvailable) {
  if (id.empty() || id == SparvoDB::CategoryCollectionId) return {};
  if (id == SparvoDB::CategoryAllDrawingsId)
    return {Status(allCompleted, allAvailable), std::pair{allCompleted, allAvailable}};
  const int c = SparvoDB::GetNumberOfByNumbersCompletedInCategory(id);
  const int a = SparvoDB::GetNumberOfByNumbersAvailableInCategory(id);
  return {Status(c, a), std::pair{c, a}};
}

}  // namespace

// An orientation other than PORTRAIT counts as landscape in the end event.
bool GameViewController::IsPortrait() {
  return DeviceUtility::Orientation() == DeviceUtility::DeviceOrientation::PORTRAIT;
}

// Gates more than the ad: OnGameLeave uses it to decide on the end event, and OnGameFinish to
// decide on recording the session count.
bool GameViewController::CanShowInterstitial() const {
  return startGameMode != GameMode::Visualize && startGameMode != GameMode::Tutorial;
}

// The music changes in each mode, but the analytics depend on it: Visualize logs nothing, Tutorial
// logs only its own beginning, and the rest log the level start before the by-numbers session
// count goes up.
void GameViewController::OnGameStart(const GS::GameStartEvent&) {
  Engine::Debug::Log("[GameViewController] game started " + creation->sparvo);
  AudioManager::Stop("MenuLoop", 1);
  AudioManager::Play("GameLoop", 8, 1);
  switch (startGameMode) {
    case GameMode::Visualize: return;
    case GameMode::Tutorial: return VelmoAnalyticsEvents::LogTutorialBegin();
    default:
      LogStartEvent();
      UserProgression::IncrementByNumbersSessionCount();
  }
}

void GameViewController::LogStartEvent() {
  auto presenting = presentingViewController();
  const std::string& categoryId = AnalyticsContext::CategoryId();
  const std::string& collectionId = AnalyticsContext::CollectionId();
  VelmoAnalyticsEvents::LogLevelStart(categoryId, collectionId, complexity,
                                      presenting ? presenting->ControllerName() : "",
                                      AnalyticsDescriptionContext::GetLevelAccess(),
                                      AnalyticsDescriptionContext::GetLastCategoryName(), AnalyticsContext::LevelIndex(),
                                      creation->sparvo, creation->HasProgress(), AnalyticsDescriptionContext::IsStartOver());
  // A restarted level still logs its level start above, but must not count as the start of a
  // category or collection.
  if (AnalyticsDescriptionContext::IsStartOver()) return;
  // Stays empty when the category is missing or is the collection one. An empty optional never
  // equals 0, so the test below then logs no category start.
  std::optional<int> completedInCategory;
  if (categoryId == SparvoDB::CategoryAllDrawingsId)
    completedInCategory = SparvoDB::GetNumberOfByNumbersCompletedInAllCategoriesWithout({});
  else if (!categoryId.empty() && categoryId != SparvoDB::CategoryCollectionId)
    completedInCategory = SparvoDB::GetNumberOfByNumbersCompletedInCategory(categoryId);
  if (completedInCategory == 0) VelmoAnalyticsEvents::LogCategoryStart(categoryId, creation->sparvo);
  // Checked apart from the category, so one level can start both its category and its collection.
  if (!collectionId.empty() && SparvoDB::GetNumberOfByNumbersCompletedInCategory(collectionId) == 0)
    VelmoAnalyticsEvents::LogCollectionStart(collectionId, creation->sparvo);
}

// Reads the counts at the time of the call, which OnGameLeave makes after SaveNow. The overall
// totals are read once and serve both the overall status and the all-drawings category.
void GameViewController::LogEndEvent() {
  const int allCompleted = SparvoDB::GetNumberOfByNumbersCompletedInAllCategoriesWithout({});
  const int allAvailable = SparvoDB::GetNumberOfByNumbersAvailableInAllCategoriesWithout({});
  const std::string& categoryId = AnalyticsContext::CategoryId();
  const std::string& collectionId = AnalyticsContext::CollectionId();
  const Progression category = CategoryProgression(categoryId, allCompleted, allAvailable);
  Progression collection;
  if (!collectionId.empty()) {
    const int c = SparvoDB::GetNumberOfByNumbersCompletedInCategory(collectionId);
    const int a = SparvoDB::GetNumberOfByNumbersAvailableInCategory(collectionId);
    collection = {Status(c, a), std::pair{c, a}};
  }
  auto presenting = presentingViewController();
  VelmoAnalyticsEvents::LogLevelEnd(
      categoryId, category.status, collectionId, collection.status, CompletionSeconds(gameManager->Duration()),
      complexity, presenting ? presenting->ControllerName() : "", AnalyticsContext::LevelIndex(), creation->sparvo,
      Status(allCompleted, allAvailable),
      IsPortrait() ? VelmoAnalyticsEvents::ScreenOrientation::Portrait : VelmoAnalyticsEvents::ScreenOrientation::Landscape);
  if (AnalyticsDescriptionContext::IsStartOver()) return;
  // The category is complete when both counts match: 12 of 12 logs the event, 11 of 12 does not.
  // An unset pair is tested first, since reading it would be undefined.
  if (category.pair && category.pair->first == category.pair->second)
    VelmoAnalyticsEvents::LogCategoryCompleted(categoryId);
  if (collection.pair && collection.pair->first == collection.pair->second)
    VelmoAnalyticsEvents::LogCollectionCompleted(collectionId);
}

void GameViewController::OnGameLeave(const GS::GameLeaveEvent&) {
  if (DeviceUtility::IsTablet()) Main::AllowRotationIf(true, false);
  if (SparvoShopView* palette = _shopView.Get()) {
    palette->SetShopInteractable(false);
    // The cast gives null when there is no tray or it is of another type, and the loop is then
    // skipped; items of another type are passed over in the same way.
    if (auto* tray = dynamic_cast<GS::Shop*>(gameManager->GetElement<GS::ShopRef>().Get()))
      for (const GS::ShopItemRef& item : tray->GetItems())
        if (auto* shopItem = dynamic_cast<GS::ShopItem*>(item.Get())) shopItem->SetIndexVisible(false);
  }
  TryHideBanner(true);
  AudioManager::Stop("GameLoop", 1);
  AudioManager::Play("MenuLoop", 8, 1);
  // Saves at once rather than at the end of the frame, so the state is written before the end
  // event is logged and before leaving goes on.
  SaveNow();
  // Leaving an unfinished board logs no end event, and a missing board is treated as unfinished.
  if (CanShowInterstitial() && gameManager->Board() && gameManager->Board()->IsCompleted()) LogEndEvent();
}

void GameViewController::OnGameFinish(const GS::GameFinishEvent&) {
  TryHideBanner(true);
  if (CanShowInterstitial()) PlayerProps::SetLastSessionCountWhereCreationWasCompleted(TotalSessions());
  // Joins a save already asked for by a step in the same frame, so the last step and the finish
  // cost one write.
  Save();
}

void GameViewController::OnByNumbersNextStep() { Save(); }

// Other interactions, an item that no longer resolves and a locked gem are ignored, so only an
// unlocked gem opens its card.
void GameViewController::OnShopItemLongPress(const GS::InteractAtShopItemEvent& e) {
  if (e.interactionType != GS::InteractionType::LongPress) return;
  const GS::IShopItem* item = e.shopItem.Get();
  if (!item || !item->IsUnlocked()) return;
  ShowGemInfo(*item);
}

void GameViewController::ShowGemInfo(const GS::IShopItem& shopItem) {
  const Gems::GemInfos* gem = shopItem.GetGemInfos();
  // Must come before the gestures go off: without a card to close, the screen would not show again
  // to turn them back on.
  if (!gem) return;
  DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down);
  // Back on when the screen shows again.
  gameManager->gestureManager.Disable();
  Present(SparvoGemPopupController::ShopGemPopup(*gem), true);
}

// Logs the duration before the game is left, then detaches the board's texts, and calls Leave last
// because the quit callback may run inside it.
void GameViewController::BackButtonPressed() {
  Engine::Tweening::Kill("ShowMagicGemTutorialAnimation");
  VelmoAnalyticsEvents::LogLevelLeave(CompletionSeconds(gameManager->Duration()), creation->sparvo);
  DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down);
  AudioManager::Play("TickOff");
  gameManager->Leave();
  if (GS::BoardView* board = gameManager->Board()) {
    std::vector<Engine::Component*> texts;
    // Objects without a world text are skipped, and the rest are handed over as one batch.
    for (Engine::GameObject* object : board->GetTextsToDestroyOnLeave())
      if (auto* text = object->GetComponent<Engine::WorldText>()) texts.push_back(text);
    if (!texts.empty()) Components::AsyncDestroyer::Destroy(texts);
  }
  Leave();
}

void GameViewController::Leave() {
  if (left_) return;  // the quit callback runs once
  // The ad may end after the screen has gone, hence the weak pointer; once locked, it keeps the
  // controller alive during the callback. The ad's result is ignored, so a failed ad still lets
  // the player out. The flag is checked again here because two calls to Leave can both pass the
  // first check while an ad is pending.
  auto finish = [weak = weak_from_this()](AdDisplayResult) {
    auto self = std::dynamic_pointer_cast<GameViewController>(weak.lock());
    if (!self || self->left_) return;
    // Set before the callback, so a call to Leave from inside it returns at once.
    self->left_ = true;
    if (self->leaveAction) self->leaveAction(*self, self->creation);
  };
  // These cases skip the ad and run the quit callback before Leave returns.
  if (userIsPaintingItsFirstSparvo || !CanShowInterstitial() || GameRemoteConfig::NumberColoringModeEnabled())
    return finish(AdDisplayResult::Success());
  AdController::Instance().DisplayInterstitial(VelmoAnalyticsEvents::ToString(VelmoAnalyticsEvents::Placement::SparvoEnd),
                                               finish, false);
}

// The item index counts from 0 and the label from 1, so item 0 is logged as "gem_1_end". The
// complexity logged is the caller's, not the controller's field.
void GameViewController::LogTutorialStep(int itemIndex, int stepIndex, int complexity_) {
  VelmoAnalyticsEvents::LogTutorialStep(complexity_, stepIndex, "gem_" + std::to_string(itemIndex + 1) + "_end");
}

}  // namespace Velmo::Sparvo
