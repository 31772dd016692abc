// No key of the build configuration reaches a log line, the crash record or a stored file, over
// a whole start-up with every SDK started and a failing step logged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/io/settings_store.h"
#include "foundation/config/build_config.h"
#include "foundation/prefs/player_props.h"
#include "tests/app/startup_test.h"

namespace Testing::Startup {
namespace {

namespace fs = std::filesystem;
using Velmo::Sparvo::BuildConfig;

TEST_F(StartupTest, NoKeyOfTheBuildConfigurationIsLoggedOrStored) {
  Velmo::Sparvo::PlayerProps::SetHasValidatedUserAgreements(true);
  Velmo::Sparvo::Main& main = MakeScene();
  // One failed run too, so the crash record holds a first error.
  screens->at = [this, failed = false](const std::string& call) mutable {
    if (call == "InitRootController" && !failed) {
      failed = true;
      throw std::runtime_error("the step broke");
    }
  };
  ASSERT_TRUE(RunUntil([&] { return !screens->message.empty(); }));
  screens->onMessageButton();
  ASSERT_TRUE(RunUntil([&] { return main.IsInitialized(); }));
  Frames(3);
  Engine::SettingsStore::Save();

  const std::vector<std::string> keys = {*BuildConfig::AdjustAPIKey(), *BuildConfig::AnalyticsGameKey(),
                                         *BuildConfig::AnalyticSecretKey(), BuildConfig::AWSApiKey()};
  for (const auto& key : keys) ASSERT_GE(key.size(), 8u);
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Data())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    for (const auto& key : keys) EXPECT_EQ(bytes.str().find(key), std::string::npos) << key << " in " << entry.path();
  }
  EXPECT_GT(files, 5u);
  EXPECT_TRUE(fs::exists(Data() / "sdk" / "attribution.jsonl"));
  for (const auto& entry : log.Entries())
    for (const auto& key : keys) EXPECT_EQ(entry.message.find(key), std::string::npos) << entry.message;
}

}  // namespace
}  // namespace Testing::Startup
