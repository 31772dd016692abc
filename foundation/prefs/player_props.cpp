/*
 * Turns typed preference calls into reads and writes of stored ints and text. Setters for the
 * settings store pass through SetInt, SetBool or SetString, which also save; the asset address and
 * the debug switch go to SecuredPrefs instead. Defaults are supplied at the read and not stored,
 * so a key stays missing until a setter or a repair writes it. The music, sound and haptic setters
 * also change the running managers, while their getters only report the stored value and apply
 * nothing.
 */
#include "foundation/prefs/player_props.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/settings_store.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/prefs/prefs_sources.h"
#include "foundation/prefs/secured_prefs.h"
#include "foundation/prefs/stored_dates.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

using Engine::SettingsStore;
using Velmo::Utility::DateTimeUtility;

constexpr const char* USER_AGREEMENTS = "USER_AGREEMENTS";
constexpr const char* DATABASE_MD5 = "DATABASE_MD5";
constexpr const char* MINIMAL_DATE_TIME_ASK_REVIEW = "MINIMAL_DATE_TIME_ASK_REVIEW";
constexpr const char* BASE_URL_FOR_ASSET = "BaseURLForAsset";

// The fallback counts only for a missing key: with a fallback of true, a missing key gives 1 and
// reads true, but a stored 2 reads false.
bool GetBool(const char* key, bool fallback) { return SettingsStore::GetInt(key, fallback ? 1 : 0) == 1; }

// Each set reaches the disk at once: a preference changed just before a kill is not lost.
void SetInt(const char* key, int value) {
  SettingsStore::SetInt(key, value);
  SettingsStore::Save();
}
void SetBool(const char* key, bool value) { SetInt(key, value ? 1 : 0); }
void SetString(const char* key, std::string_view value) {
  SettingsStore::SetString(key, value);
  SettingsStore::Save();
}

// Midnight of the day before in game time: at any hour of 10 March this is 9 March 00:00.
Engine::DateTime Yesterday() { return DateTimeUtility::GameToday().AddDays(-1); }

using BannerMap = Engine::Json::Value;

// The stored banner map; an empty object when there is none or it does not read (which is
// logged and rewritten).
BannerMap ReadBannerMap() {
  const std::string text = SettingsStore::GetString(Constants::NEW_BANNER_ALREADY_SHOWN_KEY, "");
  // A missing key and an empty stored text both end here, with no warning and no rewrite.
  if (text.empty()) return BannerMap::object();
  try {
    BannerMap map = Engine::Json::Parse(text);
    // Text such as "[]" or "3" parses without an exception but is no object; it falls through to
    // the same reset as text that throws, which is why the catch is empty.
    if (map.is_object()) return map;
  } catch (const std::exception&) {
  }
  Engine::Debug::LogWarning(std::string("[PlayerProps] The stored ") + Constants::NEW_BANNER_ALREADY_SHOWN_KEY +
                            " is no JSON object; it is reset");
  // Rewriting stops the warning from coming back at every read. The old entries are gone, so every
  // banner then counts as never shown.
  SetString(Constants::NEW_BANNER_ALREADY_SHOWN_KEY, "{}");
  return BannerMap::object();
}

}  // namespace

bool PlayerProps::HasValidatedUserAgreements() { return GetBool(USER_AGREEMENTS, false); }
void PlayerProps::SetHasValidatedUserAgreements(bool value) { SetBool(USER_AGREEMENTS, value); }

std::string PlayerProps::Database_md5() { return SettingsStore::GetString(DATABASE_MD5, ""); }
void PlayerProps::SetDatabase_md5(std::string_view value) { SetString(DATABASE_MD5, value); }

Engine::DateTime PlayerProps::MinimalDateTimeToAskForReview() {
  // The default is not stored, so while the key is missing each call returns a later time.
  if (!SettingsStore::HasKey(MINIMAL_DATE_TIME_ASK_REVIEW)) return DateTimeUtility::GameUtcNow();
  const std::string text = SettingsStore::GetString(MINIMAL_DATE_TIME_ASK_REVIEW, "");
  // Unlike the news date, unreadable text is neither logged nor replaced here; it gives the
  // minimal date at each read until the next set.
  return StoredDates::ParseAnyForm(text, Engine::DateTimeKind::Utc).value_or(Engine::DateTime::MinValue());
}

void PlayerProps::SetMinimalDateTimeToAskForReview(const Engine::DateTime& value) {
  // The text form has whole seconds, so 10:15:30.750 reads back as 10:15:30.
  SetString(MINIMAL_DATE_TIME_ASK_REVIEW, StoredDates::ToRoundTripText(value));
}

bool PlayerProps::SparvoNewsHasBeenFocused() { return GetBool(Constants::SPARVO_NEWS_HAS_BEEN_FOCUSED, false); }
void PlayerProps::SetSparvoNewsHasBeenFocused(bool value) { SetBool(Constants::SPARVO_NEWS_HAS_BEEN_FOCUSED, value); }

Engine::DateTime PlayerProps::LastTimeSparvoNewsSeen() {
  if (!SettingsStore::HasKey(Constants::SPARVO_NEWS_LAST_TIME_SEEN)) return Yesterday();
  const std::string text = SettingsStore::GetString(Constants::SPARVO_NEWS_LAST_TIME_SEEN, "");
  // Month first, whatever the device's culture: "03/04/2026 00:00:00" is the 4th of March. This
  // must stay paired with ToInvariantText in the setter.
  if (auto date = StoredDates::ParseInvariant(text)) return *date;
  // Taken once, so the date stored and the date returned agree even if midnight passes in between.
  const Engine::DateTime fallback = Yesterday();
  Engine::Debug::LogWarning(std::string("[PlayerProps] The stored ") + Constants::SPARVO_NEWS_LAST_TIME_SEEN + " '" + text +
                            "' is no date; it is reset");
  SetLastTimeSparvoNewsSeen(fallback);
  return fallback;
}

void PlayerProps::SetLastTimeSparvoNewsSeen(const Engine::DateTime& value) {
  SetString(Constants::SPARVO_NEWS_LAST_TIME_SEEN, StoredDates::ToInvariantText(value));
}

int PlayerProps::SparvoNewsUnreadCount() { return SettingsStore::GetInt(Constants::SPARVO_NEWS_UNREAD_COUNT, 0); }
void PlayerProps::SetSparvoNewsUnreadCount(int value) { SetInt(Constants::SPARVO_NEWS_UNREAD_COUNT, value); }

std::string PlayerProps::SparvoNewsUrl() { return SettingsStore::GetString(Constants::SPARVO_NEWS_URL, ""); }
void PlayerProps::SetSparvoNewsUrl(std::string_view value) { SetString(Constants::SPARVO_NEWS_URL, value); }

bool PlayerProps::IsTabBarViewEnable() {
  IUnlockedGemCounter* counter = PrefsSources::UnlockedGemCounter();
  // The counter is null until the save database registers itself; a call before that reports no
  // tab bar. Errors of the count itself are not caught and reach the caller.
  if (!counter) {
    Engine::Debug::LogError("[PlayerProps] IsTabBarViewEnable: the save database is not set up");
    return false;
  }
  return counter->GetUnlockedGemCount() > 0;
}

int PlayerProps::FindGemCount() {
  // Until a count is stored, the result follows the configuration: 3 with none registered, 5 once
  // a registered one says 5. The first SetFindGemCount ends that, and a stored 0 stays 0.
  return SettingsStore::GetInt(Constants::FIND_GEM_COUNT, PrefsSources::HintFreeStackCount());
}
void PlayerProps::SetFindGemCount(int value) { SetInt(Constants::FIND_GEM_COUNT, value); }

bool PlayerProps::Music() { return GetBool(Constants::SETTINGS_MUSIC_KEY, false); }
void PlayerProps::SetMusic(bool value) {
  SetBool(Constants::SETTINGS_MUSIC_KEY, value);
  // The switch is all or nothing: turning it on sets full volume, not an earlier level.
  Audio::AudioManager::SetMusicVolume(value ? 1.0f : 0.0f);
}

bool PlayerProps::Sounds() { return GetBool(Constants::SETTINGS_SOUND_KEY, true); }
void PlayerProps::SetSounds(bool value) {
  SetBool(Constants::SETTINGS_SOUND_KEY, value);
  Audio::AudioManager::SetSFXVolume(value ? 1.0f : 0.0f);
}

bool PlayerProps::Haptic() { return GetBool(Constants::SETTINGS_HAPTIC_KEY, true); }
void PlayerProps::SetHaptic(bool value) {
  SetBool(Constants::SETTINGS_HAPTIC_KEY, value);
  Utility::DeviceUtility::SetIsHapticEnabled(value);
}

int PlayerProps::LastSessionCountWhereAccountIncitationPopupWasShown() {
  return SettingsStore::GetInt(Constants::LAST_ACCOUNT_INCITATION_SESSION_COUNT_WHERE_SHOWN, -3);
}
void PlayerProps::SetLastSessionCountWhereAccountIncitationPopupWasShown(int value) {
  SetInt(Constants::LAST_ACCOUNT_INCITATION_SESSION_COUNT_WHERE_SHOWN, value);
}

int PlayerProps::LastSessionCountWhereCreationWasCompleted() {
  // UserIsPaintingItsFirstSparvo compares with this same -1, so the two must change together. A
  // stored 0 already counts as a finished creation.
  return SettingsStore::GetInt(Constants::LAST_SESSION_COUNT_WHERE_CREATION_WAS_COMPLETED, -1);
}
void PlayerProps::SetLastSessionCountWhereCreationWasCompleted(int value) {
  SetInt(Constants::LAST_SESSION_COUNT_WHERE_CREATION_WAS_COMPLETED, value);
}

bool PlayerProps::VelmoConnectBannerHasBeenClosed() { return GetBool(Constants::VELMO_CONNECT_BANNER_HAS_BEEN_CLOSED, false); }
void PlayerProps::SetVelmoConnectBannerHasBeenClosed(bool value) {
  SetBool(Constants::VELMO_CONNECT_BANNER_HAS_BEEN_CLOSED, value);
}

bool PlayerProps::UserIsPaintingItsFirstSparvo() { return LastSessionCountWhereCreationWasCompleted() == -1; }

std::string PlayerProps::BaseURLForAsset() { return Utility::SecuredPrefs::GetString(BASE_URL_FOR_ASSET); }
void PlayerProps::SetBaseURLForAsset(std::string_view value) { Utility::SecuredPrefs::SetString(BASE_URL_FOR_ASSET, value); }

bool PlayerProps::ShowDebug() { return Utility::SecuredPrefs::GetBool(Constants::SETTINGS_SHOW_DEBUG_KEY); }
void PlayerProps::SetShowDebug(bool value) { Utility::SecuredPrefs::SetBool(Constants::SETTINGS_SHOW_DEBUG_KEY, value); }

Engine::DateTime PlayerProps::GetLastTimeBannerHasBeenShownInNewBannerPopup(std::string_view bannerId) {
  const BannerMap map = ReadBannerMap();
  const auto* entry = Engine::Json::Find(map, bannerId);
  // An absent or null entry means never shown, and nothing is written for it.
  if (!entry || entry->is_null()) return Engine::DateTime::MinValue();
  std::optional<Engine::DateTime> date;
  // A value that is no string, such as 5, leaves the date empty and is treated like text that does
  // not parse.
  if (entry->is_string()) date = StoredDates::ParseInvariant(entry->get<std::string>());
  if (date) return *date;
  // An entry that does not read is replaced by today, so the banner counts as shown today and not
  // as never shown; later reads find a valid date.
  SetLastTimeBannerHasBeenShownInNewBannerPopup(bannerId);
  return DateTimeUtility::GameToday();
}

void PlayerProps::SetLastTimeBannerHasBeenShownInNewBannerPopup(std::string_view bannerId) {
  // The whole map is read, changed and written back, which keeps the other banners' days.
  BannerMap map = ReadBannerMap();
  // On 10 March 2026 this stores "03/10/2026 00:00:00"; a second call on the same day writes the
  // same text.
  map[std::string(bannerId)] = StoredDates::ToInvariantText(DateTimeUtility::GameToday());
  SetString(Constants::NEW_BANNER_ALREADY_SHOWN_KEY, Engine::Json::Write(map));
}

}  // namespace Velmo::Sparvo
