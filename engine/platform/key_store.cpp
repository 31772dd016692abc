/*
 * Keeps a map of text values in memory and mirrors it to an encrypted file. The constructor's
 * order matters: libsodium and the folder come first, then the key, then the data that the key
 * opens. Reads are answered from the map, while a change rewrites the whole file. Files that
 * cannot be used are renamed rather than deleted, and loading goes on with an empty map. The
 * bridge class at the end forwards its calls to a store shared per folder.
 */
#include "engine/platform/key_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <span>
#include <vector>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/platform/android.h"

namespace Engine {
namespace {

constexpr std::string_view kMagic = "VKS1";
// Keys the device id hash, so that the id says nothing of the machine id and is the same for
// every app of the maker on the device.
constexpr std::string_view kDeviceIdContext = "com.velmo.keystore.device-id";

// sodium_init runs once and gives 0, or 1 when already initialised. The test stands outside the
// static, so later calls throw again after a failure.
void InitSodium() {
  static const int result = sodium_init();
  if (result < 0) throw std::runtime_error("[KeyStore] libsodium cannot be initialised");
}

std::string Hex(const unsigned char* bytes, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// 16 bytes as 8-4-4-4-12 lower-case hex.
std::string UuidText(const unsigned char* bytes) {
  // 32 digits and 4 dashes make 36 characters, the length DeviceId checks for when it reads a kept
  // identifier.
  const std::string hex = Hex(bytes, 16);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

std::string Trim(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

// Creates a file that only its owner can read, failing when it exists.
bool CreatePrivateFile(const std::filesystem::path& file, const std::string& content) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A short write or a failed fsync counts as failure and the partial file is removed; left in
  // place, a truncated key would be taken for a damaged one on the next start.
  const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) std::filesystem::remove(file);
  return written;
}

// Something stands at the path, a file or not (a folder, a broken link).
bool Occupied(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a broken link counts; a path that cannot be
  // examined counts as free.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Acts on any group or other permission bit: 0644 & 077 is 044, so the file becomes 0600, while
// 0600 is left alone.
void KeepPrivate(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(file.c_str(), 0600);
}

}  // namespace

KeyStore::KeyStore(std::filesystem::path folder, std::filesystem::path machineIdFile)
    : folder_(std::move(folder)), machineIdFile_(std::move(machineIdFile)) {
  InitSodium();
  Files::CreateFolder(folder_);
  LoadKey();
  LoadData();
}

void KeyStore::MoveAside(const std::filesystem::path& file, const std::string& reason) const {
  // An earlier damage's copy is never replaced: the next free name is taken.
  std::filesystem::path aside;
  // Tries .unreadable, then .unreadable-1 up to .unreadable-999. If the last is taken too, the
  // rename is skipped and reported as file_exists, since a rename could replace the earlier copy.
  for (int n = 0; n < 1000 && (aside.empty() || Occupied(aside)); ++n)
    aside = file.string() + ".unreadable" + (n == 0 ? "" : "-" + std::to_string(n));
  std::error_code ec;
  if (Occupied(aside)) {
    ec = std::make_error_code(std::errc::file_exists);
  } else {
    std::filesystem::rename(file, aside, ec);
  }
  if (ec) {
    Debug::LogError("[KeyStore] " + file.filename().string() + " " + reason + "; it could not be moved aside (" +
                    ec.message() + ") and the secured store starts empty");
    return;
  }
  Debug::LogError("[KeyStore] " + file.filename().string() + " " + reason + "; it was moved to " + aside.filename().string() +
                  " and the secured store starts empty");
}

// Leaves key_ with crypto_secretbox_KEYBYTES bytes whenever it returns. Data found without a
// usable key is moved aside before a new key is made, because the new key could not open it.
void KeyStore::LoadKey() {
  const auto file = folder_ / kKeyFile;
  if (Files::Exists(file)) {
    auto bytes = Files::ReadAllBytes(file);
    if (bytes.size() == crypto_secretbox_KEYBYTES) {
      key_.assign(bytes.begin(), bytes.end());
      struct stat st {};
      if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        Debug::LogWarning("[KeyStore] " + std::string(kKeyFile) + " could be read by others; it is private again");
        ::chmod(file.c_str(), 0600);
      }
      sodium_memzero(bytes.data(), bytes.size());
      return;
    }
    // A damaged key cannot open the data: both go aside.
    MoveAside(file, "is damaged");
    if (Occupied(folder_ / kDataFile)) MoveAside(folder_ / kDataFile, "cannot be read without its key");
  } else if (Occupied(file)) {
    MoveAside(file, "is not a file");
    if (Occupied(folder_ / kDataFile)) MoveAside(folder_ / kDataFile, "cannot be read without its key");
  } else if (Occupied(folder_ / kDataFile)) {
    MoveAside(folder_ / kDataFile, "has lost its key");
  }
  key_.resize(crypto_secretbox_KEYBYTES);
  randombytes_buf(key_.data(), key_.size());
  // O_EXCL lets just one of several processes starting together create the key; the others fall
  // through to read it.
  if (CreatePrivateFile(file, key_)) return;
  // Another process made it first: use that one.
  try {
    auto bytes = Files::ReadAllBytes(file);
    if (bytes.size() == crypto_secretbox_KEYBYTES) {
      key_.assign(bytes.begin(), bytes.end());
      return;
    }
  } catch (const IOError&) {
  }
  // The random key_ is still usable but exists only in memory, so a later run cannot open what it
  // encrypts.
  Debug::LogError("[KeyStore] " + std::string(kKeyFile) + " cannot be created; the secured store lasts for this run only");
}

void KeyStore::LoadData() {
  const auto file = folder_ / kDataFile;
  if (!Files::Exists(file)) {
    if (Occupied(file)) MoveAside(file, "is not a file");
    return;
  }
  std::vector<uint8_t> bytes;
  try {
    bytes = Files::ReadAllBytes(file);
  } catch (const IOError& e) {
    MoveAside(file, std::string("cannot be read (") + e.what() + ")");
    return;
  }
  const size_t header = kMagic.size() + crypto_secretbox_NONCEBYTES;
  // With a 4-byte magic, a 24-byte nonce and a 16-byte tag, anything under 44 bytes is refused.
  // This also keeps the size of plain from wrapping below zero.
  if (bytes.size() < header + crypto_secretbox_MACBYTES ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic) {
    MoveAside(file, "is not a secured store");
    return;
  }
  const unsigned char* nonce = bytes.data() + kMagic.size();
  const unsigned char* cipher = nonce + crypto_secretbox_NONCEBYTES;
  const size_t cipherSize = bytes.size() - header;
  std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
  // Opening checks the tag as well, so a wrong key or a changed byte in the nonce or cipher text
  // gives a non-zero result instead of garbled text.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher, cipherSize, nonce,
                                 reinterpret_cast<const unsigned char*>(key_.data())) != 0) {
    MoveAside(file, "does not decrypt");
    return;
  }
  try {
    const auto json = nlohmann::json::parse(plain);
    // Entries that are not text are skipped, and so are gone from the file after the next Write.
    for (const auto& [k, v] : json.items())
      if (v.is_string()) values_[k] = v.get<std::string>();
  } catch (const nlohmann::json::exception&) {
    values_.clear();
    MoveAside(file, "holds no readable values");
  }
  sodium_memzero(plain.data(), plain.size());
}

// Encrypts the whole map under the layout LoadData reads: magic, nonce, tag, cipher text. An empty
// map is the 2 characters {} and makes a file of 46 bytes.
void KeyStore::Write() {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [k, v] : values_) json[k] = v;
  // Invalid UTF-8 is replaced instead of throwing, so such a value can read differently after a
  // reload.
  std::string plain = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::vector<uint8_t> out(kMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  std::copy(kMagic.begin(), kMagic.end(), out.begin());
  unsigned char* nonce = out.data() + kMagic.size();
  // The key stays the same from write to write, and a secretbox nonce must not repeat under one
  // key.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), nonce, reinterpret_cast<const unsigned char*>(key_.data()));
  sodium_memzero(plain.data(), plain.size());
  const auto file = folder_ / kDataFile;
  try {
    Files::WriteAtomic(file, out);
    KeepPrivate(file);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[KeyStore] The secured store could not be written: ") + e.what());
  }
}

void KeyStore::SaveData(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  // An unchanged value costs no file write. An empty value under a new key is still stored;
  // HasData then tells it from a missing one, GetData does not.
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = std::string(value);
  Write();
}

std::string KeyStore::GetData(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

bool KeyStore::HasData(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyStore::DeleteData(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Write();
}

std::string KeyStore::GetSharedData(std::string_view key) const {
  return key == kDeviceIdKey ? DeviceId() : std::string();
}

std::string KeyStore::DeviceId() const {
  if (!deviceId_.empty()) return deviceId_;
  unsigned char id[16];
  std::string machineId;
  try {
    // Trim drops the line end, so the hash depends on the identifier alone.
    if (Files::Exists(machineIdFile_)) machineId = Trim(Files::ReadAllText(machineIdFile_));
  } catch (const std::exception&) {
    machineId.clear();
  }
  if (!machineId.empty()) {
    crypto_generichash(id, sizeof id, reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(),
                       reinterpret_cast<const unsigned char*>(kDeviceIdContext.data()), kDeviceIdContext.size());
    deviceId_ = UuidText(id);
    return deviceId_;
  }
  // No machine id: a random identifier, kept beside the store.
  const auto file = folder_ / "shared_device_id";
  try {
    if (Files::Exists(file)) deviceId_ = Trim(Files::ReadAllText(file));
  } catch (const std::exception&) {
    deviceId_.clear();
  }
  // A missing, unreadable or wrongly sized identifier is replaced. The old file goes first, as
  // CreatePrivateFile fails on an existing name; if the new one cannot be kept, it still holds for
  // this object.
  if (deviceId_.size() != 36) {
    randombytes_buf(id, sizeof id);
    deviceId_ = UuidText(id);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (!CreatePrivateFile(file, deviceId_)) Debug::LogError("[KeyStore] The device identifier could not be kept");
  }
  return deviceId_;
}

std::shared_ptr<KeyStore> KeyStore::ForPersistentFolder() {
  static std::mutex mutex;
  // Weak entries let a store close once its last holder lets go. The lock spans lookup and
  // construction, so two threads asking at once share one store instead of writing the same file
  // from separate maps.
  static std::map<std::filesystem::path, std::weak_ptr<KeyStore>> open;
  std::lock_guard lock(mutex);
  const std::filesystem::path folder = Paths::Persistent();
  auto& entry = open[folder];
  auto store = entry.lock();
  if (!store) {
    store = std::make_shared<KeyStore>(folder);
    entry = store;
  }
  return store;
}

namespace {

// The stand-in object works on the store of the persistent data folder it was made in.
class KeyStoreManagerClass final : public Android::JavaObject {
 public:
  KeyStoreManagerClass() : JavaObject(KeyStore::BridgeClassName()), store_(KeyStore::ForPersistentFolder()) {
    using Android::Arg;
    using Android::JavaValue;
    // Argument 0 is the activity and is not read; the key is argument 1 and the value argument 2.
    Define("saveData", [this](std::span<const JavaValue> a) -> JavaValue {
      store_->SaveData(Arg<std::string>(a, 1, "saveData"), Arg<std::string>(a, 2, "saveData"));
      return {};
    });
    Define("getData", [this](std::span<const JavaValue> a) -> JavaValue {
      return store_->GetData(Arg<std::string>(a, 1, "getData"));
    });
    Define("deleteData", [this](std::span<const JavaValue> a) -> JavaValue {
      store_->DeleteData(Arg<std::string>(a, 1, "deleteData"));
      return {};
    });
    Define("getSharedData", [this](std::span<const JavaValue> a) -> JavaValue {
      return store_->GetSharedData(Arg<std::string>(a, 1, "getSharedData"));
    });
  }

 private:
  std::shared_ptr<KeyStore> store_;
};

}  // namespace

const char* KeyStore::BridgeClassName() {
  static constexpr const char* name = "com.velmo.keystore.KeyStoreManager";
  static std::once_flag once;
  // Only the factory is registered here; the object, and with it the store, is made when the
  // bridge constructs the class.
  std::call_once(once, [] {
    Android::RegisterClass(name, [](std::span<const Android::JavaValue> args) -> Android::JavaRef {
      if (!args.empty()) throw Android::JavaException(std::string("java.lang.NoSuchMethodError: ") + name + ".<init>");
      return std::make_shared<KeyStoreManagerClass>();
    });
  });
  return name;
}

}  // namespace Engine
