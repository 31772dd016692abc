#pragma once
// The key store behind the secured settings, in the place of the maker's Android key-store
// class: text values by text key, encrypted at rest, one store per install.
//
// The values live in "<folder>/secured_prefs.dat", the whole map encrypted with libsodium's
// secretbox (XSalsa20-Poly1305) under a random key kept in "<folder>/secured_prefs.key"
// (mode 0600). Neither file holds a key name or a value in the clear. A missing key reads as
// the empty text. A data file that does not decrypt (damage, a lost key file) is logged, moved
// aside ("secured_prefs.dat.unreadable") and the store starts empty; nothing is thrown.
//
// The shared values are the ones the maker's apps share on a device, read-only to the game:
// "velmo_device_id" is this device's identifier, derived from the machine id (a keyed hash, so
// the machine id itself is not given away), or, without one, a random identifier kept in the
// folder. Other shared keys read as empty.
//
// On the Android bridge stand-in, the class "com.velmo.keystore.KeyStoreManager" serves
// saveData(activity, key, value), getData(activity, key), deleteData(activity, key) and
// getSharedData(activity, key) from the store of the persistent data folder.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class KeyStore {
 public:
  static constexpr const char* kKeyFile = "secured_prefs.key";
  static constexpr const char* kDataFile = "secured_prefs.dat";
  static constexpr const char* kDeviceIdKey = "velmo_device_id";

  // Opens (or creates) the store of a folder; the machine id file gives the shared device id.
  explicit KeyStore(std::filesystem::path folder, std::filesystem::path machineIdFile = "/etc/machine-id");

  // Writes through at once (atomically). An I/O failure is logged; the value stays in memory.
  void SaveData(std::string_view key, std::string_view value);
  std::string GetData(std::string_view key) const;
  bool HasData(std::string_view key) const;
  void DeleteData(std::string_view key);
  std::string GetSharedData(std::string_view key) const;

  const std::filesystem::path& Folder() const { return folder_; }

  // The store of the current persistent data folder, shared while someone holds it (read
  // from the files again once nobody does).
  static std::shared_ptr<KeyStore> ForPersistentFolder();
  // Registers the Android stand-in class (once) and returns its name.
  static const char* BridgeClassName();

 private:
  void LoadKey();
  void LoadData();
  void Write();
  void MoveAside(const std::filesystem::path& file, const std::string& reason) const;
  std::string DeviceId() const;

  std::filesystem::path folder_;
  std::filesystem::path machineIdFile_;
  std::string key_;  // crypto_secretbox_KEYBYTES bytes
  std::map<std::string, std::string, std::less<>> values_;
  mutable std::string deviceId_;
};

}  // namespace Engine
