// Roads through the library on real components: a played artwork coming back into its cell,
// counter and gauges, and a second run without the content server.
#include <gtest/gtest.h>

#include <string>

#include "browsing/library/library_sparvo_counter_view.h"
#include "browsing/popups/result_message_popup_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/messages.h"
#include "foundation/images/disk_cache.h"
#include "foundation/images/image_memory_cache.h"
#include "foundation/images/image_provider.h"
#include "game_screen/controller/game_view_controller.h"
#include "tests/browsing/library_screen_test_support.h"
#include "ui/messaging/message_bus.h"
#include "ui/tabbar/tab_bar_view_controller.h"
#include "ui/typed_views/param_controller_bank.h"

namespace {

using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::GameViewController;
using Velmo::Sparvo::NewLibraryViewController;

class LibraryRoadsTest : public Testing::Library::LibraryScreenTest {
 protected:

  // The search is linear over the analytics ids and gives -1 when no tag matches. The caller's
  // check for an index above 0 therefore rejects both a missing tag and the first one, which is
  // selected at the start.
  int TagIndex(const std::string& id) {
    const auto& tags = library->TagContentDatas();
    for (size_t i = 0; i < tags.size(); ++i)
      if (tags[i].IdForAnalytics == id) return static_cast<int>(i);
    return -1;
  }
  // Only cells on screen are asked: an index without a visible artwork cell casts to null and is
  // skipped. False therefore says nothing about cells further down, which have to be scrolled into
  // view first.
  bool PicturesPending(NewLibraryViewController& screen) {
    auto* grid = screen.LibraryCollectionView();
    for (int i = 0; i < static_cast<int>(grid->CellsData().size()); ++i)
      if (auto* cell = dynamic_cast<Velmo::Sparvo::SparvoViewCell*>(grid->VisibleCellAt({0, i})))
        if (Velmo::Sparvo::ImageProvider::IsLoadPending(cell->PreviewLoadingId())) return true;
    return false;
  }
  static bool HasPicture(Velmo::Sparvo::SparvoViewCell* cell) { return cell && cell->Image() && cell->Image()->GetTexture(); }
};

TEST_F(LibraryRoadsTest, AnArtworkPlayedToItsEndComesBackInItsCellCounterAndGauges) {
  ShowLibrary();
  const int animals = TagIndex("animals");
  ASSERT_GT(animals, 0);
  auto& chips = library->TagSelector()->cellsData;
  auto* animalsChip = dynamic_cast<Velmo::Sparvo::HorizontalTagProgressionSelectorCellData*>(chips[static_cast<size_t>(animals)].get());
  ASSERT_NE(animalsChip, nullptr);
  EXPECT_FLOAT_EQ(animalsChip->GaugeProgress(), 0);
  // Read before the tap, so that the check at the end compares against the state with nothing
  // completed by this test.
  const float counterBefore = library->CounterView()->GaugeProgression();

  auto* fox = CellOf("fox_001");
  ASSERT_NE(fox, nullptr);
  TapOn(fox->RectFrame());
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  // The game screen's last save: the finished level, its message, then leaving.
  auto creation = games[0]->creation;
  creation->type = CreationStatus::COMPLETED;
  // The finished level is stored before the message goes out, so a listener that reads the
  // database on hearing it finds the completed status.
  Velmo::Sparvo::SparvoDB::SaveCreationProgress(*creation);
  Velmo::Sparvo::CreationDidChangeMessage changed({creation});
  Velmo::UI::MessageBus::Send(changed);
  Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();
  GameViewController screen(GameViewController::kParamsName, creation, games[0]->mode, {});
  games[0]->quit(screen, creation);
  Seconds(1);

  EXPECT_GT(library->CounterView()->GaugeProgression(), counterBefore);
  EXPECT_NE(library->CounterView()->text->Text().find("1"), std::string::npos);
  EXPECT_GT(animalsChip->GaugeProgress(), 0) << "the artwork's own category, not the selected tag, counts it too";
  // The cell is looked up again because the grid may have rebuilt or recycled its cells meanwhile;
  // CellOf also scrolls it back to the centre.
  fox = CellOf("fox_001");
  ASSERT_NE(fox, nullptr);
  // The local fox is the cell and hides the fixture's member of the same name, hence this->fox for
  // the artwork. One finished level out of N reads "1 / N".
  EXPECT_EQ(fox->horizontalTextRight->Text(), "1 / " + std::to_string(this->fox->ByNumbers().size()));
}

TEST_F(LibraryRoadsTest, WithoutTheContentServerASecondRunShowsWhatTheDiskKeptAndOffersARetry) {
  ShowLibrary();
  ASSERT_TRUE(Until([&] { return !PicturesPending(*library); }));
  ASSERT_TRUE(HasPicture(CellOf("fox_001"))) << "served, so fetched and kept on disk";
  // Disk writes may still be running when the picture is already shown. Without this wait the
  // second run could look for a file that is not there yet.
  Velmo::Sparvo::DiskCache::Instance()->WaitForWrites();

  // The second run: no server, an empty memory cache, a new library.
  StopServer();
  // With the old memory cache replaced and the server stopped, a picture that still appears for
  // fox_001 can only have come from disk.
  Velmo::Sparvo::ImageProvider::Instance()->SetMemoryCache(
      std::make_unique<Velmo::Sparvo::ImageMemoryCache>(Velmo::Sparvo::ImageProvider::MemoryCacheFraction));
  auto secondTabs = std::make_shared<Velmo::UI::TabBarViewController>();
  Velmo::UI::UIViewController::SetRootController(secondTabs);
  library = std::make_shared<NewLibraryViewController>();
  secondTabs->AddController(library);
  secondTabs->SetSelectedIndex(0);
  Frames(3);
  ASSERT_TRUE(Until([&] { return !PicturesPending(*library); }));
  EXPECT_TRUE(HasPicture(CellOf("fox_001"))) << "from the disk cache";
  auto* egg = CellOf("egg_001");
  ASSERT_NE(egg, nullptr);
  // CellOf has just scrolled to egg_001, which can start loads for newly visible cells. Waiting
  // again makes an empty picture mean a load that ended without one, not a load still running.
  Until([&] { return !PicturesPending(*library); });
  EXPECT_FALSE(HasPicture(egg)) << "never cached: it stays empty";

  // An artwork whose models were never fetched: the retry popup, and the library stays usable.
  TapOn(egg->RectFrame());
  ASSERT_TRUE(Until([&] {
    return std::dynamic_pointer_cast<Velmo::Sparvo::ResultMessagePopupViewController>(library->presentedViewController()) != nullptr;
  }));
  Seconds(1);  // risen
  TapErrorBackdrop();
  EXPECT_EQ(library->presentedViewController(), nullptr);
  ScrollGrid(300);
  // The grid is scrolled by 300 first because the library leaves the key alone at the top. A
  // handled key thus shows both that it is scrolled and that no popup takes the key before it.
  EXPECT_TRUE(BackHandled()) << "the library answers again";
  TapTag(1);
  EXPECT_EQ(library->SelectedTagIndex(), 1);
  library.reset();
  secondTabs.reset();
}

}  // namespace
