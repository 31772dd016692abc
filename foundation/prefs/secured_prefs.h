#pragma once
// SecuredPrefs: text and bool values that must not sit in the settings store in the clear,
// kept by the key-store class "com.velmo.keystore.KeyStoreManager" through the Android bridge
// (on the desktop its stand-in, engine/platform/key_store.h: encrypted files in the persistent
// data folder). Bools are stored as "true" and "false". A missing key reads as empty.
// Errors of the key-store calls reach the caller. Main thread.
#include <string>
#include <string_view>

#include "engine/platform/android.h"

namespace Velmo::Utility {

class SecuredPrefs {
 public:
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key);
  static void DeleteKey(std::string_view key);
  // A value the key store shares beyond this application ("velmo_device_id"); read-only.
  static std::string GetSharedString(std::string_view key);
  static void SetBool(std::string_view key, bool value);
  // True exactly when the stored text is "true".
  static bool GetBool(std::string_view key);

  // Drops the key-store handle; the next call makes a new one on the persistent data folder
  // of that moment (a restart, in tests).
  static void ReleaseKeyStoreManager();

 private:
  static Engine::Android::JavaObject& KeyStoreManager();
  static inline Engine::Android::JavaRef keyStoreManager;
};

}  // namespace Velmo::Utility
