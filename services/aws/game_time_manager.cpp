/*
 * Counts the seconds in focus by adding the time since a moving mark, focusTime, to a stored
 * total.
 */
#include "services/aws/game_time_manager.h"

#include "engine/core/dotnet_format.h"
#include "engine/core/object.h"
#include "engine/io/settings_store.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Analytics {
namespace {

Engine::Ref<GameTimeManager> registered;

Engine::DateTime Now() { return Velmo::Utility::DateTimeUtility::GameNow(); }

}  // namespace

GameTimeManager* GameTimeManager::Instance() { return registered.Get(); }

void GameTimeManager::Awake() {
  registered = this;
  const std::string stored = Engine::SettingsStore::GetString(kStoreKey, "0");
  gameTime = Engine::DotNet::TryParseDouble(stored).value_or(0);
  focusTime = Now();
}

void GameTimeManager::OnDestroy() {
  if (registered.Get() == this) registered.Reset();
}

int64_t GameTimeManager::Get() {
  const Engine::DateTime now = Now();
  // Moving the mark with each read keeps time from counting twice: 100.4 plus 30.7 s gives 131.1,
  // returned and stored as 131.
  gameTime += (now - focusTime).TotalSeconds();
  focusTime = now;
  return static_cast<int64_t>(gameTime);
}

void GameTimeManager::OnApplicationFocus(bool focused) {
  // Moves the mark without adding, which drops the time away; the time before it was added by
  // Store when focus was lost.
  if (focused) focusTime = Now();
  else Store();
}

void GameTimeManager::OnApplicationQuit() { Store(); }

void GameTimeManager::Store() {
  Engine::SettingsStore::SetString(kStoreKey, std::to_string(Get()));
  Engine::SettingsStore::Save();
}

}  // namespace Velmo::Analytics
