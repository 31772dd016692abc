/*
 * Holds the text of keys under which values persist between runs, so changing one of these strings
 * makes a value already stored under the old text read as missing.
 */
#pragma once
// Settings-store key names that several layers use with the store directly.
namespace Velmo::Sparvo {

class Constants {
 public:
  Constants() = delete;

  static constexpr const char* FIND_GEM_COUNT = "FIND_GEM_COUNT";
  static constexpr const char* SETTINGS_SOUND_KEY = "SETTINGS_SOUND_KEY";
  static constexpr const char* SETTINGS_HAPTIC_KEY = "SETTINGS_HAPTIC_KEY";
  static constexpr const char* SETTINGS_MUSIC_KEY = "SETTINGS_MUSIC_KEY";
  // PlayerProps reads and writes this one through SecuredPrefs, as "true" or "false", and not as a
  // 1 or 0 in the settings store.
  static constexpr const char* SETTINGS_SHOW_DEBUG_KEY = "SETTINGS_SHOW_DEBUG_KEY";
  // One key for all banners: its value is a JSON object of banner id to date text, so a writer
  // must read the map first and keep the other entries.
  static constexpr const char* NEW_BANNER_ALREADY_SHOWN_KEY = "NEW_BANNER_ALREADY_SHOWN_KEY";
  static constexpr const char* SPARVO_NEWS_HAS_BEEN_FOCUSED = "SPARVO_NEWS_HAS_BEEN_FOCUSED";
  static constexpr const char* SPARVO_NEWS_LAST_TIME_SEEN = "SPARVO_NEWS_LAST_TIME_SEEN";
  static constexpr const char* SPARVO_NEWS_UNREAD_COUNT = "SPARVO_NEWS_UNREAD_COUNT";
  static constexpr const char* SPARVO_NEWS_URL = "SPARVO_NEWS_URL";
  static constexpr const char* VELMO_CONNECT_BANNER_HAS_BEEN_CLOSED = "VELMO_CONNECT_BANNER_HAS_BEEN_CLOSED";
  static constexpr const char* LAST_ACCOUNT_INCITATION_SESSION_COUNT_WHERE_SHOWN =
      "LAST_ACCOUNT_INCITATION_SESSION_COUNT_WHERE_SHOWN";
  static constexpr const char* LAST_SESSION_COUNT_WHERE_CREATION_WAS_COMPLETED =
      "LAST_SESSION_COUNT_WHERE_CREATION_WAS_COMPLETED";
  static constexpr const char* NEW_GEMS_KEY = "NEW_GEMS_KEY";
  static constexpr const char* NEW_LEVEL = "NEW_LEVEL";
  static constexpr const char* DAILY_GEM_COLLECT_DATE_KEY = "DAILY_GEM_COLLECT_DATE_KEY";
  static constexpr const char* BY_NUMBERS_SESSION_COUNT_KEY = "BY_NUMBERS_SESSION_COUNT_KEY";
};

}  // namespace Velmo::Sparvo
