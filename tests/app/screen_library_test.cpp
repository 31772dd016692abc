// The library's screens shown by `sparvo --screen` on a first launch's data folder, on
// 10 December 2026: the library scrolled with the tag row stuck under the header and after a tag
// swap, on a phone and on a tablet in landscape; the advent calendar's schedule (the pending
// artwork in focus, the later ones half transparent); a sister app's grid ending in its
// coming-soon line, then its popup from a locked level; both tabs of the collections.
#include "tests/app/screen_runs.h"

namespace {

using Testing::Screens::kPhone;
using Testing::Screens::kTabletLandscape;
using Testing::Screens::ScreenDevice;
using Testing::Screens::SparvoRun;

class ScreenLibraryTest : public Testing::Screens::ScreenRunTest, public ::testing::WithParamInterface<const char*> {
 protected:
  SparvoRun Run(const std::string& screen, const ScreenDevice& device, const std::string& folder) {
    SparvoRun run;
    run.hook = {"--screen", screen};
    run.device = device;
    run.language = GetParam();
    run.clock = "2026-12-10T12:00:00Z";
    run.data = dir.Path() / folder;
    run.expectedOutput = "sparvo: showing " + screen;
    return run;
  }
  Testing::BuiltContentServer server{dir.Path() / "inbox.jsonl"};
};

// A drag up the grid sticks the tag row under the header; a tap on "Animals" swaps the tag.
TEST_P(ScreenLibraryTest, TheLibraryScrolledAndAfterATagSwap) {
  SparvoRun phone = Run("library", kPhone, "phone");
  phone.script = "2 drag 270 300 270 750 0.5\n"
                 "6 tap 178 1030\n";
  phone.shots = {{5, "library_scrolled"}, {11, "library_animals"}};
  phone.seconds = 12;
  SparvoRun tablet = Run("library", kTabletLandscape, "tablet");
  tablet.script = "2 drag 512 200 512 500 0.5\n"
                  "6 tap 186 662\n";
  tablet.shots = {{5, "library_scrolled"}, {11, "library_animals"}};
  tablet.seconds = 12;
  RunAll({phone, tablet});
}

// The advent calendar with nothing played: its first day pending, the others not yet.
// Brindlo's levels, locked but the first, above the coming-soon line; a locked one tapped.
// The collections, then the completed tab.
TEST_P(ScreenLibraryTest, ACategoryASisterAppAndTheCollections) {
  SparvoRun advent = Run("category:calendar.advent", kPhone, "advent");
  advent.shots = {{4, "category_schedule"}};
  advent.seconds = 5;
  SparvoRun sisterApp = Run("category:brindlo", kPhone, "brindlo");
  sisterApp.script = "4 tap 400 880\n";
  sisterApp.shots = {{3, "sister_app_grid"}, {7, "sister_app_popup"}};
  sisterApp.seconds = 8;
  SparvoRun collections = Run("collections", kPhone, "collections");
  collections.script = "4 tap 382 1000\n";
  collections.shots = {{3, "collections_mine"}, {7, "collections_completed"}};
  collections.seconds = 8;
  RunAll({advent, sisterApp, collections});
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLibraryTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "English" : "Chinese"; });

}  // namespace
