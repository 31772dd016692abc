/*
 * Schedules the game's reminders when the player leaves and clears them when the player returns.
 * The first frame initialises the notification layer and then runs a reload; after that, pause and
 * quit lead to scheduling, and each resume starts a fresh reload. A reload reads the tapped
 * notification, cancels everything, caches the data for other code to query, and reports it once
 * start-up is done. The pause flag links these paths, so that one departure schedules one set.
 */
#include "shell/notifications/notifications_manager.h"

#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "foundation/localisation/localization_manager.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "shell/notifications/notifications_utils.h"
#include "shell/startup/main.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalizationManager;
using Notifications::NotificationsUtils;
using NotificationType = NotificationsManager::NotificationType;

bool IsWeekend(const Engine::DateTime& day) {
  const Engine::DayOfWeek weekday = day.GetDayOfWeek();
  return weekday == Engine::DayOfWeek::Saturday || weekday == Engine::DayOfWeek::Sunday;
}

// The daily reminder comes at the end of a working day and at midday on the weekend; the gems
// reminder at the other time.
const Engine::TimeSpan kMidday(12, 3, 0);
const Engine::TimeSpan kEvening(18, 2, 0);

bool IsGameType(NotificationType type) {
  return type == NotificationType::DailyFlavour || type == NotificationType::CollectGems;
}

// Without a level manager the queue counts as empty, so no gems reminder is scheduled.
size_t QueuedGems() {
  const GlyptarLevelManager* levels = GlyptarLevelManager::Instance();
  return levels ? levels->newIds.size() : 0;
}

}  // namespace

NotificationsManager::~NotificationsManager() = default;

// On failure the caller's data is overwritten with defaults, so nothing from an earlier query
// survives in it.
bool NotificationsManager::TryGetLastIntentData(Data& data) {
  const NotificationsManager* manager = Instance();
  if (!manager || !manager->_isIntentDataCached) {
    data = {};
    return false;
  }
  data = manager->_cachedIntentData;
  return true;
}

void NotificationsManager::Awake() {
  instance_ = this;
  _main = GetGameObject().GetComponent<Main>();
}

void NotificationsManager::Start() { reloading_ = StartRoutine(FirstFrame()); }

// Clears the shared reference only if it still points here; a newer component that has taken it
// over in Awake stays registered.
void NotificationsManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

Engine::Routine NotificationsManager::FirstFrame() {
  NotificationsUtils::Initialize(
      {{DailyChannelId, LocalizationManager::Localize("sparvo.notification.channel.daily.title"),
        LocalizationManager::Localize("sparvo.notification.channel.daily.description")},
       {GemsChannelId, LocalizationManager::Localize("sparvo.notification.channel.gems.title"),
        LocalizationManager::Localize("sparvo.notification.channel.gems.description")}},
      &UserLocalProgression::AreNotificationsEnabled, &UserLocalProgression::SetAreNotificationsEnabled);
  _isPaused = false;
  co_await Reload();
}

void NotificationsManager::OnApplicationPause(bool paused) {
  // A repeated report of the same state is dropped; otherwise a second pause would schedule the
  // same reminders again.
  if (paused == _isPaused) return;
  _isPaused = paused;
  if (paused)
    CreateNotifications();
  else
    RestartReload();
}

void NotificationsManager::RestartReload() {
  // One intent at a time: a reload still waiting for start-up would report the one it found.
  StopRoutine(reloading_);
  reloading_ = StartRoutine(Reload());
}

void NotificationsManager::OnApplicationQuit() {
  // When the application was paused before quitting, the pause has already scheduled the
  // reminders.
  if (!_isPaused) CreateNotifications();
}

void NotificationsManager::CreateNotifications() {
  if (!_main || !_main->IsInitialized()) return;
  // This check can turn the player's switch off, so it waits until start-up has run. It comes
  // before the tutorial test and therefore also takes effect for players who have not finished the
  // tutorial.
  if (!NotificationsUtils::CheckNotificationsEnabled()) return;
  if (!UserProgression::IsTutorialPlayed()) return;
  const Engine::DateTime now = Engine::SystemClock::Now();
  const Engine::DateTime today = Engine::SystemClock::Today();
  // Read once for the whole run: all the days get the gems reminder or none does, whatever happens
  // to the queue later.
  const bool gemsWait = QueuedGems() >= MinQueuedGems;
  const std::string dailyTitle = LocalizationManager::Localize("sparvo.notification.daily.title");
  const std::string dailyText = LocalizationManager::Localize("sparvo.notification.daily.description");
  const std::string gemsTitle = LocalizationManager::Localize("sparvo.notification.gems.title");
  const std::string gemsText = LocalizationManager::Localize("sparvo.notification.gems.description");
  for (int i = 0; i < ScheduledDays; ++i) {
    const Engine::DateTime day = today.AddDays(i);
    const bool weekend = IsWeekend(day);
    const Engine::DateTime daily = day + (weekend ? kMidday : kEvening);
    // Times already past are skipped, which matters only for today. Leaving on a Tuesday at 15:00
    // still schedules the daily reminder for 18:02, but not the gems reminder for 12:03; on a
    // Saturday the two times are swapped.
    if (daily > now) NotificationsUtils::ScheduleNotification(DailyChannelId, dailyTitle, dailyText, daily, NotificationType::DailyFlavour);
    if (!gemsWait) continue;
    const Engine::DateTime gems = day + (weekend ? kEvening : kMidday);
    if (gems > now) NotificationsUtils::ScheduleNotification(GemsChannelId, gemsTitle, gemsText, gems, NotificationType::CollectGems);
  }
  // Nothing is cancelled here: coming back cancels everything.
}

Engine::Routine NotificationsManager::Reload() {
  // The tapped notification is read before the cancel below clears the delivered ones.
  std::optional<Data> intent = NotificationsUtils::QueryLastIntentData<NotificationType>();
  NotificationsUtils::CancelAllNotifications();
  if (intent && !IsGameType(intent->NotificationType)) {
    Engine::Debug::LogWarning("[NotificationsManager] the tapped notification has the unknown type " +
                              std::to_string(static_cast<int>(intent->NotificationType)) + ": it is ignored");
    intent.reset();
  }
  // Set before the wait, so TryGetLastIntentData can answer while start-up is still running; only
  // the analytics report has to wait.
  _isIntentDataCached = intent.has_value();
  if (!intent) co_return;
  _cachedIntentData = *intent;
  co_await Engine::WaitUntil([this] { return _main && _main->IsInitialized(); });
  Analytics::VelmoAnalyticsEvents::LogOpenNotification(_cachedIntentData.NotificationType, _cachedIntentData.SentAt);
}

}  // namespace Velmo::Sparvo
