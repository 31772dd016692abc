// The settings roads: the settings screen opened from the library's gear, its switches tapped,
// what they store read back from the data folder, and the screens seen again in a later run:
// the dark theme, the language the device speaks in that run, the reminders.
#include <nlohmann/json.hpp>

#include "tests/roads/first_run.h"

namespace Testing::Roads {
namespace {

using Script = RoadScript;

// Where the taps land on the road phone (from the bottom-left corner).
constexpr const char* kGear = "332 710";
constexpr const char* kClose = "37 689";
constexpr const char* kDarkMode = "323 302";
constexpr const char* kMusic = "323 252";
constexpr const char* kSounds = "323 202";
constexpr const char* kVibrations = "323 152";
constexpr const char* kNotifications = "323 108";  // the last line, at the list's lower edge
constexpr const char* kSettingsAppeared = "[SettingsViewController] appeared";

class SettingsRoad : public FirstRunRoadTest {
 protected:
  void SetUp() override { PlayFirstRun({.categoryFtue = false}); }
  // From the library (once it shows) into the settings.
  static Script& IntoSettings(Script& script) { return script.Tap(0.5, kGear).Wait(kSettingsAppeared); }
  // The notifications the notification centre holds scheduled or delivered.
  size_t Reminders() const {
    const auto centre = nlohmann::json::parse(Engine::Files::ReadAllText(Data() / "platform/notifications.json"));
    return centre.at("notifications").size();
  }
  nlohmann::json Stored() const { return nlohmann::json::parse(Engine::Files::ReadAllText(Data() / "settings.json")); }
  nlohmann::json LocalProgression() const {
    return nlohmann::json::parse(Stored().at("com.velmo.sparvo.user_progression_local").get<std::string>());
  }
};

TEST_F(SettingsRoad, TheSwitchesAreStoredAndTheDarkThemeStaysForTheNextRun) {
  Script first = FromTheLibrary();
  IntoSettings(first)
      .Shot(0.3, File("settings.png"))
      .Tap(0.2, kDarkMode)
      .Tap(0.5, kMusic)
      .Tap(0.3, kSounds)
      .Tap(0.3, kVibrations)
      .Shot(0.5, File("settings_dark.png"))
      .Tap(0.2, kClose);
  Play({.step = "switch the theme, music, sounds and vibrations", .script = first.Quit()});
  EXPECT_TRUE(MatchesRoadReference(File("settings.png"), "settings_en"));
  EXPECT_TRUE(MatchesRoadReference(File("settings_dark.png"), "settings_dark_en"));
  const nlohmann::json stored = Stored();
  EXPECT_EQ(stored.value("SETTINGS_MUSIC_KEY", -1), 1);  // music starts off
  EXPECT_EQ(stored.value("SETTINGS_SOUND_KEY", -1), 0);
  EXPECT_EQ(stored.value("SETTINGS_HAPTIC_KEY", -1), 0);
  EXPECT_EQ(LocalProgression().value("CurrentTheme", ""), "Dark");

  // The next run opens an artwork on the dark board.
  Play({.step = "open an artwork in the dark theme",
        .script = Script().Wait("sparvo: opened").Shot(1.5, File("game_dark.png")).Quit(),
        .args = {"--open", "fox_001"}});
  // The gems sparkle at their own pace: a few per cent of the screen differs from run to run.
  EXPECT_TRUE(MatchesRoadReference(File("game_dark.png"), "game_dark_en", 0.03));

  // The switches show what was stored; the theme goes back.
  Script third = FromTheLibrary();
  IntoSettings(third).Shot(0.3, File("settings_dark_again.png")).Tap(0.2, kDarkMode).Tap(0.5, kClose);
  Play({.step = "back to the light theme", .script = third.Quit(1.5)});
  EXPECT_TRUE(MatchesRoadReference(File("settings_dark_again.png"), "settings_dark_en"));
  EXPECT_EQ(LocalProgression().value("CurrentTheme", ""), "Default");
  EXPECT_EQ(Stored().value("SETTINGS_MUSIC_KEY", -1), 1);
}

// The game speaks the device's language, read at each start: the same data folder in English,
// then in Chinese.
TEST_F(SettingsRoad, TheScreensSpeakTheLanguageOfTheDeviceInEachRun) {
  for (const std::string language : {"en", "zh-CN"}) {
    Script script = FromTheLibrary();
    IntoSettings(script).Shot(0.3, File("settings_" + language + ".png"));
    Play({.step = "the settings in " + language, .script = script.Quit(), .language = language});
    EXPECT_TRUE(MatchesRoadReference(File("settings_" + language + ".png"), "settings_" + language));
    Play({.step = "the sign-in screen in " + language,
          .script = Script().Wait("[SigninAccountViewController] appeared").Shot(1, File("signin_" + language + ".png")).Quit(),
          .args = {"--screen", "account"},
          .language = language});
    EXPECT_TRUE(MatchesRoadReference(File("signin_" + language + ".png"), "language_signin_" + language));
  }
}

// The notifications switch decides whether leaving the game schedules the reminders.
TEST_F(SettingsRoad, TheRemindersFollowTheNotificationsSwitch) {
  Script on = FromTheLibrary();
  IntoSettings(on).Tap(0.2, kNotifications).Shot(1, File("notifications_on.png")).Tap(0.2, kClose);
  Play({.step = "switch the notifications on", .script = on.Quit(1.5),
        .args = {"--notification-permission", "allowed"}});
  EXPECT_TRUE(LocalProgression().value("AreNotificationsEnabled", false));
  EXPECT_GT(Reminders(), 0u) << "leaving the game schedules the reminders";

  Script off = FromTheLibrary();
  IntoSettings(off).Tap(0.2, kNotifications).Tap(1, kClose);
  Play({.step = "switch the notifications off", .script = off.Quit(1.5)});
  EXPECT_FALSE(LocalProgression().value("AreNotificationsEnabled", true));
  EXPECT_EQ(Reminders(), 0u) << "nothing is scheduled while they are off";
}

}  // namespace
}  // namespace Testing::Roads
