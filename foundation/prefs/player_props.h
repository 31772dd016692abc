#pragma once
// PlayerProps: the player's stored preferences, one static property each, read from the
// settings store at every get and written (and saved) at every set; two live in the secured
// store. Booleans are ints, 1 for true; any other value reads false.
//
// Where a stored value does not read back (a news date or banner map that does not parse), it
// is taken as missing, logged, and rewritten, never thrown at each read.
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "foundation/prefs/constants.h"

namespace Velmo::Sparvo {

class PlayerProps {
 public:
  PlayerProps() = delete;

  // "USER_AGREEMENTS": the first-run agreements were accepted (false).
  static bool HasValidatedUserAgreements();
  static void SetHasValidatedUserAgreements(bool value);
  // "DATABASE_MD5": the installed content database's checksum (empty).
  static std::string Database_md5();
  static void SetDatabase_md5(std::string_view value);
  // "MINIMAL_DATE_TIME_ASK_REVIEW": the earliest time to ask for a review (game UTC now);
  // written as "yyyy-MM-ddTHH:mm:ss", read in that form or the culture's; unreadable reads as
  // the minimal date (ask at once). Kind Utc.
  static Engine::DateTime MinimalDateTimeToAskForReview();
  static void SetMinimalDateTimeToAskForReview(const Engine::DateTime& value);
  // "SPARVO_NEWS_HAS_BEEN_FOCUSED" (false).
  static bool SparvoNewsHasBeenFocused();
  static void SetSparvoNewsHasBeenFocused(bool value);
  // "SPARVO_NEWS_LAST_TIME_SEEN", invariant text (yesterday at midnight).
  static Engine::DateTime LastTimeSparvoNewsSeen();
  static void SetLastTimeSparvoNewsSeen(const Engine::DateTime& value);
  // "SPARVO_NEWS_UNREAD_COUNT" (0) and "SPARVO_NEWS_URL" (empty).
  static int SparvoNewsUnreadCount();
  static void SetSparvoNewsUnreadCount(int value);
  static std::string SparvoNewsUrl();
  static void SetSparvoNewsUrl(std::string_view value);
  // The save database holds at least one unlocked gem.
  static bool IsTabBarViewEnable();
  // "FIND_GEM_COUNT": hints held (the remote free hint stack count).
  static int FindGemCount();
  static void SetFindGemCount(int value);
  // "SETTINGS_MUSIC_KEY" (false), "SETTINGS_SOUND_KEY" (true), "SETTINGS_HAPTIC_KEY" (true);
  // the setters also set the music volume, the sound-effect volume, the haptic switch.
  static bool Music();
  static void SetMusic(bool value);
  static bool Sounds();
  static void SetSounds(bool value);
  static bool Haptic();
  static void SetHaptic(bool value);
  // "LAST_ACCOUNT_INCITATION_SESSION_COUNT_WHERE_SHOWN" (-3).
  static int LastSessionCountWhereAccountIncitationPopupWasShown();
  static void SetLastSessionCountWhereAccountIncitationPopupWasShown(int value);
  // "LAST_SESSION_COUNT_WHERE_CREATION_WAS_COMPLETED" (-1).
  static int LastSessionCountWhereCreationWasCompleted();
  static void SetLastSessionCountWhereCreationWasCompleted(int value);
  // "VELMO_CONNECT_BANNER_HAS_BEEN_CLOSED" (false).
  static bool VelmoConnectBannerHasBeenClosed();
  static void SetVelmoConnectBannerHasBeenClosed(bool value);
  // No artwork was ever finished.
  static bool UserIsPaintingItsFirstSparvo();
  // Secured "BaseURLForAsset": the content server's base address (empty when never stored).
  static std::string BaseURLForAsset();
  static void SetBaseURLForAsset(std::string_view value);
  // Secured "SETTINGS_SHOW_DEBUG_KEY" (false).
  static bool ShowDebug();
  static void SetShowDebug(bool value);

  // "NEW_BANNER_ALREADY_SHOWN_KEY": banner id -> the day it was last shown (invariant text).
  // The minimal date for a banner never shown.
  static Engine::DateTime GetLastTimeBannerHasBeenShownInNewBannerPopup(std::string_view bannerId);
  // Records today (game time, midnight) for the banner.
  static void SetLastTimeBannerHasBeenShownInNewBannerPopup(std::string_view bannerId);
};

}  // namespace Velmo::Sparvo
