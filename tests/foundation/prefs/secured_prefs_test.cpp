/*
 * Drives SecuredPrefs and the KeyStore beneath it through real files in a temporary folder.
 * Releasing the key store manager drops the open store, so the next call reads the key and data
 * files again; the tests use this as a restart, and also before altering files on disk. The damage
 * tests write a value, release, spoil a file and read, expecting an empty value and a store that
 * can be used again, with the bad file kept under another name. One test also builds KeyStore
 * objects directly, because it needs several installs and machine id files side by side.
 */
#include "foundation/prefs/secured_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/platform/key_store.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::KeyStore;
using Velmo::Utility::SecuredPrefs;

// The view is built with an explicit size, so zero bytes in the encrypted data don't end the
// search early.
bool FileHolds(const std::filesystem::path& file, std::string_view text) {
  const auto bytes = Engine::Files::ReadAllBytes(file);
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()).find(text) != std::string_view::npos;
}

// The mask drops the file type bits and leaves the permissions, to compare with 0600. The struct
// starts zeroed, so a failed stat gives 0 and fails that comparison.
unsigned Mode(const std::filesystem::path& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  return st.st_mode & 0777;
}

class SecuredPrefsTest : public Testing::EngineTest {
 protected:
  SecuredPrefsTest() {
    Engine::Paths::SetPersistent(data.Path());
    SecuredPrefs::ReleaseKeyStoreManager();
  }
  ~SecuredPrefsTest() override {
    // The store is released while the path still names this folder, so the next test can't inherit
    // it.
    SecuredPrefs::ReleaseKeyStoreManager();
    Engine::Paths::Reset();
  }
  void Restart() { SecuredPrefs::ReleaseKeyStoreManager(); }

  Testing::TempDir data;
};

TEST_F(SecuredPrefsTest, ValuesAreEncryptedAtRestAndSurviveARestart) {
  SecuredPrefs::SetString("BaseURLForAsset", "https://content.example/sparvo/app");
  SecuredPrefs::SetBool("SETTINGS_SHOW_DEBUG_KEY", true);
  const auto dataFile = data.Path() / KeyStore::kDataFile;
  const auto keyFile = data.Path() / KeyStore::kKeyFile;
  ASSERT_TRUE(Engine::Files::Exists(dataFile));
  // The key names are searched for as well as the values, since a readable name would already tell
  // what is stored.
  for (const char* clear : {"content.example", "BaseURLForAsset", "SETTINGS_SHOW_DEBUG_KEY", "true"})
    EXPECT_FALSE(FileHolds(dataFile, clear)) << clear;
  EXPECT_EQ(Mode(keyFile), 0600u);
  EXPECT_EQ(Mode(dataFile), 0600u);

  Restart();
  EXPECT_EQ(SecuredPrefs::GetString("BaseURLForAsset"), "https://content.example/sparvo/app");
  EXPECT_TRUE(SecuredPrefs::GetBool("SETTINGS_SHOW_DEBUG_KEY"));
  // The restart after the delete shows that the removal reached the file; otherwise the old value
  // would come back.
  SecuredPrefs::DeleteKey("BaseURLForAsset");
  Restart();
  EXPECT_EQ(SecuredPrefs::GetString("BaseURLForAsset"), "");
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(SecuredPrefsTest, AMissingKeyReadsEmptyAndOnlyTrueReadsTrue) {
  EXPECT_EQ(SecuredPrefs::GetString("BaseURLForAsset"), "");
  EXPECT_FALSE(SecuredPrefs::GetBool("SETTINGS_SHOW_DEBUG_KEY"));
  // Only the exact lower-case text "true" counts, so other spellings and "1" read as false even
  // though they are stored.
  for (const char* text : {"True", "TRUE", "1", "yes", ""}) {
    SecuredPrefs::SetString("flag", text);
    EXPECT_FALSE(SecuredPrefs::GetBool("flag")) << text;
  }
  SecuredPrefs::SetBool("flag", true);
  EXPECT_EQ(SecuredPrefs::GetString("flag"), "true");
  SecuredPrefs::SetBool("flag", false);
  EXPECT_EQ(SecuredPrefs::GetString("flag"), "false");
}

TEST_F(SecuredPrefsTest, TheSharedDeviceIdIsPerDeviceAndReadOnly) {
  Testing::TempDir other;
  Engine::Files::WriteAllText(other.Path() / "machine-id", "0123456789abcdef0123456789abcdef\n");
  KeyStore first(data.Path() / "app1", other.Path() / "machine-id");
  KeyStore second(data.Path() / "app2", other.Path() / "machine-id");
  const std::string id = first.GetSharedData("velmo_device_id");
  // 36 characters fit the UUID text form: 32 hex digits in groups of 8-4-4-4-12 plus four dashes,
  // the first at index 8.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id[8], '-');
  EXPECT_EQ(second.GetSharedData("velmo_device_id"), id);  // another install, the same device
  EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);
  // Saving under the shared name must not change what GetSharedData returns for it.
  first.SaveData("velmo_device_id", "forged");
  EXPECT_EQ(first.GetSharedData("velmo_device_id"), id);
  EXPECT_EQ(first.GetSharedData("something_else"), "");

  Engine::Files::WriteAllText(other.Path() / "machine-id2", "fedcba9876543210fedcba9876543210\n");
  EXPECT_NE(KeyStore(data.Path() / "app3", other.Path() / "machine-id2").GetSharedData("velmo_device_id"), id);

  // Without a machine id, a random one that stays.
  const std::string kept = KeyStore(data.Path() / "app4", other.Path() / "none").GetSharedData("velmo_device_id");
  // The two stores over "app4" are separate temporary objects, so the second can only return the
  // same random id if the first one wrote it to the folder.
  EXPECT_EQ(kept.size(), 36u);
  EXPECT_EQ(KeyStore(data.Path() / "app4", other.Path() / "none").GetSharedData("velmo_device_id"), kept);

  // Through the bridge.
  EXPECT_EQ(SecuredPrefs::GetSharedString("velmo_device_id").size(), 36u);
}

TEST_F(SecuredPrefsTest, AnUnreadableStoreIsMovedAsideAndStartsEmpty) {
  SecuredPrefs::SetString("BaseURLForAsset", "https://a");
  // Without this release the value could be answered from the store already open, and the damaged
  // file would not be read.
  Restart();
  Engine::Files::WriteAllText(data.Path() / KeyStore::kDataFile, "VKS1 these bytes are not what the store wrote in this place at all");
  EXPECT_EQ(SecuredPrefs::GetString("BaseURLForAsset"), "");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "secured_prefs.dat does not decrypt"));
  EXPECT_TRUE(Engine::Files::Exists(data.Path() / "secured_prefs.dat.unreadable"));
  // After the bad file has gone aside, the store must accept and keep new values, not just read as
  // empty.
  SecuredPrefs::SetString("BaseURLForAsset", "https://b");
  Restart();
  EXPECT_EQ(SecuredPrefs::GetString("BaseURLForAsset"), "https://b");

  // A lost key: the data cannot be read and goes aside; a new key is made.
  Restart();
  // Here the data file is intact and only the key is missing, which is logged with its own
  // message. The copy set aside earlier and the old log entries are cleared first, so the checks
  // see this case alone.
  std::filesystem::remove(data.Path() / KeyStore::kKeyFile);
  std::filesystem::remove(data.Path() / "secured_prefs.dat.unreadable");
  log.Clear();
  EXPECT_EQ(SecuredPrefs::GetString("BaseURLForAsset"), "");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "secured_prefs.dat has lost its key"));
  EXPECT_TRUE(Engine::Files::Exists(data.Path() / KeyStore::kKeyFile));
}

TEST_F(SecuredPrefsTest, AFolderInPlaceOfTheKeyOrTheDataIsMovedAsideAndTheStoreStartsEmpty) {
  const auto keyFile = data.Path() / KeyStore::kKeyFile;
  const auto dataFile = data.Path() / KeyStore::kDataFile;
  for (const auto& occupied : {keyFile, dataFile}) {
    SecuredPrefs::SetString("k", "before");
    Restart();
    std::filesystem::remove(occupied);
    // The nested folder makes the obstacle non-empty, so a plain file remove could not clear it;
    // it has to be renamed as a whole.
    std::filesystem::create_directories(occupied / "inside");
    log.Clear();
    EXPECT_EQ(SecuredPrefs::GetString("k"), "") << occupied;
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, occupied.filename().string() + " is not a file")) << occupied;
    SecuredPrefs::SetString("k", "after");
    Restart();
    EXPECT_EQ(SecuredPrefs::GetString("k"), "after") << occupied;
    EXPECT_TRUE(std::filesystem::is_directory(occupied.string() + ".unreadable")) << occupied;
    // Both names are freed because a lost key also sends the data file aside. Left in place, that
    // plain file would hold "secured_prefs.dat.unreadable" in the second pass, the folder would
    // get a suffixed name, and the is_directory check would fail.
    std::filesystem::remove_all(keyFile.string() + ".unreadable");
    std::filesystem::remove_all(dataFile.string() + ".unreadable");
  }
}

TEST_F(SecuredPrefsTest, ASecondDamageKeepsTheFirstDamagedCopy) {
  for (const char* damage : {"first damage", "second damage"}) {
    SecuredPrefs::SetString("k", "v");
    Restart();
    Engine::Files::WriteAllText(data.Path() / KeyStore::kDataFile, damage);
    // This read is what finds the damage and moves the file aside, so the next pass starts with
    // the plain name free.
    EXPECT_EQ(SecuredPrefs::GetString("k"), "");
    Restart();
  }
  // The first copy keeps its name and the later one gets "-1", so a repeated failure never
  // overwrites the earlier evidence.
  EXPECT_EQ(Engine::Files::ReadAllText(data.Path() / "secured_prefs.dat.unreadable"), "first damage");
  EXPECT_EQ(Engine::Files::ReadAllText(data.Path() / "secured_prefs.dat.unreadable-1"), "second damage");
}

TEST_F(SecuredPrefsTest, AKeyFileOthersCanReadIsMadePrivate) {
  SecuredPrefs::SetString("k", "v");
  Restart();
  ::chmod((data.Path() / KeyStore::kKeyFile).c_str(), 0644);
  // A key file with mode 0644 is still used, so no data is lost; opening it narrows the mode to
  // 0600 and logs a warning.
  EXPECT_EQ(SecuredPrefs::GetString("k"), "v");
  EXPECT_EQ(Mode(data.Path() / KeyStore::kKeyFile), 0600u);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "could be read by others"));
}

}  // namespace
