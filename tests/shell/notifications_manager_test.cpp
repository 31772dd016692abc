// The notifications manager: what leaving the application schedules, when nothing is, what each
// notification carries, the channels, and what coming back does with the notification that
// opened the application.
#include "shell/notifications/notifications_manager.h"

#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/render/image_codec.h"
#include "foundation/localisation/localization_manager.h"
#include "tests/shell/notifications_test_support.h"

namespace Testing::Notifications {
namespace {

using Engine::LocalNotifications;
using Velmo::Sparvo::NotificationsManager;

// The fifteen days count today, so they are days 0 to 14, and a time already past today is
// skipped. At weekends the daily reminder comes at 12:03 and the gems one at 18:02; on weekdays it
// is the other way round. Gems reminders need at least two queued gems: one gives none, three give
// the same plan as two.
TEST_F(NotificationsTest, LeavingSchedulesTheNextFifteenDaysAtTheirTimes) {
  struct Case {
    const char* name;
    Engine::DateTime now;
    size_t queuedGems;
    std::vector<std::string> firstDaily, firstGems;
    size_t daily, gems;
  };
  // Each case lists only the first expected times, then the full counts for the two channels. On
  // Saturday at 13:00 the daily one has lost today, which leaves 14, while the gems one keeps all
  // 15.
  const Case cases[] = {
      // Today's 12:03 reminder is past; the gems one comes at 18:02, and so on for 14 more days.
      {"Saturday 13:00, two gems", kSaturday.AddHours(13), 2, {"2026-12-27 12:03", "2026-12-28 18:02"},
       {"2026-12-26 18:02", "2026-12-27 18:02", "2026-12-28 12:03"}, 14, 15},
      {"Saturday 13:00, one gem", kSaturday.AddHours(13), 1, {"2026-12-27 12:03", "2026-12-28 18:02"}, {}, 14, 0},
      // Nothing is left today; weekdays swap the two times.
      {"Monday 19:00, two gems", kSaturday.AddDays(2).AddHours(19), 2, {"2026-12-29 18:02", "2026-12-30 18:02"},
       {"2026-12-29 12:03", "2026-12-30 12:03"}, 14, 14},
      // Both of today's are still to come.
      {"Monday 08:00, three gems", kSaturday.AddDays(2).AddHours(8), 3, {"2026-12-28 18:02"}, {"2026-12-28 12:03"}, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    At(c.now);
    QueueGems(c.queuedGems);
    MakeManager();
    app.SetPaused(true);

    const auto daily = Times("daily_flavour"), gems = Times("collect_gems");
    EXPECT_EQ(daily.size(), c.daily);
    EXPECT_EQ(gems.size(), c.gems);
    // Only as many times as the case lists are compared; the min keeps the range inside a list
    // that came out shorter, such as the empty gems list of the one-gem case.
    EXPECT_EQ(std::vector<std::string>(daily.begin(), daily.begin() + std::min(daily.size(), c.firstDaily.size())), c.firstDaily);
    EXPECT_EQ(std::vector<std::string>(gems.begin(), gems.begin() + std::min(gems.size(), c.firstGems.size())), c.firstGems);
    // The fifteenth day is the last.
    EXPECT_EQ(daily.back().substr(0, 10), c.now.Date().AddDays(14).ToString("yyyy-MM-dd"));
    EXPECT_EQ(LocalNotifications::Scheduled().size(), c.daily + c.gems);
    // Coming back cancels what is pending and makes the next case's pause a real change of state;
    // pausing while already paused would schedule nothing.
    app.SetPaused(false);
  }
}

// The conditions are taken one at a time: before each pause all the others are met, so an empty
// schedule can only come from the one under test. The last pause meets them all and proves that
// the set-up does schedule.
TEST_F(NotificationsTest, NothingIsScheduledBeforeStartUpHasRunOrTheTutorialWasPlayedOrWithTheSwitchOff) {
  At(kSaturday.AddHours(9));
  QueueGems(2);
  LocalNotifications::SetPermission(Engine::NotificationPermission::Denied);
  MakeManager(false);

  // Start-up is looked at first: the permission is not even checked.
  app.SetPaused(true);
  EXPECT_TRUE(Schedules().empty());
  // With the permission denied, the switch still being on and no event being logged show that the
  // pause stopped at the start-up check.
  EXPECT_TRUE(Velmo::Sparvo::UserLocalProgression::AreNotificationsEnabled());
  EXPECT_EQ(Count("notification_disallowed"), 0u);

  app.SetPaused(false);
  main->SetInitialized();
  LocalNotifications::SetPermission(Engine::NotificationPermission::Allowed);
  Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(false);
  app.SetPaused(true);
  EXPECT_TRUE(Schedules().empty());

  app.SetPaused(false);
  Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);
  Velmo::Sparvo::UserLocalProgression::SetAreNotificationsEnabled(false);
  app.SetPaused(true);
  EXPECT_TRUE(Schedules().empty());

  app.SetPaused(false);
  Velmo::Sparvo::UserLocalProgression::SetAreNotificationsEnabled(true);
  app.SetPaused(true);
  // At 09:00 on Saturday both of today's times are still ahead, so each channel gets its full 15.
  EXPECT_EQ(Schedules().size(), 30u);
}

TEST_F(NotificationsTest, EachLeavingSchedulesOnceAndComingBackCancelsEverything) {
  At(kSaturday.AddHours(13));
  QueueGems(2);
  MakeManager();

  app.SetPaused(true);
  app.SetPaused(true);  // the same state again: nothing
  EXPECT_EQ(Schedules().size(), 29u);
  app.SetPaused(false);  // coming back cancels them
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  app.SetPaused(true);
  app.NotifyQuitting();  // quitting from the background schedules nothing more
  // Schedules() keeps a record of everything ever scheduled, 29 for each of the two pauses, while
  // Scheduled() holds only what is still pending.
  EXPECT_EQ(Schedules().size(), 58u);
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 29u);
}

TEST_F(NotificationsTest, QuittingFromTheForegroundSchedulesOnce) {
  At(kSaturday.AddHours(13));
  QueueGems(2);
  MakeManager();
  app.NotifyQuitting();
  // The application was never paused here, so quitting itself has to schedule; after a pause it
  // must not do so again.
  EXPECT_EQ(Schedules().size(), 29u);
}

TEST_F(NotificationsTest, ANotificationCarriesItsDataTheIconAndTheLocalisedTexts) {
  At(kSaturday.AddHours(13));
  QueueGems(2);
  MakeManager();
  app.SetPaused(true);

  using Loc = Velmo::Loc::LocalizationManager;
  const auto record = Schedules();
  const Engine::LocalNotification& gems = record.front();  // today 18:02
  EXPECT_EQ(gems.channel, "collect_gems");
  // sentAt is the moment the notification fires, 18:02, and not 13:00 when it was scheduled. The
  // text is compared whole, so the order of the fields and the null payload are fixed too.
  EXPECT_EQ(gems.data, R"({"notificationType":1,"sentAt":)" +
                           std::to_string(kSaturday.AddHours(18).AddMinutes(2).ToUnixTimeSeconds()) + R"(,"payload":null})");
  EXPECT_EQ(gems.title, Loc::Localize("sparvo.notification.gems.title"));
  EXPECT_EQ(gems.text, Loc::Localize("sparvo.notification.gems.description"));
  const Engine::LocalNotification& daily = record[1];  // Sunday 12:03
  EXPECT_EQ(daily.channel, "daily_flavour");
  EXPECT_EQ(Engine::Json::Parse(daily.data)["notificationType"], 0);
  EXPECT_EQ(daily.title, Loc::Localize("sparvo.notification.daily.title"));
  // The comparisons above call Localize on both sides and would pass even for a missing term, so
  // the terms are looked up as well.
  for (const char* term : {"sparvo.notification.gems.title", "sparvo.notification.gems.description",
                           "sparvo.notification.daily.title", "sparvo.notification.daily.description"})
    EXPECT_TRUE(Loc::HasTerm(term)) << term;
  for (const auto& n : record) {
    EXPECT_EQ(n.smallIcon, "mandala");
    EXPECT_EQ(n.color, "#4A4A4A");
  }

  // The icon is a packaged picture: a white silhouette on transparency, as status-bar icons are.
  const auto bytes = Engine::Resources::LoadBytes("mandala");
  ASSERT_TRUE(bytes);
  const auto icon = Engine::Render::DecodeImage(*bytes);
  ASSERT_TRUE(icon);
  size_t opaque = 0, clear = 0;
  // Each pixel takes four bytes with alpha last. Partly transparent pixels, as on smoothed edges,
  // are counted on neither side and may have any colour.
  for (size_t i = 0; i < icon->pixels.size(); i += 4) {
    if (icon->pixels[i + 3] == 0) ++clear;
    if (icon->pixels[i + 3] == 255) {
      ++opaque;
      // The AND of the three channels is 255 only when each of them is 255, so one test proves
      // pure white.
      EXPECT_EQ(icon->pixels[i] & icon->pixels[i + 1] & icon->pixels[i + 2], 255);
    }
  }
  // Dividing the size by 4 gives the number of pixels: more than a fifth must be opaque and more
  // than a third clear. For 96 x 96 pixels that means over 1843 and over 3072, which rules out a
  // blank or a filled square.
  EXPECT_GT(opaque, icon->pixels.size() / 4 / 5);
  EXPECT_GT(clear, icon->pixels.size() / 4 / 3);
}

TEST_F(NotificationsTest, TheFirstFrameRegistersTheTwoChannelsAndDropsOthers) {
  // Registered before the manager exists, so that there is a foreign channel to drop.
  LocalNotifications::RegisterChannel({.id = "weekly_digest", .name = "From an older version"});
  MakeManager();

  using Loc = Velmo::Loc::LocalizationManager;
  const auto channels = LocalNotifications::Channels();
  // An assertion that stops the test, as the lines below index both channels.
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0].id, "daily_flavour");
  EXPECT_EQ(channels[0].name, Loc::Localize("sparvo.notification.channel.daily.title"));
  EXPECT_EQ(channels[0].description, Loc::Localize("sparvo.notification.channel.daily.description"));
  EXPECT_EQ(channels[1].id, "collect_gems");
  EXPECT_EQ(channels[1].name, Loc::Localize("sparvo.notification.channel.gems.title"));
  EXPECT_EQ(channels[1].description, Loc::Localize("sparvo.notification.channel.gems.description"));
  EXPECT_TRUE(Loc::HasTerm("sparvo.notification.channel.gems.description"));
  // Default importance, private on the lock screen, everything else off.
  EXPECT_EQ(channels[1], (Engine::NotificationChannel{.id = channels[1].id, .name = channels[1].name,
                                                      .description = channels[1].description}));
  EXPECT_EQ(LocalNotifications::PresentationOptions(), 7);
  EXPECT_EQ(LocalNotifications::DefaultChannel(), "daily_flavour");
}

TEST_F(NotificationsTest, TheTappedNotificationIsKeptAndReportedOnceStartUpHasRun) {
  At(kSaturday.AddHours(18).AddMinutes(10));
  // The time is 18:02 UTC on that Saturday, eight minutes before the clock set above.
  const std::string data = R"({"notificationType":1,"sentAt":1798308120,"payload":null})";
  TapDelivered("collect_gems", data);
  // A reminder still pending for Sunday, so that the check below can see pending ones cancelled
  // along with the delivered ones.
  LocalNotifications::Schedule({.channel = "daily_flavour", .title = "Tomorrow", .fireTime = kSaturday.AddDays(1)});
  MakeManager(false);

  NotificationsManager::Data intent;
  // The data can be read before start-up has finished; only the analytics event waits for it.
  ASSERT_TRUE(NotificationsManager::TryGetLastIntentData(intent));
  EXPECT_EQ(intent.NotificationType, NotificationsManager::NotificationType::CollectGems);
  EXPECT_EQ(intent.SentAt, 1798308120);
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  EXPECT_TRUE(LocalNotifications::Delivered().empty());

  Frames(5);
  EXPECT_EQ(Count("open_notification"), 0u);  // start-up has not finished
  main->SetInitialized();
  Frames(2);
  // Further frames must not report the same notification again: two have run and the count is 1.
  EXPECT_EQ(Count("open_notification"), 1u);
  EXPECT_EQ(analytics.last["open_notification"]["notification_type"], "CollectGems");
  EXPECT_EQ(analytics.last["open_notification"]["sent_at"], "1798308120");

  // Coming back by other means: no notification opened the application this time.
  Engine::Lifecycle::EnterBackground();
  Engine::Lifecycle::ReturnToForeground();
  Frame();
  // The kept data belongs to one opening only, so an ordinary return clears it and adds no event.
  EXPECT_FALSE(NotificationsManager::TryGetLastIntentData(intent));
  EXPECT_EQ(Count("open_notification"), 1u);
}

TEST_F(NotificationsTest, AReminderTappedWhileTheGameWaitsInTheBackgroundBringsItBackWithIt) {
  At(kSaturday.AddHours(17).AddMinutes(59));
  QueueGems(2);
  MakeManager();
  Engine::Lifecycle::EnterBackground();
  ASSERT_EQ(Schedules().size(), 29u);
  // Four minutes from 17:59 reach 18:03, just past the reminder, so it has been delivered and can
  // be tapped.
  app.RunFor(4 * 60);  // the gems reminder fires at 18:02
  ASSERT_TRUE(Engine::Lifecycle::ReturnByNotification("collect_gems"));
  Frame();

  NotificationsManager::Data intent;
  ASSERT_TRUE(NotificationsManager::TryGetLastIntentData(intent));
  EXPECT_EQ(intent.NotificationType, NotificationsManager::NotificationType::CollectGems);
  // The time carried is that of the reminder, 18:02, not of the tap about a minute later.
  EXPECT_EQ(intent.SentAt, kSaturday.AddHours(18).AddMinutes(2).ToUnixTimeSeconds());
  EXPECT_EQ(Count("open_notification"), 1u);
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  EXPECT_EQ(Schedules().size(), 29u);  // coming back schedules nothing
}

TEST_F(NotificationsTest, UnreadableDataOrAnUnknownTypeCountsAsNoNotification) {
  struct Case {
    const char* data;
    bool found;
    const char* logged;  // what the log says of a refused one
  };
  // The type has to be a number that is known, 0 or 1: its name as text is refused, although
  // analytics reports it by that name. A missing payload is accepted, a missing type is not.
  const Case cases[] = {
      {R"({"notificationType":0,"sentAt":5,"payload":null})", true, nullptr},
      {R"({"notificationType":1,"sentAt":5})", true, nullptr},
      {R"({"notificationType":2,"sentAt":5,"payload":null})", false, "unknown type 2"},
      {R"({"notificationType":-1,"sentAt":5,"payload":null})", false, "unknown type -1"},
      {R"({"notificationType":"CollectGems","sentAt":5,"payload":null})", false, "cannot be read"},
      {R"({"sentAt":5,"payload":null})", false, "cannot be read"},
      {R"([1,5,null])", false, "cannot be read"},
      {"not json", false, "cannot be read"},
      {"", false, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // Both records are emptied for each case. The first two cases each expect exactly one event,
    // and a leftover would make the second count two.
    log.Clear();
    analytics.Clear();
    TapDelivered("collect_gems", c.data);
    MakeManager();
    Frame();
    NotificationsManager::Data intent;
    EXPECT_EQ(NotificationsManager::TryGetLastIntentData(intent), c.found);
    EXPECT_EQ(Count("open_notification"), c.found ? 1u : 0u);
    EXPECT_TRUE(LocalNotifications::Delivered().empty());  // cancelled all the same
    // Only a fragment of the log line is looked for, so its wording may change around it; readable
    // data has no line to check.
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
}

}  // namespace
}  // namespace Testing::Notifications
