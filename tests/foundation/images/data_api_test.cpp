/*
 * Checks the addresses that DataAPI builds for banners, previews and models on top of the base URL
 * that PlayerProps stores. The fixture points the persistent path and the settings file at a
 * temporary folder and stores a base URL, so each test starts from the same address and may
 * overwrite it. Expected values are whole literal strings, so a changed folder name or extension
 * shows up here.
 */
#include "foundation/images/data_api.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "foundation/config/layout_facade.h"
#include "foundation/prefs/player_props.h"
#include "foundation/prefs/secured_prefs.h"
#include "tests/support/engine_test.h"

namespace {

using Velmo::Sparvo::DataAPI;
using Velmo::Sparvo::PlayerProps;

class DataAPITest : public Testing::EngineTest {
 protected:
  // The redirects come first, so the base URL is set only once the settings file in the temporary
  // folder is in use.
  DataAPITest() {
    Engine::Paths::SetPersistent(data.Path());
    Engine::SettingsStore::UseFile(data.Path() / "settings.json");
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    PlayerProps::SetBaseURLForAsset("https://content.example/sparvo/app");
  }
  ~DataAPITest() override {
    // The destructor body runs before `data` is destroyed, so the store and the paths have left
    // the folder by then.
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    Engine::SettingsStore::UseFile();
    Engine::Paths::Reset();
  }
  Testing::TempDir data;
};

TEST_F(DataAPITest, AddressesStartWithTheStoredBaseUrl) {
  EXPECT_EQ(DataAPI::URL(), "https://content.example/sparvo/app");
  EXPECT_EQ(DataAPI::GetUnifiedBannerBackgroundAPIURL("b12"), "https://content.example/sparvo/app/banners/b12/unified_layout.png");
  EXPECT_EQ(DataAPI::GetEmptyPreviewUrl("d42").AbsoluteUri(), "https://content.example/sparvo/app/previews/d42.jpg");
  EXPECT_EQ(DataAPI::GetCompletedPreviewUrl("d42", "l3"), "https://content.example/sparvo/app/byNumbers/d42/l3.jpg");
  EXPECT_EQ(DataAPI::GetModelURL("m7"), "https://content.example/sparvo/app/modelsV2/m7.json");
  // The base is used as stored: a trailing slash stays.
  PlayerProps::SetBaseURLForAsset("http://127.0.0.1:9000/");
  EXPECT_EQ(DataAPI::GetModelURL("m7"), "http://127.0.0.1:9000//modelsV2/m7.json");
}

TEST_F(DataAPITest, MysteriousArtworksShareThePreviewOfThePrefix) {
  const std::string prefix = Velmo::Sparvo::Facade::mainConfig().MysteriousPrefixID;
  ASSERT_EQ(prefix, "mysterious_");
  EXPECT_EQ(DataAPI::GetEmptyPreviewUrl("mysterious_17").AbsoluteUri(),
            "https://content.example/sparvo/app/previews/mysterious_.jpg");
  EXPECT_EQ(DataAPI::GetEmptyPreviewUrl("mysterious_").AbsoluteUri(),
            "https://content.example/sparvo/app/previews/mysterious_.jpg");
  // The prefix counts only at the start of the id; further in, the id keeps its own preview.
  EXPECT_EQ(DataAPI::GetEmptyPreviewUrl("not_mysterious_17").AbsoluteUri(),
            "https://content.example/sparvo/app/previews/not_mysterious_17.jpg");

  Velmo::Sparvo::Facade::mainConfig().MysteriousPrefixID = "";
  EXPECT_EQ(DataAPI::GetEmptyPreviewUrl("d1").AbsoluteUri(), "https://content.example/sparvo/app/previews/d1.jpg");
  // mainConfig() hands out shared state, so the prefix is put back for the tests that follow.
  Velmo::Sparvo::Facade::mainConfig().MysteriousPrefixID = prefix;
}

TEST_F(DataAPITest, APreviewWithoutAStoredBaseUrlIsNoUri) {
  PlayerProps::SetBaseURLForAsset("");
  EXPECT_THROW(DataAPI::GetEmptyPreviewUrl("d42"), std::invalid_argument);
}

}  // namespace
