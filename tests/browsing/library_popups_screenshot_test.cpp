// Headless screenshots of the library's three cards over a blurred screen: the sister-app
// card, the new-collection card (its banner from the local content server) and the update
// card, on a phone and on a tablet.
#include <gtest/gtest.h>

#include "browsing/library/popups/duzorozu_popup_view_controller.h"
#include "browsing/library/popups/new_banner_popup_view_controller.h"
#include "browsing/library/popups/update_checker_popup_view_controller.h"
#include "data/library/library_data.h"
#include "tests/browsing/content_screenshot_test.h"

namespace {

using Testing::Browsing::Language;
using Velmo::Sparvo::DuzorozuPopupViewController;

// Presents the three cards one after another over a single tiled root and compares each with its
// reference picture. Pictures sets the screen size and builds the cards; Shoot presents one, waits
// for it to settle, takes the picture and removes it, so that the next card starts from the bare
// root.
class LibraryPopupsScreenshotTest : public Testing::Browsing::ContentScreenshotTest {
 protected:
  void Pictures(const std::string& device, int width, int height) {
    DeviceScreen(width, height);
    auto root = Testing::Browsing::TiledRoot(hooks);
    Frames(2);
    // Tells the controllers about the new screen size before a card is laid out on it.
    Velmo::UI::UIViewController::OrientationDidChange();
    Frames(2);

    auto sisterApp = std::make_shared<DuzorozuPopupViewController>(
        DuzorozuPopupViewController::PresentationData("#E80184", "#E80184", "#BD006B"));
    Shoot(*root, sisterApp, "sister_app_popup_" + device);

    Velmo::Sparvo::LibraryData library;
    library.LoadModels();
    // The card below takes the first collection, so an empty list has to stop here.
    ASSERT_FALSE(library.BannerCollectionsDatas().empty());
    auto newCollection = std::make_shared<Velmo::Sparvo::NewBannerPopupViewController>(library.BannerCollectionsDatas()[0], nullptr);
    // The banner arrives from the content server, so the picture waits until the view exists and
    // has no load pending.
    Shoot(*root, newCollection, "new_collection_popup_" + device, [&] {
      return newCollection->View() && newCollection->View()->PendingBannerLoad() == 0;
    });

    // The button is never pressed here, so the address isn't opened.
    Shoot(*root, std::make_shared<Velmo::Sparvo::UpdateCheckerPopupViewController>("https://store.example/sparvo"),
          "update_popup_" + device);
  }
  void Shoot(Velmo::UI::UIViewController& root, const std::shared_ptr<Velmo::UI::UIViewController>& popup,
             const std::string& name, const std::function<bool()>& ready = {}) {
    SCOPED_TRACE(name);
    root.Present(popup, true);
    if (ready) {
      EXPECT_TRUE(Testing::PumpUntil(app, ready));
    }
    // Sixty frames let the animated presentation end before the comparison.
    Frames(60);
    EXPECT_TRUE(MatchesBrowsing(name));
    popup->Dismiss(false);
    Frames(2);
  }
  Testing::HookLog hooks;
};

TEST_P(LibraryPopupsScreenshotTest, Phone) { Pictures("phone", 360, 640); }
TEST_P(LibraryPopupsScreenshotTest, Tablet) { Pictures("tablet", 1024, 768); }

// Test names can't contain a hyphen, so "zh-CN" is named "zh". Any language other than "en" gets
// that name too, and a third one would need its own.
INSTANTIATE_TEST_SUITE_P(Languages, LibraryPopupsScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
