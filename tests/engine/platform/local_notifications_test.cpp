// The notification centre stand-in: channels, the permission and its requests, scheduling and
// delivery on the game clock, cancelling, taps, and its file across runs.
#include "engine/platform/local_notifications.h"

#include <gtest/gtest.h>

#include "engine/core/system_clock.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/platform/app_lifecycle.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LocalNotification;
using Engine::LocalNotifications;
using Engine::NotificationPermission;
using Result = Engine::NotificationPermissionRequest::Result;

// Saturday 2026-12-26 18:00 local time, the zone two hours ahead of UTC.
const DateTime kStart(2026, 12, 26, 18, 0, 0, DateTimeKind::Local);

// Gives each test its own persistent folder and a known local time, so the centre's file starts
// out absent and fire times can be written relative to kStart.
class LocalNotificationsTest : public Testing::EngineTest {
 protected:
  LocalNotificationsTest() {
    Engine::Paths::SetPersistent(dir.Path());
    Engine::SystemClock::SetLocalOffset(Engine::TimeSpan::FromHours(2));
    // This sets where the clock starts; it does not stop it. Frames and RunFor still move the time
    // on, and the delivery tests rely on that.
    Engine::SystemClock::SetFixed(kStart);
  }
  // The path is global, so it is reset here, before the dir member is destroyed and its folder
  // goes away.
  ~LocalNotificationsTest() override { Engine::Paths::Reset(); }

  // Returns the id given to the notification. Only channel, title and time vary; the title serves
  // as the key by which the tests recognise an entry, so titles are kept distinct within a test.
  static int Schedule(const std::string& channel, const std::string& title, DateTime at) {
    return LocalNotifications::Schedule({.channel = channel,
                                         .title = title,
                                         .text = title + " text",
                                         .data = R"({"notificationType":1,"sentAt":0,"payload":null})",
                                         .smallIcon = "mandala",
                                         .color = "#4A4A4A",
                                         .fireTime = at});
  }
  // Keeps the order of the list, so comparing titles also checks the sorting.
  static std::vector<std::string> Titles(const std::vector<LocalNotification>& list) {
    std::vector<std::string> titles;
    for (const auto& n : list) titles.push_back(n.title);
    return titles;
  }
  // Counts exact log lines, where the text is the channel, a space and the title. A count, unlike
  // a plain search, also catches a notification that fires twice.
  size_t Fired(const std::string& what) const {
    size_t count = 0;
    for (const auto& m : log.Messages(Engine::LogType::Log))
      if (m == "[Platform] notification fired: " + what) ++count;
    return count;
  }
  // Has to match the path the centre itself uses, since the damage test writes here and expects
  // the centre to read it.
  std::filesystem::path File() const { return dir.Path() / "platform" / "notifications.json"; }

  Testing::TempDir dir;
};

TEST_F(LocalNotificationsTest, NotificationsFireOnceTheGameClockPassesTheirTime) {
  LocalNotifications::RegisterChannel({.id = "daily_flavour", .name = "Daily"});
  LocalNotifications::RegisterChannel({.id = "collect_gems", .name = "Gems"});
  // Out of order, one given in UTC (16:01 UTC is 18:01 local), one with a fraction of a second.
  Schedule("daily_flavour", "Later", kStart.AddMinutes(2));
  Schedule("collect_gems", "Soon", DateTime(2026, 12, 26, 16, 1, 0, DateTimeKind::Utc));
  Schedule("daily_flavour", "Fraction", kStart.AddMinutes(3).AddMilliseconds(700));
  // A time already gone is accepted and waits like the others until the next frame.
  Schedule("collect_gems", "Past", kStart.AddMinutes(-1));

  // The list is sorted by fire time, not by the order of the calls: -1, +1, +2 and +3 minutes.
  EXPECT_EQ(Titles(LocalNotifications::Scheduled()), (std::vector<std::string>{"Past", "Soon", "Later", "Fraction"}));
  Frame();  // the past one fires at the next frame
  EXPECT_EQ(Titles(LocalNotifications::Delivered()), (std::vector<std::string>{"Past"}));
  // Together with the frame before, this stops just short of the 60 seconds at which Soon is due;
  // the next 0.2 s passes it.
  app.RunFor(59.9);
  EXPECT_EQ(Fired("collect_gems Soon"), 0u);
  app.RunFor(0.2);
  EXPECT_EQ(Titles(LocalNotifications::Delivered()), (std::vector<std::string>{"Past", "Soon"}));
  // Brings the clock to about 181 s, past Later at 120 s and Fraction at 180 s.
  app.RunFor(121);
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  EXPECT_EQ(Fired("collect_gems Soon"), 1u);
  EXPECT_EQ(Fired("daily_flavour Later"), 1u);
  EXPECT_EQ(Fired("daily_flavour Fraction"), 1u);

  // Unlike Scheduled, the record keeps the order of the calls, so index 1 is Soon with id 2
  // although Past fires earlier.
  const auto& record = LocalNotifications::ScheduleRecord();
  ASSERT_EQ(record.size(), 4u);
  EXPECT_EQ(record[1].id, 2);
  EXPECT_EQ(record[1].fireTime, DateTime(2026, 12, 26, 18, 1, 0));
  EXPECT_EQ(record[1].fireTime.Kind(), DateTimeKind::Local);
  // The 700 milliseconds are dropped, not rounded up: the time is held in whole seconds.
  EXPECT_EQ(record[2].fireTime, DateTime(2026, 12, 26, 18, 3, 0));
  const auto soon = LocalNotifications::Delivered()[1];
  EXPECT_EQ(soon.channel, "collect_gems");
  EXPECT_EQ(soon.text, "Soon text");
  EXPECT_EQ(soon.data, R"({"notificationType":1,"sentAt":0,"payload":null})");
  EXPECT_EQ(soon.smallIcon, "mandala");
  EXPECT_EQ(soon.color, "#4A4A4A");
}

TEST_F(LocalNotificationsTest, CancellingTakesScheduledAndDeliveredApart) {
  // The first value comes back as PresentationOptions at the end of the test; the second is the
  // channel used when a notification names none.
  LocalNotifications::Initialize(7, "daily_flavour");
  LocalNotifications::RegisterChannel({.id = "daily_flavour"});
  Schedule("", "Delivered", kStart.AddMinutes(-5));  // no channel: the default one
  Schedule("daily_flavour", "Waiting", kStart.AddDays(1));
  // An unknown channel brings a warning but no refusal: the call still counts among the four in
  // the record below.
  Schedule("nowhere", "Unregistered", kStart.AddDays(2));
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'nowhere', which is not registered"));
  Frame();
  EXPECT_EQ(LocalNotifications::Delivered()[0].channel, "daily_flavour");

  // Each cancel call must leave the other list alone, so one delivered entry is kept through the
  // first and a new scheduled one through the second.
  LocalNotifications::CancelAllScheduled();
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  EXPECT_EQ(Titles(LocalNotifications::Delivered()), (std::vector<std::string>{"Delivered"}));
  Schedule("daily_flavour", "Again", kStart.AddDays(1));
  LocalNotifications::CancelAllDelivered();
  EXPECT_TRUE(LocalNotifications::Delivered().empty());
  EXPECT_EQ(Titles(LocalNotifications::Scheduled()), (std::vector<std::string>{"Again"}));
  // The four are Delivered, Waiting, Unregistered and Again.
  EXPECT_EQ(LocalNotifications::ScheduleRecord().size(), 4u);  // the record keeps cancelled ones
  EXPECT_EQ(LocalNotifications::PresentationOptions(), 7);
}

TEST_F(LocalNotificationsTest, ATapOpensWithTheLatestDeliveredOfItsChannel) {
  Schedule("collect_gems", "Gems 1", kStart.AddMinutes(-30));
  Schedule("collect_gems", "Gems 2", kStart.AddMinutes(-10));
  Schedule("daily_flavour", "Daily", kStart.AddMinutes(-5));
  Schedule("collect_gems", "Gems 3", kStart.AddDays(1));  // not delivered yet
  // Delivers the three entries whose time has passed, without running a frame.
  LocalNotifications::DeliverDue();

  // A channel with nothing delivered gives false, and no response is recorded.
  EXPECT_FALSE(Engine::Lifecycle::ReturnByNotification("other"));
  EXPECT_FALSE(LocalNotifications::LastResponded());
  Engine::Lifecycle::EnterBackground();
  ASSERT_TRUE(Engine::Lifecycle::ReturnByNotification("collect_gems"));
  EXPECT_FALSE(app.IsPaused());
  // Gems 2 fired 20 minutes after Gems 1, so it is the one opened. The tap also takes it out of
  // the delivered list, which is why the next tap gets Gems 1.
  EXPECT_EQ(LocalNotifications::LastResponded()->title, "Gems 2");
  EXPECT_EQ(Titles(LocalNotifications::Delivered()), (std::vector<std::string>{"Gems 1", "Daily"}));

  // Tapped from the shade while playing: the game leaves and comes back, with the tap.
  ASSERT_TRUE(Engine::Lifecycle::ReturnByNotification("collect_gems"));
  EXPECT_EQ(LocalNotifications::LastResponded()->title, "Gems 1");
  EXPECT_FALSE(app.IsPaused());
  // Both delivered entries of the channel are used up. Gems 3 is only scheduled, and Daily belongs
  // to another channel, so neither can answer.
  EXPECT_FALSE(Engine::Lifecycle::ReturnByNotification("collect_gems"));

  // Coming back from the launcher forgets the tap; a resume while in front changes nothing.
  Engine::Lifecycle::ReturnToForeground();
  EXPECT_TRUE(LocalNotifications::LastResponded());
  Engine::Lifecycle::EnterBackground();
  Engine::Lifecycle::ReturnToForeground();
  EXPECT_FALSE(LocalNotifications::LastResponded());
}

TEST_F(LocalNotificationsTest, ThePermissionAnswersRequests) {
  EXPECT_EQ(LocalNotifications::Permission(), NotificationPermission::Allowed);  // a fresh install
  const std::pair<NotificationPermission, Result> answers[] = {
      {NotificationPermission::Allowed, Result::Granted},
      {NotificationPermission::Denied, Result::Denied},
      {NotificationPermission::RefusedAtOnce, Result::RefusedAtOnce},
  };
  // With a settled permission the request already has its result when it is returned; no frame is
  // needed.
  for (const auto& [permission, result] : answers) {
    LocalNotifications::SetPermission(permission);
    EXPECT_EQ(LocalNotifications::RequestPermission()->GetResult(), result);
  }

  // Pending keeps requests open however many frames pass. The next change of permission finishes
  // all that are waiting, here both with the same answer.
  LocalNotifications::SetPermission(NotificationPermission::Pending);
  const auto first = LocalNotifications::RequestPermission();
  const auto second = LocalNotifications::RequestPermission();
  Frames(10);
  EXPECT_FALSE(first->IsFinished());
  LocalNotifications::SetPermission(NotificationPermission::Allowed);
  EXPECT_EQ(first->GetResult(), Result::Granted);
  EXPECT_EQ(second->GetResult(), Result::Granted);
  LocalNotifications::SetPermission(NotificationPermission::Pending);
  const auto refused = LocalNotifications::RequestPermission();
  // The same permission gives two results: RefusedAtOnce for a request made while it is already
  // set, as in the loop above, but Denied for one that was waiting when it was set.
  LocalNotifications::SetPermission(NotificationPermission::RefusedAtOnce);
  EXPECT_EQ(refused->GetResult(), Result::Denied);  // the player answered the dialog

  // The words are matched exactly, case included. An unknown word gives an empty result, not a
  // default permission.
  EXPECT_EQ(LocalNotifications::ParsePermission("refused"), NotificationPermission::RefusedAtOnce);
  EXPECT_FALSE(LocalNotifications::ParsePermission("Allowed"));
  LocalNotifications::OpenSettings();
  EXPECT_EQ(LocalNotifications::SettingsOpened(), 1);
}

TEST_F(LocalNotificationsTest, TheCentreSurvivesARestart) {
  // Fills in much more than the id and name, so that a field lost between writing and reading can
  // show up in the comparison after the restart.
  const Engine::NotificationChannel gems{.id = "collect_gems",
                                         .name = "Gems",
                                         .description = "Gems waiting",
                                         .importance = 4,
                                         .lockScreenVisibility = 1,
                                         .group = "g",
                                         .vibrationPattern = {0, 250, 100},
                                         .canShowBadge = true,
                                         .enableLights = true};
  LocalNotifications::RegisterChannel({.id = "old"});
  LocalNotifications::RegisterChannel(gems);
  // The deleted channel must stay away after the restart too, where only gems is expected.
  LocalNotifications::DeleteChannel("old");
  LocalNotifications::SetPermission(NotificationPermission::Denied);
  Schedule("collect_gems", "Tomorrow", kStart.AddDays(1));
  Schedule("collect_gems", "Later", kStart.AddDays(3));
  Engine::Files::WriteAllText(dir.Path() / "platform" / ".notifications.json.tmp-1-1", "half");  // a killed write

  // Two days on, Tomorrow is overdue by a day and Later still has a day to go, so loading has to
  // split them between the two lists.
  Engine::SystemClock::SetFixed(kStart.AddDays(2));
  {
    // A second application stands in for the next run: it shares the persistent folder and so
    // reads the file the first one wrote.
    Engine::Application next;
    EXPECT_EQ(LocalNotifications::Channels(), std::vector<Engine::NotificationChannel>{gems});
    EXPECT_EQ(LocalNotifications::Permission(), NotificationPermission::Denied);
    EXPECT_EQ(Titles(LocalNotifications::Delivered()), (std::vector<std::string>{"Tomorrow"}));  // fired at load
    EXPECT_EQ(LocalNotifications::Scheduled()[0].fireTime, kStart.AddDays(3));
    // Ids 1 and 2 were used before the restart. Starting again from 1 would give the new entry the
    // id of one still held.
    EXPECT_EQ(Schedule("collect_gems", "New", kStart.AddDays(4)), 3);  // ids go on
    EXPECT_EQ(LocalNotifications::ScheduleRecord().size(), 1u);  // the record is the run's
    EXPECT_FALSE(Engine::Files::Exists(dir.Path() / "platform" / ".notifications.json.tmp-1-1"));
  }
  // The log belongs to the fixture and spans both applications, so this shows that the overdue
  // entry fired once in total.
  EXPECT_EQ(Fired("collect_gems Tomorrow"), 1u);
}

TEST_F(LocalNotificationsTest, ADamagedFileIsReadAsEmptyAndKeptAside) {
  // A complete file with one waiting notification. Each damaged text below differs from it in one
  // place, apart from the first two, which are not a JSON object at all.
  const std::string valid = R"({"permission":"denied","channels":[],"nextId":2,"notifications":[)"
                            R"({"id":1,"channel":"c","title":"t","text":"","data":"","smallIcon":"","color":"",)"
                            R"("fireTime":"2026-12-27T12:03:00","delivered":false}]})";
  // The number given to replace is the length of the text searched for and must change with it: 11
  // covers "2026-12-27T" and leaves the time of day in place. If valid changes so that find
  // misses, replace throws.
  const std::pair<std::string, std::string> damaged[] = {
      {"{\"permission\":", "parse error"},
      {"[1, 2]", "does not hold a JSON object"},
      {std::string(valid).replace(valid.find("denied"), 6, "maybe"), "unknown permission 'maybe'"},
      {std::string(valid).replace(valid.find("2026-12-27T"), 11, "tomorrow at"), "is not a local date and time"},
      {std::string(valid).replace(valid.find("\"channels\":[]"), 13, "\"channels\":{}"), "'channels' is not an array"},
      {std::string(valid).replace(valid.find("\"id\":1"), 6, "\"id\":\"x\""), "id"},
      {std::string(valid).replace(valid.find(",\"delivered\":false"), 18, ""), "Missing required property 'delivered'"},
  };
  for (const auto& [text, reason] : damaged) {
    Engine::Files::CreateFolder(File().parent_path());
    Engine::Files::WriteAllText(File(), text);
    {
      // A new application is needed for each text, as the centre has to load the file afresh. Any
      // fault empties the whole centre: the notification is dropped even when only the permission
      // or the channels are wrong, and the permission returns to Allowed.
      Engine::Application next;
      EXPECT_TRUE(LocalNotifications::Scheduled().empty()) << text;
      EXPECT_EQ(LocalNotifications::Permission(), NotificationPermission::Allowed) << text;
    }
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, reason)) << text;
    EXPECT_TRUE(Engine::Files::Exists(File().string() + ".damaged")) << text;
    EXPECT_FALSE(Engine::Files::Exists(File())) << text;  // nothing changed, nothing written
    // The kept copy and the log are cleared so that the next case cannot pass on what this one
    // left behind.
    Engine::Files::Delete(File().string() + ".damaged");
    log.Clear();
  }
  Engine::Files::WriteAllText(File(), valid);  // the fixture's own form reads
  // The fixture's application was already running when the file was written, so this also shows
  // that the centre reads it at first use and not when the application starts.
  EXPECT_EQ(LocalNotifications::Permission(), NotificationPermission::Denied);
  EXPECT_EQ(Titles(LocalNotifications::Scheduled()), (std::vector<std::string>{"t"}));
}

}  // namespace
