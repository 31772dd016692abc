// Headless pictures of an artwork's level cards, a free creation's card and the gallery over the
// build's content: pictures come from the content server through the image caches, and the
// creations' previews from disk.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "browsing/creation_card/single_sparvo_selection_view_controller.h"
#include "browsing/gallery/my_gallery_cell.h"
#include "browsing/gallery/my_gallery_view_controller.h"
#include "browsing/levels/multiple_sparvo_selection_view_controller.h"
#include "browsing/previews/preview_utils.h"
#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/config/layout_facade.h"
#include "foundation/images/image_provider.h"
#include "foundation/prefs/player_props.h"
#include "foundation/prefs/secured_prefs.h"
#include "tests/browsing/browsing_screenshots.h"
#include "tools/content_server/content_server.h"

namespace {

using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::Drawing;

// The code chooses the language of the run, and the test name is derived from it.
struct Language {
  const char* code;
};

// Builds its own small world instead of a launcher: a temporary save folder, the content server,
// and the database and image components. Each picture test then saves creations, presents a screen
// over a tiled root, waits for its pictures in Settle and compares the result.
class LevelsAndGalleryScreenshotTest : public Testing::Browsing::BrowsingScreenshotTest,
                                       public ::testing::WithParamInterface<Language> {
 protected:
  LevelsAndGalleryScreenshotTest() : BrowsingScreenshotTest(GetParam().code) {
    // This and the data sources are shared by the whole process, so they are cleared here and
    // again in the destructor to keep tests apart.
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    Engine::Paths::SetPackaged(Testing::BuiltPackagedDir());
    // Saves and settings go to a temporary folder. The paths must be set before the database
    // component is created and set up, or it would work on another folder.
    Engine::Paths::SetPersistent(persistent.Path());
    Engine::SettingsStore::UseFile(persistent.Path() / "settings.json");
    Velmo::Sparvo::DataSources::Reset();
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The base URL
    // can be set only once the port is known.
    const int port = server.Start(0);
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset("http://127.0.0.1:" + std::to_string(port));
    auto& main = Engine::GameObject::Create("Main");
    main.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = main.AddComponent<Velmo::Sparvo::SparvoDB>();
    main.AddComponent<Velmo::Sparvo::ImageProvider>();
    // Setup is a routine that advances with the frames, so frames are run until it ends, 20 at
    // most.
    auto setup = db.StartRoutine(db.Setup());
    for (int i = 0; i < 20 && setup.IsRunning(); ++i) Frame();
    Velmo::Sparvo::PreviewUtils::SetupPreviewDirectory();
  }
  // The settings go back to their default file in the body, before the members are destroyed and
  // the temporary folder with them.
  ~LevelsAndGalleryScreenshotTest() override {
    server.Stop();
    Velmo::Sparvo::DataSources::Reset();
    Engine::SettingsStore::UseFile();
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  }
  // A creation played on the given day of January 2025, its preview the artwork's own picture.
  std::shared_ptr<Creation> Played(const std::shared_ptr<Creation>& creation, CreationStatus type, int day, bool preview) {
    // The type is set before Save, so the stored row already has the state that the screens look
    // for.
    creation->type = type;
    creation->progress = "1";
    creation->progress_date = Creation::GetFormattedTimeForProgressDate(Engine::DateTime(2025, 1, day, 12, 0, 0));
    creation->Save();
    if (preview) {
      // The string serves as a plain byte buffer for the JPEG; the span below points into it, so
      // it must outlive the SavePreview call. The picture is found by the artwork's id, so the
      // artwork needs a file of that name in the previews folder.
      const std::string jpeg = Engine::Files::ReadAllText(
          (Testing::BuiltPackagedDir() / "ContentServer" / "previews" / (creation->sparvo + ".jpg")).string());
      Velmo::Sparvo::PreviewUtils::SavePreview(*creation, std::span(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()));
    }
    return creation;
  }
  // An artwork's level cards, the second level in progress.
  void ShowLevelCards(bool tablet) {
    if (tablet)
      TabletScreen();
    else
      Screen(360, 640);
    // The screen size and device are settled above, and the creation is saved before the view
    // controller is made, so the cards are built from the final state.
    auto unicorn = Drawing::Get("unicorn_001");
    Played(Creation::Create(unicorn->ByNumbers()[1]), CreationStatus::PROGRESS, 2, true);
    auto root = Testing::Browsing::TiledRoot(hooks);
    Frame();
    auto screen = std::make_shared<Velmo::Sparvo::MultipleSparvoSelectionViewController>(unicorn, std::nullopt, nullptr);
    root->Present(screen, true);
    Settle([&] {
      for (int i = 0; i < 3; ++i) {
        auto* card = dynamic_cast<Velmo::Sparvo::MultipleSparvoSelectionCollectionViewCell*>(
            screen->Carousel()->VisibleCellAt(Velmo::UI::IndexPath(0, i)));
        // A card outside the visible part has no cell and is not waited for; on a narrow screen,
        // demanding all three could wait in vain.
        if (card && !card->_image->GetTexture()) return false;
      }
      return true;
    });
    EXPECT_TRUE(MatchesBrowsing(tablet ? "level_cards_tablet" : "level_cards"));
  }
  // Levels in progress: with their preview, and one whose preview is to be retrieved; on a
  // tablet a third, so that its row of three is full.
  void ShowGalleryInProgress(bool tablet) {
    if (tablet)
      TabletScreen();
    else
      Screen(360, 640);
    // The cat is saved without a preview, so its cell has to obtain a picture another way, while
    // the fox's is read from disk. Both paths end up in one screenshot.
    Played(Creation::Create(Drawing::Get("cat_001")->GetFirstByNumbers()), CreationStatus::PROGRESS, 1, false);
    Played(Creation::Create(Drawing::Get("fox_001")->GetFirstByNumbers()), CreationStatus::PROGRESS, 2, true);
    if (tablet) Played(Creation::Create(Drawing::Get("unicorn_001")->GetFirstByNumbers()), CreationStatus::PROGRESS, 3, true);
    const int shown = tablet ? 3 : 2;
    auto root = Testing::Browsing::TiledRoot(hooks);
    Frame();
    auto gallery = std::make_shared<Velmo::Sparvo::MyGalleryViewController>();
    root->Present(gallery, false);
    Frames(5);
    // The gallery gets a few frames after being presented, then is switched to the levels in
    // progress, where the creations above belong.
    gallery->SectionView()->SetSection(static_cast<int>(Velmo::Sparvo::GallerySection::NotCompleteByNumbers));
    Settle([&] {
      for (int i = 0; i < shown; ++i) {
        auto* cell = dynamic_cast<Velmo::Sparvo::MyGalleryCollectionViewCell*>(gallery->Grid()->VisibleCellAt(Velmo::UI::IndexPath(0, i)));
        // Unlike the level cards, a missing cell counts as not loaded: the number of cells is
        // known, and the picture must not be taken before the grid is filled.
        if (!cell || !cell->Image()->GetTexture()) return false;
      }
      return true;
    });
    EXPECT_TRUE(MatchesBrowsing(tablet ? "gallery_in_progress_tablet" : "gallery_in_progress"));
  }
  // A tablet held upright, 768 x 1024 units at scale 2, with the tablet's layout values (before
  // anything reads the device class, which is read once a run).
  void TabletScreen() {
    Engine::Device::Current().SetKind(Engine::DeviceKind::Tablet);
    Velmo::Sparvo::Facade::configIndex().Init(Velmo::Sparvo::Device::PAD, Velmo::Sparvo::DeviceOrientation::PORTRAIT);
    Screen(768, 1024);
  }
  // Each round sleeps 2 ms of real time, because the server and the loading work outside the frame
  // clock. A timeout after 2000 rounds fails the check but still lets the comparison run. The last
  // 40 frames let animations come to rest.
  void Settle(const std::function<bool()>& loaded) {
    for (int i = 0; i < 2000 && !loaded(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    EXPECT_TRUE(loaded());
    Frames(40);
  }

  Testing::TempDir persistent;
  // Serves the built folder itself, not a copy, so tests must not change files in it.
  ContentServer::Server server{Testing::BuiltPackagedDir() / "ContentServer"};
};

TEST_P(LevelsAndGalleryScreenshotTest, LevelCards) { ShowLevelCards(false); }
TEST_P(LevelsAndGalleryScreenshotTest, LevelCardsTablet) { ShowLevelCards(true); }

TEST_P(LevelsAndGalleryScreenshotTest, FreeCreationCard) {
  auto fox = Drawing::Get("fox_001");
  // No level is given, only the drawing: that makes it a free creation, and STATIC is the type
  // that goes with it.
  auto creation = Played(Creation::Create(std::nullopt, fox), CreationStatus::STATIC, 1, true);
  Screen(360, 640);
  auto root = Testing::Browsing::TiledRoot(hooks);
  Frame();
  auto card = std::make_shared<Velmo::Sparvo::SingleSparvoSelectionViewController>(
      creation, Velmo::Sparvo::CellTransitionData({0, 0, 10, 10}, nullptr, fox, false));
  root->Present(card, true);
  // The card shows one picture, so one texture is all there is to wait for.
  Settle([&] { return card->View()->_image->GetTexture() != nullptr; });
  EXPECT_TRUE(MatchesBrowsing("creation_card"));
}

TEST_P(LevelsAndGalleryScreenshotTest, GalleryInProgress) { ShowGalleryInProgress(false); }
TEST_P(LevelsAndGalleryScreenshotTest, GalleryInProgressTablet) { ShowGalleryInProgress(true); }

// gtest allows letters, digits and underscores in these names, so "zh-CN" becomes "zh". A third
// language needs its own branch, or it would also be named "zh" and clash.
INSTANTIATE_TEST_SUITE_P(Languages, LevelsAndGalleryScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
