// Sharing a saved picture, the sister applications' install checks and the store page, through
// the share class of the Android bridge stand-in.
#include "services/social/velmo_social.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/platform/android.h"
#include "engine/platform/device.h"
#include "engine/platform/share.h"
#include "engine/platform/url_opener.h"
#include "tests/services/services_test.h"

namespace {

using Velmo::Sparvo::VelmoSocial;

class VelmoSocialTest : public Testing::ServicesTest {};

TEST_F(VelmoSocialTest, ShareLocalSavedFileHandsThePathToTheShareClass) {
  const auto picture = dir.Path() / "Sparvo.jpg";
  // The file has to exist before the share, since sharing a missing path throws, as checked
  // further down.
  Engine::Files::WriteAllText(picture, "jpeg");
  VelmoSocial::ShareLocalSavedFile(picture.string());
  // Checked with ASSERT because the next lines read element 0.
  ASSERT_EQ(Engine::Share::Requests().size(), 1u);
  EXPECT_EQ(Engine::Share::Requests()[0].path, picture.string());
  // The request carries a copy next to the original path; reading the copy back shows that the
  // content was carried over.
  EXPECT_EQ(Engine::Files::ReadAllText(Engine::Share::Requests()[0].copy), "jpeg");
  EXPECT_TRUE(log.Contains("[ShareMedia]URL:" + picture.string() + " - shareMedia obj:com.velmo.social.Share"));

  // A file that is not there, or no activity: the Java side's error reaches the caller.
  EXPECT_THROW(VelmoSocial::ShareLocalSavedFile((dir.Path() / "none.jpg").string()), Engine::Android::JavaException);
  // Done last and with the existing picture, so that the missing activity is the only cause left
  // for the exception.
  Engine::Device::Current().SetHasActivity(false);
  EXPECT_THROW(VelmoSocial::ShareLocalSavedFile(picture.string()), Engine::Android::JavaException);
}

TEST_F(VelmoSocialTest, InstallChecksAskForTheSisterPackages) {
  Engine::Share::SetInstalledPackages({"com.velmo.skelvane", "com.velmo.tovaquin"});
  // The method's name and the package differ: this check asks for com.velmo.skelvane, which is in
  // the installed list.
  EXPECT_TRUE(VelmoSocial::IsBrindlInstalled());
  EXPECT_FALSE(VelmoSocial::IsOrvandelInstalled());
  EXPECT_TRUE(VelmoSocial::IsTovaquinInstalled());
  // The package alone decides. The scheme belongs to an application that is not in the list, yet
  // the answer is true because com.velmo.tovaquin is.
  EXPECT_TRUE(VelmoSocial::IsAppInstalled("orvandel://", "com.velmo.tovaquin"));
  // Checks are recorded in call order with repeats kept. The package asked for twice appears
  // twice, so an answer remembered from the first check would fail here.
  EXPECT_EQ(Engine::Share::InstallChecks(), (std::vector<std::string>{"com.velmo.skelvane", "com.velmo.orvandel",
                                                                        "com.velmo.tovaquin", "com.velmo.tovaquin"}));
}

TEST_F(VelmoSocialTest, OpenSkelvaneAppOpensTheStorePage) {
  VelmoSocial::OpenSkelvaneApp();
  EXPECT_EQ(Engine::UrlOpener::Opened(), (std::vector<std::string>{"https://appstore.example/details?id=com.velmo.skelvane"}));
}

}  // namespace
