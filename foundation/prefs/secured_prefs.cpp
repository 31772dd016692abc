/*
 * Forwards secured reads and writes to one key-store object, made on first use, handing it the
 * current activity each time; bools travel through the string calls.
 */
#include "foundation/prefs/secured_prefs.h"

#include "engine/platform/key_store.h"

namespace Velmo::Utility {

// The reference is good only until ReleaseKeyStoreManager empties the handle, so use it at once
// and do not keep it.
Engine::Android::JavaObject& SecuredPrefs::KeyStoreManager() {
  if (!keyStoreManager) keyStoreManager = Engine::Android::NewObject(Engine::KeyStore::BridgeClassName());
  return *keyStoreManager;
}

void SecuredPrefs::ReleaseKeyStoreManager() { keyStoreManager.reset(); }

void SecuredPrefs::SetString(std::string_view key, std::string_view value) {
  KeyStoreManager().Call("saveData", Engine::Android::CurrentActivity(), key, value);
}

std::string SecuredPrefs::GetString(std::string_view key) {
  return KeyStoreManager().Call<std::string>("getData", Engine::Android::CurrentActivity(), key);
}

void SecuredPrefs::DeleteKey(std::string_view key) {
  KeyStoreManager().Call("deleteData", Engine::Android::CurrentActivity(), key);
}

std::string SecuredPrefs::GetSharedString(std::string_view key) {
  return KeyStoreManager().Call<std::string>("getSharedData", Engine::Android::CurrentActivity(), key);
}

void SecuredPrefs::SetBool(std::string_view key, bool value) { SetString(key, value ? "true" : "false"); }

// The match is exact: "True", "1" and the empty text of a missing key all give false.
bool SecuredPrefs::GetBool(std::string_view key) { return GetString(key) == "true"; }

}  // namespace Velmo::Utility
