/*
 * Exercises SettingsStore against a real settings.json in a temporary folder. Setters and deletes
 * change values in memory, Save puts them on disk, and reloading shows what a later run would
 * read. Further tests feed it damaged files and unusable entries, and check that the original text
 * survives beside the new file. The last one forks a writer, kills it during its saves and
 * verifies that the file still reads back as one complete state.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "tests/engine/io/io_test.h"

namespace {

using Engine::SettingsStore;
namespace Files = Engine::Files;

class SettingsStoreTest : public Testing::IoTest {
 protected:
  std::filesystem::path File() const { return dir.Path() / "persistent" / "settings.json"; }
  // What a later run sees.
  void Reload() { SettingsStore::UseFile(); }
};

TEST_F(SettingsStoreTest, ValuesKeepTheirTypeAcrossASave) {
  SettingsStore::SetInt("USER_AGREEMENTS", 1);
  // 0.1f has no exact binary form, so the decimal text in the file must convert back to the very
  // same float.
  SettingsStore::SetFloat("volume", 0.1f);
  // Must be written as 1.0, not 1: the fraction is what marks it as a float on reading, and GetInt
  // on it then gives the default 7.
  SettingsStore::SetFloat("whole", 1.0f);
  SettingsStore::SetString("DATABASE_MD5", "caf\xC3\xA9");
  ASSERT_TRUE(SettingsStore::Save());
  Reload();

  EXPECT_EQ(SettingsStore::GetInt("USER_AGREEMENTS"), 1);
  EXPECT_EQ(SettingsStore::GetFloat("volume"), 0.1f);
  EXPECT_EQ(SettingsStore::GetFloat("whole"), 1.0f);
  EXPECT_EQ(SettingsStore::GetString("DATABASE_MD5"), "caf\xC3\xA9");
  // Another type reads as the default.
  EXPECT_EQ(SettingsStore::GetString("USER_AGREEMENTS", "none"), "none");
  EXPECT_EQ(SettingsStore::GetFloat("USER_AGREEMENTS", -1.0f), -1.0f);
  EXPECT_EQ(SettingsStore::GetInt("whole", 7), 7);
  EXPECT_EQ(SettingsStore::GetInt("DATABASE_MD5", 7), 7);
  EXPECT_EQ(SettingsStore::GetInt("missing", -3), -3);
  EXPECT_TRUE(SettingsStore::HasKey("whole"));

  // The file is plain JSON a person can read, floats written with their fraction.
  const auto document = Engine::Json::Parse(Files::ReadAllText(File()));
  // Keys come out in byte order rather than the order set: DATABASE_MD5 was set last but stands
  // first, and capitals precede lowercase.
  EXPECT_EQ(Engine::Json::Write(document), R"({"DATABASE_MD5":"café","USER_AGREEMENTS":1,"volume":0.1,"whole":1.0})");
}

TEST_F(SettingsStoreTest, OnlySaveWritesAndDeletesReachTheFile) {
  SettingsStore::SetInt("a", 1);
  SettingsStore::SetInt("b", 2);
  // Two values are set by now, yet no file exists, because setters do not touch the disk.
  EXPECT_FALSE(Files::Exists(File()));
  SettingsStore::Save();
  SettingsStore::DeleteKey("a");
  SettingsStore::SetInt("b", 3);
  Reload();  // unsaved changes are lost
  EXPECT_TRUE(SettingsStore::HasKey("a"));
  EXPECT_EQ(SettingsStore::GetInt("b"), 2);

  // The reload brought this key back, so it has to be deleted again, this time with a save to make
  // it last.
  SettingsStore::DeleteKey("a");
  SettingsStore::Save();
  Reload();
  EXPECT_FALSE(SettingsStore::HasKey("a"));
  SettingsStore::DeleteAll();
  SettingsStore::Save();
  Reload();
  EXPECT_FALSE(SettingsStore::HasKey("b"));
}

TEST_F(SettingsStoreTest, ADamagedFileIsLoggedKeptAsideAndNeverOverwritten) {
  Files::CreateFolder(File().parent_path());
  Files::WriteAllText(File(), "{\"a\": 1,");
  // The file was written after the fixture was set up, so this first read is what loads it. The
  // cut-off JSON yields no values, and the caller gets its default.
  EXPECT_EQ(SettingsStore::GetInt("a", -1), -1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[SettingsStore] The settings file '" + File().string() + "' is damaged"));
  const std::filesystem::path aside = File().string() + ".damaged";
  ASSERT_TRUE(Files::Exists(aside));
  EXPECT_EQ(Files::ReadAllText(aside), "{\"a\": 1,");

  // Saving still works after the damage and writes a new settings.json, while the copy set aside
  // must keep its old text.
  SettingsStore::SetInt("a", 2);
  SettingsStore::Save();
  EXPECT_EQ(Files::ReadAllText(aside), "{\"a\": 1,");

  // A second damage finds the first one's name taken.
  Files::WriteAllText(File(), "[1, 2]");
  Reload();
  EXPECT_FALSE(SettingsStore::HasKey("a"));
  EXPECT_EQ(Files::ReadAllText(File().string() + ".damaged-1"), "[1, 2]");
}

TEST_F(SettingsStoreTest, ANumberOutOfRangeIsADamagedFileNotACrash) {
  Files::CreateFolder(File().parent_path());
  // 1e400 lies beyond the largest double, about 1.8e308. The whole file is treated as damaged, so
  // even the sound entry "a" reads as its default.
  const std::string original = R"({"a": 1, "x": 1e400})";
  Files::WriteAllText(File(), original);
  EXPECT_EQ(SettingsStore::GetInt("a", -1), -1);
  SettingsStore::SetInt("b", 2);
  SettingsStore::Save();
  EXPECT_EQ(Files::ReadAllText(File().string() + ".damaged"), original);
}

TEST_F(SettingsStoreTest, EntriesOfNoStoredTypeAreDroppedWithTheOriginalKept) {
  Files::CreateFolder(File().parent_path());
  // A boolean is not a stored type, and 4294967296 is 2^32, too big for a 32-bit int. Those two
  // entries are dropped while their sound neighbours load, and the full original is kept because
  // the next save would lose them.
  const std::string original = R"({"ok": 1, "flag": true, "big": 4294967296, "name": "x"})";
  Files::WriteAllText(File(), original);
  EXPECT_EQ(SettingsStore::GetInt("ok"), 1);
  EXPECT_EQ(SettingsStore::GetString("name"), "x");
  EXPECT_FALSE(SettingsStore::HasKey("flag"));
  EXPECT_FALSE(SettingsStore::HasKey("big"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "under 'flag', 'big'; they were dropped"));
  EXPECT_EQ(Files::ReadAllText(File().string() + ".damaged"), original);
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsTheValuesForTheNextAttempt) {
  // A regular file stands where the parent folder should be, so neither the folder nor the
  // settings file can be created.
  Files::WriteAllText(dir.Path() / "blocker", "a file where a folder should be");
  SettingsStore::UseFile(dir.Path() / "blocker" / "settings.json");
  SettingsStore::SetInt("a", 5);
  EXPECT_FALSE(SettingsStore::Save());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[SettingsStore] Cannot save the settings"));
  EXPECT_EQ(SettingsStore::GetInt("a"), 5);

  // JSON has no way to write NaN, so the value is refused when set, before it could spoil a later
  // save.
  SettingsStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(SettingsStore::HasKey("nan"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "refuses a value that is not a finite number"));
}

// Ties the text to its counter: 27 gives 200000 times 'b' followed by "27". The size makes a write
// long enough to be interrupted, and a mix of two saves would not match.
std::string Payload(int i) { return std::string(200000, static_cast<char>('a' + i % 26)) + std::to_string(i); }

// A real process killed mid-write: the file must read back whole, the old state or the new.
TEST_F(SettingsStoreTest, AWriterKilledWithSigkillLeavesAWholeFile) {
  // Different waits let the kill land at different points of the save loop.
  const int delaysMs[] = {0, 1, 2, 4, 7, 11};
  int lastCounter = 0;
  for (const int delay : delaysMs) {
    // The pipe tells the parent when the child has completed enough saves to be killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SettingsStore::UseFile(File());
      // The bound is far more than the child should reach. If it did finish, it would exit
      // normally and the WIFSIGNALED check would fail.
      for (int i = lastCounter + 1; i < lastCounter + 100000; ++i) {
        SettingsStore::SetInt("counter", i);
        SettingsStore::SetString("payload", Payload(i));
        SettingsStore::Save();
        // Sent after the third save has returned, so lastCounter + 3 is already on disk when the
        // parent wakes. In the first round that is 3, the lowest counter accepted below.
        if (i == lastCounter + 3) (void)!::write(ready[1], "x", 1);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char signal = 0;
    // Blocks until the child reports. The parent has closed its own write end, so a child that
    // dies early gives 0 here instead of a hang.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Reload();
    const int counter = SettingsStore::GetInt("counter", -1);
    EXPECT_GE(counter, lastCounter + 3) << "delay " << delay;
    // Counter and payload belong to the same save, so a match shows that the file holds one state
    // and not parts of two.
    EXPECT_EQ(SettingsStore::GetString("payload"), Payload(counter)) << "delay " << delay;
    EXPECT_FALSE(log.Contains("is damaged"));
    // The next child counts on from here, so its values stay distinct from those already in the
    // file.
    lastCounter = counter;
  }
  // The next run cleans up what the killed writer left.
  for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
    // A kill can leave a partly written helper file behind; after the reload, settings.json must
    // be the sole entry in the folder.
    EXPECT_EQ(entry.path().filename(), "settings.json");
  }
}

}  // namespace
