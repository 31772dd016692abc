// The notifications switch and the system's permission: turning notifications on through the
// permission request, and what a check finds when the permission is missing.
#include <gtest/gtest.h>

#include "shell/notifications/notifications_utils.h"
#include "tests/shell/notifications_test_support.h"

namespace Testing::Notifications {
namespace {

using Engine::LocalNotifications;
using Engine::NotificationPermission;
using Velmo::Notifications::NotificationsUtils;
using Velmo::Sparvo::UserLocalProgression;

// Checks the notifications switch against the system's permission from two sides: the check that
// runs when the application pauses, and the TryEnableNotifications routine run on the manager.
// Each test sets the permission, makes a manager, acts, then reads the outcome from the stored
// switch and the recorded events. The fixture turns the switch on at construction, so tests of
// turning it on first set it off. Order matters: events are cleared after the set-up and just
// before the step under test, so that exact comparisons see that step alone.
TEST_F(NotificationsTest, ADeniedPermissionTurnsTheSwitchOffWithOneDisallowedEvent) {
  At(kSaturday.AddHours(13));
  QueueGems(2);
  LocalNotifications::SetPermission(NotificationPermission::Denied);
  MakeManager();

  // Gems are queued, so the empty schedule below is not for want of something to announce.
  app.SetPaused(true);
  EXPECT_TRUE(Schedules().empty());
  EXPECT_FALSE(UserLocalProgression::AreNotificationsEnabled());
  // The whole list is compared, so the order counts too: the refusal is reported before the switch
  // going off.
  EXPECT_EQ(analytics.names, (std::vector<std::string>{"notification_disallowed", "notification_disabled"}));
  EXPECT_EQ(analytics.last["notification_disallowed"], (std::map<std::string, std::string>{{"app_os", "Os"}, {"source", "Other"}}));

  app.SetPaused(false);
  app.SetPaused(true);  // the switch is off now: nothing more to say
  // The recorder is not cleared between the pauses, so a count of 1 means the second pause added
  // none.
  EXPECT_EQ(Count("notification_disallowed"), 1u);
}

TEST_F(NotificationsTest, TurningNotificationsOnAsksTheSystemWhenItMust) {
  struct Case {
    const char* name;
    NotificationPermission permission;
    // Without an answer the routine must settle by itself within the first three frames.
    std::optional<NotificationPermission> answer;  // set while the request waits
    bool allowGoToSettings;
    // The value handed to the callback, then the stored switch afterwards.
    bool validated, switchOn;
    std::vector<std::string> events;
    int settingsOpened;
  };
  using P = NotificationPermission;
  const Case cases[] = {
      {"already allowed", P::Allowed, std::nullopt, true, true, true, {"notification_enabled"}, 0},
      {"granted", P::Pending, P::Allowed, true, true, true, {"notification_allowed", "notification_enabled"}, 0},
      {"refused when asked", P::Pending, P::Denied, true, false, false, {"notification_disallowed"}, 0},
      {"denied before", P::Denied, std::nullopt, true, false, false, {"notification_disallowed"}, 0},
      // The player decides in the system's settings; the switch is on meanwhile.
      {"refused at once, to the settings", P::RefusedAtOnce, std::nullopt, true, true, true, {"notification_enabled"}, 1},
      {"refused at once, no settings", P::RefusedAtOnce, std::nullopt, false, false, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalNotifications::SetPermission(c.permission);
    // This destroys the manager of the previous case, so each case starts its routine on a new
    // one.
    auto& manager = MakeManager();
    UserLocalProgression::SetAreNotificationsEnabled(false);
    analytics.Clear();
    // The count of visits to the settings runs on across the cases, so only the difference belongs
    // to this one.
    const int openedBefore = LocalNotifications::SettingsOpened();

    // A list rather than a flag: a callback called twice would show as two entries.
    std::vector<bool> validated;
    manager.StartRoutine(
        NotificationsUtils::TryEnableNotifications("Settings", c.allowGoToSettings, [&](bool on) { validated.push_back(on); }));
    Frames(3);
    // For "granted", three frames pass with no callback; then Pending becomes Allowed, and within
    // two more frames the list is {true} and the switch is on.
    if (c.answer) {
      EXPECT_TRUE(validated.empty());  // the request waits for the player
      LocalNotifications::SetPermission(*c.answer);
      Frames(2);
    }
    EXPECT_EQ(validated, std::vector<bool>{c.validated});
    EXPECT_EQ(UserLocalProgression::AreNotificationsEnabled(), c.switchOn);
    EXPECT_EQ(analytics.names, c.events);
    for (const auto& event : c.events) {
      // Maps are compared whole, so app_os must come with the refusal and be absent from the other
      // events.
      const std::map<std::string, std::string> expected =
          event == "notification_disallowed" ? std::map<std::string, std::string>{{"app_os", "Os"}, {"source", "Settings"}}
                                             : std::map<std::string, std::string>{{"source", "Settings"}};
      EXPECT_EQ(analytics.last[event], expected) << event;
    }
    EXPECT_EQ(LocalNotifications::SettingsOpened() - openedBefore, c.settingsOpened);
  }
}

TEST_F(NotificationsTest, AnEnabledSwitchWithThePermissionIsValidatedAtOnce) {
  auto& manager = MakeManager();
  bool validated = false;
  // No frame runs between this call and the check, so the routine has to reach its callback before
  // its first wait.
  manager.StartRoutine(NotificationsUtils::TryEnableNotifications("Other", true, [&](bool on) { validated = on; }));
  EXPECT_TRUE(validated);  // in the call itself
  EXPECT_TRUE(analytics.names.empty());
  manager.StartRoutine(NotificationsUtils::TryEnableNotifications("Other", true, nullptr));  // no callback: fine
}

TEST_F(NotificationsTest, TheCheckAfterAVisitToTheSettingsSendsNoDisallowedEvent) {
  At(kSaturday.AddHours(13));
  LocalNotifications::SetPermission(NotificationPermission::RefusedAtOnce);
  auto& manager = MakeManager();
  UserLocalProgression::SetAreNotificationsEnabled(false);
  manager.StartRoutine(NotificationsUtils::TryEnableNotifications("Other", true, nullptr));
  // The switch is on here without the permission, the state that the next check has to resolve.
  // Were it off, the pause would have nothing to turn off.
  ASSERT_TRUE(UserLocalProgression::AreNotificationsEnabled());
  analytics.Clear();

  // The player left the permission off in the settings: the next check turns the switch off
  // quietly, and only later refusals are reported again.
  app.SetPaused(true);
  EXPECT_TRUE(Schedules().empty());
  EXPECT_FALSE(UserLocalProgression::AreNotificationsEnabled());
  EXPECT_EQ(analytics.names, std::vector<std::string>{"notification_disabled"});
  // The permission is still refused. The quiet covers one check only, so this second one reports,
  // and its event is the single one since the clearing.
  UserLocalProgression::SetAreNotificationsEnabled(true);
  EXPECT_FALSE(NotificationsUtils::CheckNotificationsEnabled());
  EXPECT_EQ(Count("notification_disallowed"), 1u);
}

}  // namespace
}  // namespace Testing::Notifications
