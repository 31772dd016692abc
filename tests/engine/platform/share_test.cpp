// The share class of the Android bridge stand-in: shared files copied and recorded, install
// checks answered from the settable list, Java-side failures as exceptions.
#include "engine/platform/share.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/platform/android.h"
#include "engine/platform/device.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Engine::Android;
using Engine::Share;

// Each test gets its own temporary folder with the persistent folder inside it, so copies made by
// one test stay out of the next.
class ShareTest : public Testing::EngineTest {
 protected:
  // Members are built before this body runs, so the folder already has its path here.
  ShareTest() { Engine::Paths::SetPersistent(dir.Path() / "persistent"); }
  // This body runs before the members are destroyed, so the path setting is dropped while its
  // folder still exists.
  ~ShareTest() override { Engine::Paths::Reset(); }

  JavaRef share = NewObject(Share::BridgeClassName());
  Testing::TempDir dir;
};

TEST_F(ShareTest, SharedFilesAreCopiedOncePerRequest) {
  // The space and the hash have to be escaped in a file URL, so the second call below finds this
  // file only if %20 and %23 are decoded.
  const auto picture = dir.Path() / "a b#1.jpg";
  Engine::Files::WriteAllText(picture, "first");
  share->Call("shareLocalSavedFile", CurrentActivity(), picture.string());
  // Rewriting the source between the calls shows that the content is copied at the time of the
  // call: the first copy must still read "first".
  Engine::Files::WriteAllText(picture, "second");
  share->Call("shareLocalSavedFile", CurrentActivity(), "file://" + (dir.Path() / "a%20b%231.jpg").string());

  ASSERT_EQ(Share::Requests().size(), 2u);
  // The request number in front keeps two copies of the same file name apart.
  EXPECT_EQ(Share::Requests()[0].copy, Share::SharedFolder() / "1-a b#1.jpg");
  EXPECT_EQ(Share::Requests()[1].copy, Share::SharedFolder() / "2-a b#1.jpg");
  EXPECT_EQ(Engine::Files::ReadAllText(Share::Requests()[0].copy), "first");
  EXPECT_EQ(Engine::Files::ReadAllText(Share::Requests()[1].copy), "second");
  EXPECT_TRUE(log.Contains("share sheet for"));
}

TEST_F(ShareTest, InstallChecksAnswerFromTheInstalledList) {
  EXPECT_FALSE(share->Call<bool>("checkIfAppInstalled", CurrentActivity(), "com.velmo.orvandel"));
  Share::SetInstalledPackages({"com.velmo.orvandel"});
  EXPECT_TRUE(share->Call<bool>("checkIfAppInstalled", CurrentActivity(), "com.velmo.orvandel"));
  // The installed name is a prefix of this one, so the match has to be on the whole name.
  EXPECT_FALSE(share->Call<bool>("checkIfAppInstalled", CurrentActivity(), "com.velmo.orvandel.x"));
  // Checks are recorded in call order, with repeats and with those answered false.
  EXPECT_EQ(Share::InstallChecks(),
            (std::vector<std::string>{"com.velmo.orvandel", "com.velmo.orvandel", "com.velmo.orvandel.x"}));
}

TEST_F(ShareTest, JavaSideFailuresAreExceptions) {
  const auto picture = dir.Path() / "p.jpg";
  Engine::Files::WriteAllText(picture, "x");
  EXPECT_THROW(share->Call("shareLocalSavedFile", CurrentActivity(), (dir.Path() / "missing.jpg").string()),
               JavaException);
  // The picture does exist, so the throws that follow come from the absent activity and not from
  // the file.
  Engine::Device::Current().SetHasActivity(false);
  EXPECT_THROW(share->Call("shareLocalSavedFile", CurrentActivity(), picture.string()), JavaException);
  EXPECT_THROW(share->Call<bool>("checkIfAppInstalled", CurrentActivity(), "com.velmo.orvandel"), JavaException);
  // A call that throws must leave no request behind.
  EXPECT_TRUE(Share::Requests().empty());
}

}  // namespace
