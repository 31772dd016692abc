/*
 * Writes files under packaged/Resources in a temporary folder, then asks Resources for them by
 * name, usually with no extension. The checks cover which file a name reaches, which names are
 * refused outright, and how a platform-specific name is preferred over the plain one. Files go in
 * first through the fixture's helper, and the lookups then run against what is on disk.
 */
#include "engine/io/resources.h"

#include "engine/io/files.h"
#include "tests/engine/io/io_test.h"

namespace {

using Engine::Resources;
namespace Files = Engine::Files;

class ResourcesTest : public Testing::IoTest {
 protected:
  void Put(const std::string& relative, const std::string& content) {
    const auto path = dir.Path() / "packaged" / "Resources" / relative;
    Files::CreateFolder(path.parent_path());
    Files::WriteAllText(path, content);
  }
};

TEST_F(ResourcesTest, NamesMapToFilesUnderResources) {
  Put("BuildConfig.json", R"({"Environment":"test"})");
  // Shares its extensionless name with the .json file above, so the lookup has to choose: the
  // .json file wins.
  Put("BuildConfig.txt", "shadowed");
  Put("FullDB_md5.txt", "0123456789");
  Put("LocalisationTextResources/en.json", "{}");
  Put("blob.bytes", std::string("\x01\x02", 2));
  Put("plain", "no extension");

  EXPECT_EQ(Resources::LoadText("BuildConfig"), R"({"Environment":"test"})");
  EXPECT_EQ(Resources::Find("BuildConfig"), (dir.Path() / "packaged/Resources/BuildConfig.json").string());
  EXPECT_EQ(Resources::LoadText("FullDB_md5"), "0123456789");
  EXPECT_TRUE(Resources::Exists("LocalisationTextResources/en"));
  EXPECT_EQ(Resources::LoadBytes("blob"), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(Resources::LoadText("plain"), "no extension");
  EXPECT_EQ(Resources::LoadText("BuildConfig.txt"), "shadowed");  // an explicit extension reaches the file
  EXPECT_EQ(Resources::LoadText("missing"), std::nullopt);
  EXPECT_FALSE(Resources::Exists("LocalisationTextResources"));  // a folder is no resource
}

TEST_F(ResourcesTest, NamesNeverLeaveTheFolder) {
  // A malformed name throws instead of answering false, so a caller can tell it from a resource
  // that is merely absent.
  for (const char* bad : {"", "/etc/passwd", "../secret", "a/../b", "a//b", "./a", "a/", "a\\b"}) {
    EXPECT_THROW(Resources::Exists(bad), std::invalid_argument) << bad;
  }
}

TEST_F(ResourcesTest, ThePlatformVariantComesFirst) {
  Put("share_android.json", "android");
  Put("share.json", "plain");
  // Has no _android sibling, so resolving falls back to the plain name; with neither file the
  // result is empty.
  Put("only_plain.json", "plain");
  EXPECT_EQ(Resources::PlatformVariantName("share"), "share_android");
  EXPECT_EQ(Resources::ResolvePlatformVariant("share"), "share_android");
  EXPECT_EQ(Resources::ResolvePlatformVariant("only_plain"), "only_plain");
  EXPECT_EQ(Resources::ResolvePlatformVariant("none"), std::nullopt);
}

}  // namespace
