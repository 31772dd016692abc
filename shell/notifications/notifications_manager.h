#pragma once
// NotificationsManager: the local notifications of the game, on the scene object "Main" beside
// the start-up component. It registers the two channels on its first frame; when the
// application goes to the background or quits it schedules, for today and the next 14 days,
// the daily reminder and, while at least two gems wait in the gem collection's queue, the
// reminder to collect them; when the application comes back (and on the first frame) it cancels
// them all and remembers the notification that opened it, reported to analytics once start-up
// has run.
//
// Nothing is scheduled before start-up has run, while notifications are off or not allowed, or
// before the tutorial was played. A tapped notification whose data cannot be read, or whose type
// is none of the game's, counts as no notification. Main thread.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "services/analytics/velmo_analytics_events.h"
#include "shell/notifications/notification_data.h"

namespace Velmo::Sparvo {

class Main;

class NotificationsManager final : public Engine::Component {
 public:
  using NotificationType = Analytics::VelmoAnalyticsEvents::NotificationType;
  using Data = Notifications::NotificationData<NotificationType>;

  static constexpr const char* DailyChannelId = "daily_flavour";
  static constexpr const char* GemsChannelId = "collect_gems";
  // How many days, today included, get their notifications.
  static constexpr int ScheduledDays = 15;
  // The queue length from which the collect-gems reminder is scheduled.
  static constexpr int MinQueuedGems = 2;

  ~NotificationsManager() override;

  // The live component (null before it is created and once it is destroyed).
  static NotificationsManager* Instance() { return instance_.Get(); }

  // The data of the notification that opened the application, when the last reload found one.
  static bool TryGetLastIntentData(Data& data);

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  Engine::Routine FirstFrame();
  Engine::Routine Reload();
  void RestartReload();
  void CreateNotifications();

  Engine::Ref<Main> _main;
  bool _isPaused = false;
  bool _isIntentDataCached = false;
  Data _cachedIntentData;
  // The reload under way (the first frame's, then each resume's): a new one replaces it.
  Engine::RoutineHandle reloading_;

  static inline Engine::Ref<NotificationsManager> instance_;
};

}  // namespace Velmo::Sparvo
