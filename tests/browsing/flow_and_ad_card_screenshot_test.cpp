// Headless pictures of the flow popup and the ad-supported card over the build's content: the
// artwork's blank picture comes from the content server through the image caches.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "browsing/ad_card/ad_sparvo_selection_view_controller.h"
#include "browsing/popups/flow_sparvo_selection_view_controller.h"
#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/game_object.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/images/image_provider.h"
#include "foundation/prefs/player_props.h"
#include "foundation/prefs/secured_prefs.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/browsing/browsing_screenshots.h"
#include "tools/content_server/content_server.h"

namespace {

// The code picks the language the base fixture draws in, and also the suffix of the test's name.
struct Language {
  const char* code;
};

// Starts a content server of its own and the components the popups read from, then keeps one
// level, that of fox_001, for both pictures.
class PopupLauncherScreenshotTest : public Testing::Browsing::BrowsingScreenshotTest,
                                    public ::testing::WithParamInterface<Language> {
 protected:
  PopupLauncherScreenshotTest() : BrowsingScreenshotTest(GetParam().code) {
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    Engine::Paths::SetPackaged(Testing::BuiltPackagedDir());
    Engine::Paths::SetPersistent(persistent.Path());
    Engine::SettingsStore::UseFile(persistent.Path() / "settings.json");
    Velmo::Sparvo::DataSources::Reset();
    // Port 0 lets the system choose a free port, so the asset address can only be set after Start
    // has returned the number.
    const int port = server.Start(0);
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset("http://127.0.0.1:" + std::to_string(port));
    auto& main = Engine::GameObject::Create("Main");
    main.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = main.AddComponent<Velmo::Sparvo::SparvoDB>();
    main.AddComponent<Velmo::Sparvo::ImageProvider>();
    auto setup = db.StartRoutine(db.Setup());
    // Setup is a routine that advances with the frames, at most 20 here. The level is looked up
    // after it because it comes from the database being set up.
    for (int i = 0; i < 20 && setup.IsRunning(); ++i) Frame();
    level = Velmo::Sparvo::Drawing::Get("fox_001")->GetFirstByNumbers();
  }
  // This body runs before the members are destroyed, so the settings store has left its file in
  // persistent while that directory object still exists.
  ~PopupLauncherScreenshotTest() override {
    server.Stop();
    Velmo::Sparvo::DataSources::Reset();
    Engine::SettingsStore::UseFile();
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  }
  // Frames until the picture came from the server, then until the popup has settled.
  void Settle(const Engine::UI::RawImage& picture) {
    // The picture comes over a real connection, so each round sleeps as well as drawing a frame. A
    // picture that never comes fails after 2000 rounds, at least four seconds.
    for (int i = 0; i < 2000 && !picture.GetTexture(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    EXPECT_NE(picture.GetTexture(), nullptr);
    Frames(40);
  }

  // Declared before the server, so it outlives it.
  Testing::TempDir persistent;
  ContentServer::Server server{Testing::BuiltPackagedDir() / "ContentServer"};
  std::shared_ptr<Velmo::Sparvo::ByNumbers> level;
};

TEST_P(PopupLauncherScreenshotTest, FlowPopup) {
  Screen(360, 640);
  auto root = Testing::Browsing::TiledRoot(hooks);
  Frame();
  auto popup = std::make_shared<Velmo::Sparvo::FlowSparvoSelectionViewController>(level, nullptr, nullptr);
  root->Present(popup, true);
  Settle(*popup->View()->image());
  EXPECT_TRUE(MatchesBrowsing("flow_popup"));
}

TEST_P(PopupLauncherScreenshotTest, AdSupportedCard) {
  // A level played before and rewarded videos: starting this one shows a video.
  Velmo::Sparvo::GameRemoteConfig::SetNumberColoringModeEnabled(false);
  // Another artwork than the one on the card, so the shown level itself stays unplayed.
  auto played = Velmo::Sparvo::Creation::Create(Velmo::Sparvo::Drawing::Get("dog_001")->GetFirstByNumbers());
  played->progress = "1";
  played->Save();
  Screen(360, 640);
  auto root = Testing::Browsing::TiledRoot(hooks);
  Frame();
  auto card = std::make_shared<Velmo::Sparvo::AdSparvoSelectionViewController>(level, std::nullopt);
  root->Present(card, true);
  Settle(*card->View()->preview);
  // Checked apart from the picture, so a missing icon is reported by name and not only as a
  // difference in the image.
  EXPECT_EQ(card->View()->topButton->GetIconOption(), Velmo::UI::VelmoButton::IconOption::Left);
  EXPECT_TRUE(MatchesBrowsing("ad_card"));
}

// Test names may hold only letters, digits and underscores, so zh-CN is named zh. The std::string
// makes the comparison one of text and not of pointers.
INSTANTIATE_TEST_SUITE_P(Languages, PopupLauncherScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
