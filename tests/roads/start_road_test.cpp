// The shortest road: a fresh install reaches the library with every local server up, and a
// script that waits for it goes on from there.
#include "tests/roads/road.h"

namespace Testing::Roads {
namespace {

TEST_F(RoadTest, AFreshInstallReachesTheLibrary) {
  const std::string output = Play({.step = "start to the library",
                                   .script = "0 wait 60 sparvo: showing library\n"
                                             "1 screenshot " + File("library.png").string() + "\n"
                                             "1.5 quit\n",
                                   .args = {"--screen", "library"}});
  EXPECT_NE(output.find("sparvo: showing library"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(File("library.png")));
  EXPECT_TRUE(fs::exists(Data() / "settings.json"));
}

}  // namespace
}  // namespace Testing::Roads
