/*
 * Checks the file helpers on a real file system, inside the temporary folder of the fixture. Most
 * tests build a small tree, run an operation and look at what is left on the disk or at the kind
 * of the IOError. The kinds have to keep a missing folder, a missing file and a full disk apart.
 * The last tests cover names that may serve as a single path part and the joining of paths.
 */
#include <cerrno>
#include <functional>

#include "engine/io/files.h"
#include "tests/engine/io/io_test.h"

namespace {

using Engine::IOError;
using Engine::IOErrorKind;
namespace Files = Engine::Files;

class FilesTest : public Testing::IoTest {
 protected:
  std::filesystem::path P(const std::string& name) const { return dir.Path() / name; }
  // Sorted, because directory_iterator gives no fixed order. Entries that start with a dot are
  // listed too, so a temporary left behind shows up in a comparison.
  std::vector<std::string> Names(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Runs the operation and hands its IOError back as a value, so that a test can look at several
// parts of it. Other exceptions pass through.
IOError Catch(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const IOError& e) {
    return e;
  }
  // The value returned next has kind Other, which some tests expect, so the failure must be
  // recorded here.
  ADD_FAILURE() << "no IOError";
  return IOError(IOErrorKind::Other, "none", "");
}

TEST_F(FilesTest, ErrorKindsAreToldApart) {
  Files::WriteAllText(P("file"), "x");
  Files::CreateFolder(P("full/sub"));
  Files::WriteAllText(P("full/sub/f"), "x");
  const std::vector<uint8_t> bytes(64, 1);
  struct Case {
    const char* what;
    std::function<void()> operation;
    IOErrorKind kind;
  };
  // The folder is judged before the file: nofolder/f gives MissingFolder even though f is missing
  // too, and so does file/f, where a plain file stands in the folder's place. /dev/full is the
  // Linux device on which a write fails for lack of space, so this case needs no full disk.
  const Case cases[] = {
      {"read in a missing folder", [&] { Files::ReadAllText(P("nofolder/f")); }, IOErrorKind::MissingFolder},
      {"read a missing file", [&] { Files::ReadAllBytes(P("nofile")); }, IOErrorKind::MissingFile},
      {"write in a missing folder", [&] { Files::WriteAllBytes(P("nofolder/f"), bytes); }, IOErrorKind::MissingFolder},
      {"atomic write in a missing folder", [&] { Files::WriteAtomic(P("nofolder/f"), "x"); }, IOErrorKind::MissingFolder},
      {"a file used as a folder", [&] { Files::ReadAllText(P("file/f")); }, IOErrorKind::MissingFolder},
      {"delete in a missing folder", [&] { Files::Delete(P("nofolder/f")); }, IOErrorKind::MissingFolder},
      {"list a missing folder", [&] { Files::ListFiles(P("nofolder")); }, IOErrorKind::MissingFolder},
      {"delete a missing folder", [&] { Files::DeleteEmptyFolder(P("nofolder")); }, IOErrorKind::MissingFolder},
      {"recursive delete of a missing folder", [&] { Files::DeleteFolderRecursive(P("nofolder")); }, IOErrorKind::MissingFolder},
      {"delete a folder with content", [&] { Files::DeleteEmptyFolder(P("full")); }, IOErrorKind::Other},
      {"write time of a missing file", [&] { Files::LastWriteTime(P("nofile")); }, IOErrorKind::MissingFile},
      {"disk full", [&] { Files::WriteAllBytes("/dev/full", bytes); }, IOErrorKind::DiskFull},
  };
  for (const auto& c : cases) {
    const IOError error = Catch(c.operation);
    EXPECT_EQ(error.Kind(), c.kind) << c.what << ": " << error.what();
  }
  // Deleting a missing file in an existing folder is no error.
  EXPECT_NO_THROW(Files::Delete(P("nofile")));
}

TEST_F(FilesTest, DiskFullKeepsThePlatformCode) {
  const IOError error = Catch([] { Files::WriteAllText("/dev/full", "data"); });
  EXPECT_TRUE(error.IsDiskFull());
  EXPECT_EQ(error.Errno(), ENOSPC);
  EXPECT_EQ(error.Path(), "/dev/full");
  // An exhausted quota counts as a full disk, a general input/output error does not.
  EXPECT_TRUE(IOError::IsDiskFullCode(EDQUOT));
  EXPECT_FALSE(IOError::IsDiskFullCode(EIO));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  for (const Files::Flush flush : {Files::Flush::ContentAndName, Files::Flush::ContentOnly}) {
    SCOPED_TRACE(static_cast<int>(flush));
    Files::WriteAllText(P("data.json"), "old");
    Files::WriteAtomic(P("data.json"), "new content", flush);
    EXPECT_EQ(Files::ReadAllText(P("data.json")), "new content");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>({"data.json"}));

    // A failing rename (the target is a folder) removes its temporary.
    Files::CreateFolder(P("taken"));
    // A file cannot be renamed over a folder, so the write fails at its last step, when the
    // temporary already exists.
    EXPECT_THROW(Files::WriteAtomic(P("taken"), "x", flush), IOError);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>({"data.json", "taken"}));
    // The next round expects data.json to stand alone again.
    Files::DeleteEmptyFolder(P("taken"));
  }
}

TEST_F(FilesTest, StaleTemporariesOfOneTargetAreDeleted) {
  // Only .data.json.tmp- followed by two numbers joined by a dash belongs to this target. The one
  // ending in x, the one of another target and the target itself must stay.
  for (const char* name : {".data.json.tmp-123-0", ".data.json.tmp-9-17", ".data.json.tmp-x", ".other.tmp-1-1", "data.json"}) {
    Files::WriteAllText(P(name), "x");
  }
  Files::DeleteStaleTemporaries(P("data.json"));
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>({".data.json.tmp-x", ".other.tmp-1-1", "data.json"}));
}

TEST_F(FilesTest, TextSkipsAByteOrderMarkAndKeepsUtf8) {
  Files::WriteAllBytes(P("bom.txt"), std::vector<uint8_t>{0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9});
  EXPECT_EQ(Files::ReadAllText(P("bom.txt")), "h\xC3\xA9");
  EXPECT_EQ(Files::ReadAllBytes(P("bom.txt")).size(), 6u);
  // 5 bytes over 6: without truncation a byte of the old content would remain.
  Files::WriteAllText(P("bom.txt"), "short");
  EXPECT_EQ(Files::ReadAllText(P("bom.txt")), "short");
}

TEST_F(FilesTest, CopyAndMoveRefuseAnExistingTargetUnlessAsked) {
  Files::WriteAllText(P("a"), "A");
  Files::WriteAllText(P("b"), "B");
  EXPECT_EQ(Catch([&] { Files::Copy(P("a"), P("b")); }).Kind(), IOErrorKind::Other);
  EXPECT_EQ(Catch([&] { Files::Move(P("a"), P("b")); }).Kind(), IOErrorKind::Other);
  // A refused copy or move must leave both files as they were.
  EXPECT_EQ(Files::ReadAllText(P("a")), "A");
  EXPECT_EQ(Files::ReadAllText(P("b")), "B");

  Files::Copy(P("a"), P("c"));
  Files::Copy(P("a"), P("b"), true);
  EXPECT_EQ(Files::ReadAllText(P("b")), "A");
  Files::Move(P("c"), P("d"));
  EXPECT_FALSE(Files::Exists(P("c")));
  EXPECT_EQ(Files::ReadAllText(P("d")), "A");
  EXPECT_EQ(Catch([&] { Files::Move(P("nofile"), P("e")); }).Kind(), IOErrorKind::MissingFile);
  // The source exists here, so the missing folder can only be that of the target.
  EXPECT_EQ(Catch([&] { Files::Move(P("d"), P("nofolder/e")); }).Kind(), IOErrorKind::MissingFolder);
}

TEST_F(FilesTest, FoldersAreListedCreatedAndDeleted) {
  Files::CreateFolder(P("root/sub/deeper"));
  Files::CreateFolder(P("root/sub/deeper"));  // existing: no error
  Files::WriteAllText(P("root/top"), "1");
  Files::WriteAllText(P("root/sub/mid"), "2");
  Files::WriteAllText(P("root/sub/deeper/low"), "3");
  auto names = [](std::vector<std::filesystem::path> paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(p.filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(Files::ListFiles(P("root"))), std::vector<std::string>({"top"}));
  EXPECT_EQ(names(Files::ListFiles(P("root"), true)), std::vector<std::string>({"low", "mid", "top"}));
  EXPECT_EQ(names(Files::ListFolders(P("root"))), std::vector<std::string>({"sub"}));
  EXPECT_THROW(Files::CreateFolder(P("root/top")), IOError);

  // From the inside out, since DeleteEmptyFolder refuses a folder with content. The recursive call
  // then removes root with top and sub/mid still in it.
  Files::Delete(P("root/sub/deeper/low"));
  Files::DeleteEmptyFolder(P("root/sub/deeper"));
  EXPECT_FALSE(Files::FolderExists(P("root/sub/deeper")));
  Files::DeleteFolderRecursive(P("root"));
  EXPECT_FALSE(Files::FolderExists(P("root")));
}

TEST_F(FilesTest, AccessAndWriteTimesAreSetAndReadInUtc) {
  Files::WriteAllText(P("f"), "x");
  const auto written = std::chrono::system_clock::from_time_t(1700000000) + std::chrono::milliseconds(250);
  const auto accessed = std::chrono::system_clock::from_time_t(1600000000);
  Files::SetLastWriteTime(P("f"), written);
  // Set after the write time, so that the last check can tell if this call disturbed it.
  Files::SetLastAccessTime(P("f"), accessed);
  EXPECT_EQ(std::chrono::floor<std::chrono::milliseconds>(Files::LastWriteTime(P("f"))), written);
  EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(Files::LastAccessTime(P("f"))), accessed);
  // Setting one time leaves the other alone.
  EXPECT_EQ(std::chrono::floor<std::chrono::milliseconds>(Files::LastWriteTime(P("f"))), written);
}

TEST(FileNameTokens, OnlySingleNamesPass) {
  // Separators of both kinds, an empty text, a single dot and two dots in a row, even inside a
  // name, are refused.
  const std::pair<const char*, bool> cases[] = {
      {"tutonoheart_001", true}, {"0f8fad5b-d9cb-469f-a165-70867728950e", true}, {"a.json", true},
      {"", false},  {".", false}, {"..", false}, {"a/b", false}, {"../x", false}, {"a\\b", false},
      {"x..y", false}, {"/abs", false},
  };
  for (const auto& [id, expected] : cases) EXPECT_EQ(Files::IsSingleToken(id), expected) << "'" << id << "'";
  // The length is given because a C string would end at the zero byte and only its first letter
  // would be checked.
  EXPECT_FALSE(Files::IsSingleToken(std::string_view("a\0b", 3)));
}

TEST_F(FilesTest, PathsJoinAndFolders) {
  using Engine::Paths;
  // One slash is put between two parts unless it is there already; an absolute second part
  // replaces the first, and an empty part adds no slash.
  EXPECT_EQ(Paths::Join("a", "b"), "a/b");
  EXPECT_EQ(Paths::Join("a/", "b"), "a/b");
  EXPECT_EQ(Paths::Join("a", "/b"), "/b");
  EXPECT_EQ(Paths::Join("a", ""), "a");
  EXPECT_EQ(Paths::Join("", "b"), "b");
  EXPECT_EQ(Paths::Join("a", "b", "c.json"), "a/b/c.json");

  EXPECT_EQ(Paths::Persistent(), (dir.Path() / "persistent").string());
  EXPECT_TRUE(Files::FolderExists(Paths::Persistent()));
  EXPECT_TRUE(Files::FolderExists(Paths::TemporaryCache()));
  EXPECT_EQ(Paths::Bundles(), (dir.Path() / "packaged" / "Bundles").string());
}

}  // namespace
