/*
 * Checks PlayerProps, the static front for player settings, against the stores behind it:
 * SettingsStore for plain values and SecuredPrefs for secured ones. The fixture points both at a
 * temporary folder and fixes the clock, so defaults and written dates have exact expected values.
 * Tests either write through a setter and read the raw stored text, or plant raw text and read it
 * through a getter, which pins the stored format as well as the behaviour. Stores, clock, haptic
 * flag and registered sources are process-wide, so the destructor resets them for the next test.
 */
#include "foundation/prefs/player_props.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "engine/core/system_clock.h"
#include "engine/io/files.h"
#include "engine/io/settings_store.h"
#include "foundation/device/device_utility.h"
#include "foundation/prefs/prefs_sources.h"
#include "foundation/prefs/secured_prefs.h"
#include "tests/foundation/audio/audio_test_bundle.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::SettingsStore;
using Velmo::Sparvo::PlayerProps;

// The count stays writable after registration, so a test can change what PlayerProps sees without
// registering again.
struct FakeGems : Velmo::Sparvo::IUnlockedGemCounter {
  int count = 0;
  int GetUnlockedGemCount() override { return count; }
};

struct FakeRemoteConfig : Velmo::Sparvo::IHintStackConfig {
  // 7 differs from the built-in default of 3, so a read shows which of the two supplied the value.
  int HintFreeStackCount() const override { return 7; }
};

class PlayerPropsTest : public AudioTesting::AudioTest {
 protected:
  PlayerPropsTest() {
    // The folder is set before the secured store is released, so the next secured access opens its
    // files here.
    Engine::Paths::SetPersistent(data.Path());
    SettingsStore::UseFile(data.Path() / "settings.json");
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    // With a zero offset, local time and UTC agree, and the expected dates don't depend on the
    // machine's zone.
    Engine::SystemClock::SetLocalOffset(Engine::TimeSpan(0));
    Engine::SystemClock::SetFixed(DateTime(2026, 12, 17, 15, 4, 5, DateTimeKind::Utc));
    Velmo::Utility::DeviceUtility::SetIsHapticEnabled(true);
  }
  ~PlayerPropsTest() override {
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    SettingsStore::UseFile();
    Engine::SystemClock::UseRealClock();
    Engine::SystemClock::UseProcessZone();
    // The registered fakes are locals of the test body and are already gone when this destructor
    // runs, so the pointers must be cleared before another test reads through them.
    Velmo::Sparvo::PrefsSources::SetUnlockedGemCounter(nullptr);
    Velmo::Sparvo::PrefsSources::SetHintStackConfig(nullptr);
    Velmo::Utility::DeviceUtility::SetIsHapticEnabled(true);
  }
  // What the next run reads: the store's file, read again.
  void Restart() {
    // Reopening the same path drops whatever was held in memory, so a value read afterwards must
    // have reached the disk.
    SettingsStore::UseFile(data.Path() / "settings.json");
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  }
  float Mixer(const char* parameter) {
    // 99 is neither 0 nor -80, the values the tests expect, so a lookup that leaves it untouched
    // fails the comparison.
    float value = 99;
    manager.AudioDatabase()->audioMixer->GetFloat(parameter, value);
    return value;
  }

  // Members are destroyed after the destructor body, so the folder still exists while the stores
  // are being pointed away from it.
  Testing::TempDir data;
};

TEST_F(PlayerPropsTest, AFreshInstallReadsTheDefaults) {
  EXPECT_FALSE(PlayerProps::HasValidatedUserAgreements());
  EXPECT_EQ(PlayerProps::Database_md5(), "");
  // The default is the current moment, here the fixed clock.
  EXPECT_EQ(PlayerProps::MinimalDateTimeToAskForReview(), DateTime(2026, 12, 17, 15, 4, 5));
  EXPECT_FALSE(PlayerProps::SparvoNewsHasBeenFocused());
  // The default is midnight of the day before: 17 December 15:04:05 gives 16 December 00:00:00.
  EXPECT_EQ(PlayerProps::LastTimeSparvoNewsSeen(), DateTime(2026, 12, 16));
  EXPECT_EQ(PlayerProps::SparvoNewsUnreadCount(), 0);
  EXPECT_EQ(PlayerProps::SparvoNewsUrl(), "");
  EXPECT_EQ(PlayerProps::FindGemCount(), 3);
  EXPECT_FALSE(PlayerProps::Music());
  EXPECT_TRUE(PlayerProps::Sounds());
  EXPECT_TRUE(PlayerProps::Haptic());
  EXPECT_EQ(PlayerProps::LastSessionCountWhereAccountIncitationPopupWasShown(), -3);
  EXPECT_EQ(PlayerProps::LastSessionCountWhereCreationWasCompleted(), -1);
  EXPECT_FALSE(PlayerProps::VelmoConnectBannerHasBeenClosed());
  EXPECT_TRUE(PlayerProps::UserIsPaintingItsFirstSparvo());
  EXPECT_EQ(PlayerProps::BaseURLForAsset(), "");  // never "Never called"
  EXPECT_FALSE(PlayerProps::ShowDebug());
  EXPECT_FALSE(Engine::Files::Exists(data.Path() / "settings.json"));  // reading wrote nothing

  FakeRemoteConfig remote;
  Velmo::Sparvo::PrefsSources::SetHintStackConfig(&remote);
  EXPECT_EQ(PlayerProps::FindGemCount(), 7);
  // A stored count wins over the configured one, so the value goes from 3 to 7 to 2 as each source
  // appears.
  PlayerProps::SetFindGemCount(2);
  EXPECT_EQ(PlayerProps::FindGemCount(), 2);
}

TEST_F(PlayerPropsTest, TheSwitchesSetTheMixerAndTheHapticsAndAreSavedAtOnce) {
  Start();
  PlayerProps::SetMusic(true);
  // The raw value is read straight after the setter, with no separate save call between them.
  EXPECT_EQ(SettingsStore::GetInt("SETTINGS_MUSIC_KEY"), 1);
  EXPECT_FLOAT_EQ(Mixer("musicVolume"), 0);
  PlayerProps::SetMusic(false);
  EXPECT_EQ(SettingsStore::GetInt("SETTINGS_MUSIC_KEY"), 0);
  EXPECT_FLOAT_EQ(Mixer("musicVolume"), -80);

  PlayerProps::SetSounds(false);
  EXPECT_FLOAT_EQ(Mixer("sfxVolume"), -80);
  // Music is still off from the step above; switching sounds must leave its parameter alone.
  EXPECT_FLOAT_EQ(Mixer("musicVolume"), -80);
  PlayerProps::SetSounds(true);
  EXPECT_FLOAT_EQ(Mixer("sfxVolume"), 0);

  PlayerProps::SetHaptic(false);
  EXPECT_FALSE(Velmo::Utility::DeviceUtility::IsHapticEnabled());
  EXPECT_FALSE(PlayerProps::Haptic());

  // Music is off by default, so reading true after the restart can only come from the file.
  // Haptic, left at false against a default of true, works the same way.
  PlayerProps::SetMusic(true);
  Restart();
  EXPECT_TRUE(PlayerProps::Music());
  EXPECT_TRUE(PlayerProps::Sounds());
  EXPECT_FALSE(PlayerProps::Haptic());
}

// Start() is not called here: the setters must still store their values, and must not log an error
// for the mixer they can't reach.
TEST_F(PlayerPropsTest, TheSwitchesWorkBeforeAudioIsInitialised) {
  PlayerProps::SetMusic(true);
  PlayerProps::SetSounds(false);
  EXPECT_TRUE(PlayerProps::Music());
  EXPECT_FALSE(PlayerProps::Sounds());
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(PlayerPropsTest, OnlyOneReadsAsTrue) {
  // The getter compares with exactly 1, so another nonzero number such as 2 or -1 does not count
  // as agreement.
  for (int stored : {0, 2, -1}) {
    SettingsStore::SetInt("USER_AGREEMENTS", stored);
    EXPECT_FALSE(PlayerProps::HasValidatedUserAgreements()) << stored;
  }
  PlayerProps::SetHasValidatedUserAgreements(true);
  EXPECT_EQ(SettingsStore::GetInt("USER_AGREEMENTS"), 1);
  SettingsStore::SetString("SETTINGS_SOUND_KEY", "1");  // a text, not an int: the default
  EXPECT_TRUE(PlayerProps::Sounds());
}

TEST_F(PlayerPropsTest, TheSecuredValuesLiveInTheSecuredStore) {
  PlayerProps::SetBaseURLForAsset("https://content.example/sparvo/app");
  PlayerProps::SetShowDebug(true);
  EXPECT_FALSE(SettingsStore::HasKey("BaseURLForAsset"));
  Restart();
  EXPECT_EQ(PlayerProps::BaseURLForAsset(), "https://content.example/sparvo/app");
  EXPECT_TRUE(PlayerProps::ShowDebug());
  // A secured bool is kept as text, unlike the 0 or 1 of the plain switches.
  EXPECT_EQ(Velmo::Utility::SecuredPrefs::GetString("SETTINGS_SHOW_DEBUG_KEY"), "true");
}

TEST_F(PlayerPropsTest, TheReviewDateIsWrittenInOneInvariantFormAndReadInTheCulturesToo) {
  // The 250 milliseconds are there to be lost: the stored form ends at whole seconds, so the date
  // reads back as 09:30:00 exactly.
  PlayerProps::SetMinimalDateTimeToAskForReview(DateTime(2026, 12, 24, 9, 30, 0, 250, DateTimeKind::Utc));
  EXPECT_EQ(SettingsStore::GetString("MINIMAL_DATE_TIME_ASK_REVIEW"), "2026-12-24T09:30:00");
  EXPECT_EQ(PlayerProps::MinimalDateTimeToAskForReview(), DateTime(2026, 12, 24, 9, 30, 0));
  // The stored text carries no zone mark, so the reader itself has to supply the UTC kind.
  EXPECT_EQ(PlayerProps::MinimalDateTimeToAskForReview().Kind(), DateTimeKind::Utc);

  // What earlier versions wrote: the device culture's general date and time.
  const icu::Locale previous = icu::Locale::getDefault();
  struct Case {
    const char* locale;
    const char* text;
  };
  // Each text means 3 April 2026, 10:00. Day and month are both below 13, so reading "03/04" month
  // first or "4/3" day first would give 4 March without any parse error; only the locale settles
  // the order.
  const Case cases[] = {{"fr_FR", "03/04/2026 10:00:00"}, {"en_US", "4/3/2026 10:00:00 AM"},
                        {"de_DE", "03.04.2026 10:00:00"}, {"zh_CN", "2026/4/3 10:00:00"}};
  for (const Case& c : cases) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(c.locale), status);
    SettingsStore::SetString("MINIMAL_DATE_TIME_ASK_REVIEW", c.text);
    EXPECT_EQ(PlayerProps::MinimalDateTimeToAskForReview(), DateTime(2026, 4, 3, 10, 0, 0)) << c.locale;
  }
  // The default locale is process-wide. The loop uses EXPECT, which carries on after a failure, so
  // this restore is still reached; an ASSERT would return before it.
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(previous, status);

  // Unreadable text gives MinValue, unlike a missing key, which gives the current time.
  SettingsStore::SetString("MINIMAL_DATE_TIME_ASK_REVIEW", "soon");
  EXPECT_EQ(PlayerProps::MinimalDateTimeToAskForReview(), DateTime::MinValue());
}

TEST_F(PlayerPropsTest, AnUnreadableNewsDateIsTakenAsMissingAndRewritten) {
  PlayerProps::SetLastTimeSparvoNewsSeen(DateTime(2026, 12, 1, 8, 0, 0));
  // This key uses month/day/year, not the ISO-like form of the review date.
  EXPECT_EQ(SettingsStore::GetString("SPARVO_NEWS_LAST_TIME_SEEN"), "12/01/2026 08:00:00");
  EXPECT_EQ(PlayerProps::LastTimeSparvoNewsSeen(), DateTime(2026, 12, 1, 8, 0, 0));

  // Month 13 and day 45 can't be parsed, so the getter falls back to the missing-key default,
  // midnight yesterday, and stores it in place of the bad text.
  SettingsStore::SetString("SPARVO_NEWS_LAST_TIME_SEEN", "2026-13-45 xx");
  EXPECT_EQ(PlayerProps::LastTimeSparvoNewsSeen(), DateTime(2026, 12, 16));
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "SPARVO_NEWS_LAST_TIME_SEEN '2026-13-45 xx' is no date"));
  EXPECT_EQ(SettingsStore::GetString("SPARVO_NEWS_LAST_TIME_SEEN"), "12/16/2026 00:00:00");
  // Clearing the log keeps the first read's warning from being counted against the second.
  log.Clear();
  PlayerProps::LastTimeSparvoNewsSeen();
  EXPECT_TRUE(log.Entries().empty());  // repaired once, not at every read
}

TEST_F(PlayerPropsTest, BannerDatesAreKeptPerBannerAndRepairThemselves) {
  // An unknown banner reads as MinValue, and asking about it does not create the key.
  EXPECT_EQ(PlayerProps::GetLastTimeBannerHasBeenShownInNewBannerPopup("winter"), DateTime::MinValue());
  EXPECT_FALSE(SettingsStore::HasKey("NEW_BANNER_ALREADY_SHOWN_KEY"));

  // The setter takes only the name; the date is today's by the fixed clock, cut to midnight.
  PlayerProps::SetLastTimeBannerHasBeenShownInNewBannerPopup("winter");
  EXPECT_EQ(PlayerProps::GetLastTimeBannerHasBeenShownInNewBannerPopup("winter"), DateTime(2026, 12, 17));
  EXPECT_EQ(SettingsStore::GetString("NEW_BANNER_ALREADY_SHOWN_KEY"), R"({"winter":"12/17/2026 00:00:00"})");

  // One bad entry is repaired alone: "spring" becomes today, while "winter" keeps its text. A
  // present but unreadable date thus differs from an absent one, which gives MinValue.
  SettingsStore::SetString("NEW_BANNER_ALREADY_SHOWN_KEY", R"({"winter":"12/17/2026 00:00:00","spring":"someday"})");
  EXPECT_EQ(PlayerProps::GetLastTimeBannerHasBeenShownInNewBannerPopup("spring"), DateTime(2026, 12, 17));
  EXPECT_EQ(SettingsStore::GetString("NEW_BANNER_ALREADY_SHOWN_KEY"),
            R"({"winter":"12/17/2026 00:00:00","spring":"12/17/2026 00:00:00"})");

  // A map that is no JSON is taken as none, rewritten, and the next set works.
  SettingsStore::SetString("NEW_BANNER_ALREADY_SHOWN_KEY", "{oops");
  EXPECT_EQ(PlayerProps::GetLastTimeBannerHasBeenShownInNewBannerPopup("winter"), DateTime::MinValue());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "NEW_BANNER_ALREADY_SHOWN_KEY is no JSON object"));
  EXPECT_EQ(SettingsStore::GetString("NEW_BANNER_ALREADY_SHOWN_KEY"), "{}");
  PlayerProps::SetLastTimeBannerHasBeenShownInNewBannerPopup("summer");
  EXPECT_EQ(SettingsStore::GetString("NEW_BANNER_ALREADY_SHOWN_KEY"), R"({"summer":"12/17/2026 00:00:00"})");
}

TEST_F(PlayerPropsTest, TheTabBarShowsOnceAGemIsUnlocked) {
  // With no counter registered the answer is false and an error is logged, instead of a null
  // pointer being followed.
  EXPECT_FALSE(PlayerProps::IsTabBarViewEnable());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "the save database is not set up"));
  FakeGems gems;
  Velmo::Sparvo::PrefsSources::SetUnlockedGemCounter(&gems);
  EXPECT_FALSE(PlayerProps::IsTabBarViewEnable());
  // The counter is asked again at each read, so the change from 0 to 2 shows at once.
  gems.count = 2;
  EXPECT_TRUE(PlayerProps::IsTabBarViewEnable());
}

TEST_F(PlayerPropsTest, TheFirstFinishedArtworkEndsTheFirstGame) {
  // The first-painting answer is derived from this session count: -1 stands for no finished
  // creation, so setting it back makes the answer true again.
  PlayerProps::SetLastSessionCountWhereCreationWasCompleted(4);
  EXPECT_FALSE(PlayerProps::UserIsPaintingItsFirstSparvo());
  PlayerProps::SetLastSessionCountWhereCreationWasCompleted(-1);
  EXPECT_TRUE(PlayerProps::UserIsPaintingItsFirstSparvo());
}

}  // namespace
