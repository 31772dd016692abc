#pragma once
// The notifications' fixture: the databases and progression records of the data fixture, the
// gem index levels with a queue the test sets, the notifications switch on and the tutorial
// played, and the object "Main" with a start-up component that has not run (the test says when
// start-up has finished) beside the notifications manager. The local clock is UTC.
#include <algorithm>
#include <string>
#include <vector>

#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "engine/core/game_object.h"
#include "engine/core/system_clock.h"
#include "engine/platform/local_notifications.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "shell/notifications/notifications_manager.h"
#include "shell/startup/main.h"
#include "tests/data/progression/progression_test_support.h"
#include "tests/services/analytics_recorder.h"

namespace Testing::Notifications {

// Saturday 2026-12-26.
inline const Engine::DateTime kSaturday(2026, 12, 26, 0, 0, 0, Engine::DateTimeKind::Local);

class NotificationsTest : public DataTesting::ProgressionTest {
 protected:
  NotificationsTest() {
    StartProgression();
    levels.Init();
    Velmo::Sparvo::UserLocalProgression::SetAreNotificationsEnabled(true);
    Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);
  }

  // The clock reads this local time from now on.
  static void At(Engine::DateTime local) { Engine::SystemClock::SetFixed(local); }
  void QueueGems(size_t count) { levels.newIds.assign(count, "gem"); }

  // "Main" with the manager, as a new run of the game makes it (the previous run's goes, and
  // no notification opened this one); its first frame has run.
  Velmo::Sparvo::NotificationsManager& MakeManager(bool startupFinished = true) {
    if (mainObject) Engine::Destroy(*mainObject);
    Frame();
    runStart = Engine::LocalNotifications::ScheduleRecord().size();
    auto& object = Engine::GameObject::Create("Main");
    mainObject = &object;
    main = &object.AddComponent<Velmo::Sparvo::Main>();
    main->SetEnabled(false);  // the start-up sequence stays out of this
    if (startupFinished) main->SetInitialized();
    auto& manager = object.AddComponent<Velmo::Sparvo::NotificationsManager>();
    Frame();
    return manager;
  }

  // The notification the player tapped to open the application, delivered on the channel with
  // this data text.
  static void TapDelivered(const std::string& channel, const std::string& data) {
    Engine::LocalNotifications::Schedule(
        {.channel = channel, .title = "Tapped", .data = data, .fireTime = Engine::SystemClock::Now().AddMinutes(-5)});
    Engine::LocalNotifications::DeliverDue();
    ASSERT_TRUE(Engine::LocalNotifications::TapLatestDelivered(channel));
  }

  // What the centre was asked to schedule since the last MakeManager.
  std::vector<Engine::LocalNotification> Schedules() const {
    const auto& record = Engine::LocalNotifications::ScheduleRecord();
    return {record.begin() + static_cast<std::ptrdiff_t>(runStart), record.end()};
  }
  // Their fire times on a channel, as "yyyy-MM-dd HH:mm".
  std::vector<std::string> Times(const std::string& channel) const {
    std::vector<std::string> times;
    for (const auto& n : Schedules())
      if (n.channel == channel) times.push_back(n.fireTime.ToString("yyyy-MM-dd HH:mm"));
    return times;
  }

  size_t Count(const std::string& event) const {
    return static_cast<size_t>(std::count(analytics.names.begin(), analytics.names.end(), event));
  }

  Velmo::Sparvo::GlyptarLevelManager levels{Velmo::Sparvo::GlyptarLevelManager::ReadLevels(
      R"({"levels":[{"count":100000,"gem":"crown"}]})", 0)};
  Engine::GameObject* mainObject = nullptr;
  Velmo::Sparvo::Main* main = nullptr;
  size_t runStart = 0;
  Testing::AnalyticsRecorder analytics;
};

}  // namespace Testing::Notifications
