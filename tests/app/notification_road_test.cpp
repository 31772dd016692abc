// The reminders' road through the executable: a run that quits leaves its notifications in the
// platform's file; the next run, opened by tapping the delivered collect-gems one, opens on the
// gem tab, reports the opening and cancels the others.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "app/startup_scene.h"
#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "engine/core/system_clock.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/settings_store.h"
#include "engine/render/image_codec.h"
#include "engine/render/renderer.h"
#include "foundation/prefs/player_props.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gems/catalogue/pack_extensions.h"
#include "tests/app/startup_test.h"
#include "tests/game_screen/sparvo_process.h"

namespace Testing::Startup {
namespace {

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::Json::Value;

// Saturday 2026-12-26, local time.
const DateTime kSaturday(2026, 12, 26, 0, 0, 0, Engine::DateTimeKind::Local);

class NotificationRoadTest : public StartupTest {
 protected:
  // The player's data before the road, from a launch on Saturday morning: the agreements were
  // accepted, the tutorial was played, two gems wait in the gem collection and notifications are
  // on. Set here whatever the first launch's walk showed, so that the runs' walks reach the
  // notification.
  void Prepare() {
    Engine::SystemClock::SetFixed(kSaturday.AddHours(10));
    {
      Engine::Application launch;
      Engine::Render::Renderer::Get().CreateHeadless(360, 780);
      auto& launched = Velmo::Sparvo::MakeStartupScene();
      ASSERT_TRUE(RunUntil(launch, [&] { return launched.IsInitialized(); }));
      launch.Frames(10);
      Velmo::Sparvo::PlayerProps::SetHasValidatedUserAgreements(true);
      Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);
      const auto gems = Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo);
      Velmo::Sparvo::GlyptarLevelManager::Instance()->UnlockedGems({gems[0]->key, gems[1]->key}, "test", false);
      Velmo::Sparvo::UserLocalProgression::SetAreNotificationsEnabled(true);
      launch.NotifyQuitting();
      Engine::SettingsStore::Save();
    }
    Engine::SystemClock::UseRealClock();
  }

  // Runs the game headless on the data folder, on a phone screen of 360 x 780 points.
  void RunGame(std::vector<std::string> args) {
    const fs::path log = persistent.Path() / "sparvo.log";
    fs::remove(log);
    args.insert(args.begin(), {"--headless", "--data-dir", Data().string(), "--screen", "360x780", "--scale", "1"});
    const pid_t pid = SpawnSparvo(args, log);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Engine::Files::ReadAllText(log);
  }

  Value Centre() const { return Engine::Json::Parse(Engine::Files::ReadAllText(Data() / "platform" / "notifications.json")); }

  // The cached analytics events of that name (the runs' own backend cannot be reached).
  std::vector<Value> Events(const std::string& name) const {
    std::vector<Value> events;
    for (const auto& file : fs::directory_iterator(Data() / "analytics_offline_caching")) {
      Value event = Engine::Json::Parse(Engine::Files::ReadAllText(file.path()));
      if (event["event_name"] == name) events.push_back(std::move(event));
    }
    return events;
  }

  // The tab bar's items in a screenshot: on this screen they lie 616 to 690 pixels from the
  // top, above the bottom safe area, and their middle is 130 pixels from the bottom.
  std::vector<uint8_t> TabBar(const std::string& name) const {
    const auto bytes = Engine::Files::ReadAllBytes(persistent.Path() / name);
    const auto image = Engine::Render::DecodeImage(bytes);
    EXPECT_TRUE(image && image->height == 780) << name;
    if (!image || image->height != 780) return {};
    const auto row = static_cast<std::ptrdiff_t>(image->width) * 4;
    return {image->pixels.begin() + 616 * row, image->pixels.begin() + 690 * row};
  }

  BuiltContentServer content{persistent.Path() / "inbox.jsonl"};
};

TEST_F(NotificationRoadTest, ATappedCollectGemsReminderOpensTheGemTab) {
  Prepare();

  // Leaving at 18:01: today's gems reminder at 18:02, then both reminders for 14 days.
  RunGame({"--clock", "2026-12-26T18:01:00", "--seconds", "20"});
  const Value left = Centre();
  ASSERT_EQ(left["notifications"].size(), 29u);
  const Value& first = left["notifications"][0];
  EXPECT_EQ(first["channel"], "collect_gems");
  EXPECT_EQ(first["fireTime"], "2026-12-26T18:02:00");
  EXPECT_EQ(first["title"], "New gems are waiting");
  const int64_t sentAt = kSaturday.AddHours(18).AddMinutes(2).ToUnixTimeSeconds();
  EXPECT_EQ(first["data"], R"({"notificationType":1,"sentAt":)" + std::to_string(sentAt) + R"(,"payload":null})");
  EXPECT_EQ(left["notifications"][1]["channel"], "daily_flavour");
  EXPECT_EQ(left["notifications"][1]["fireTime"], "2026-12-27T12:03:00");
  for (const Value& n : left["notifications"]) {
    EXPECT_EQ(n["smallIcon"], "mandala");
    EXPECT_EQ(n["color"], "#4A4A4A");
  }

  // At 18:05 the gems reminder has fired; the player taps it. The screen shows the gem tab
  // before and after a tap on the gem tab's item, and not after one on the library's; then the
  // permission is withdrawn, so that leaving schedules nothing and the file shows what the
  // start cancelled.
  const fs::path script = persistent.Path() / "tap.txt";
  std::ofstream(script) << "16 screenshot " << (persistent.Path() / "opened.png").string() << "\n"
                        << "17 tap 225 130\n"
                        << "19 screenshot " << (persistent.Path() / "gems.png").string() << "\n"
                        << "20 tap 45 130\n"
                        << "22 screenshot " << (persistent.Path() / "library.png").string() << "\n"
                        << "23 notification-permission denied\n";
  RunGame({"--clock", "2026-12-26T18:05:00", "--tap-notification", "collect_gems", "--analytics", "--script",
           script.string(), "--seconds", "25"});
  EXPECT_EQ(TabBar("opened.png"), TabBar("gems.png"));
  EXPECT_NE(TabBar("opened.png"), TabBar("library.png"));
  EXPECT_TRUE(Centre()["notifications"].empty());

  const auto opened = Events("open_notification");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["event_data"]["notification_type"], "CollectGems");
  EXPECT_EQ(opened[0]["event_data"]["sent_at"], sentAt);
  // Start-up waits up to 10 s for the remote configuration, which no server answers here: the
  // event comes after it.
  const auto sessions = Events("session_start");
  ASSERT_FALSE(sessions.empty());
  EXPECT_GE(opened[0]["event_timestamp"].get<int64_t>(), sessions.back()["event_timestamp"].get<int64_t>() + 9);
}

}  // namespace
}  // namespace Testing::Startup
