// Headless screenshots of the gem description sheet (an amethyst, its introduction over) and
// of the birth-date picker on the game clock's 15 March, on a phone, in English and Chinese.
#include <gtest/gtest.h>

#include "engine/core/system_clock.h"
#include "foundation/config/layout_facade.h"
#include "gem_collection/birthdate/birthdate_selector_view_controller.h"
#include "gem_collection/description/gem_description_view_controller.h"
#include "gems/catalogue/gem_db.h"
#include "gems/catalogue/gem_assets.h"
#include "tests/support/language_and_gem_bundles.h"
#include "tests/ui_components/screenshot_test.h"

namespace {

using namespace Velmo::Glyptar;

// Runs each test once per language code. The code goes to the base constructor, so it is handed
// over before this class's body loads the fonts and gems.
class GemSheetsScreenshotTest : public Testing::Screenshots::ScreenshotTest,
                                public ::testing::WithParamInterface<const char*> {
 protected:
  // The language's own font bundle and the gem bundles, from the build's packaged folder.
  GemSheetsScreenshotTest() : ScreenshotTest(GetParam()) {
    // Must stay ahead of the two bundle loads, which take their files from the packaged folder.
    Engine::Paths::Reset();
    Testing::InstallLanguageFontBundle();
    Testing::LoadGemBundles(app);
    // With a zero offset, noon UTC is also noon local time, so the picker's day stays 15 March
    // whatever zone the machine is in.
    Engine::SystemClock::SetLocalOffset(Engine::TimeSpan());
    Engine::SystemClock::SetFixed(Engine::DateTime(2027, 3, 15, 12, 0, 0, Engine::DateTimeKind::Utc));
    Screen(360, 640);
    Engine::Device::Current().SetKind(Engine::DeviceKind::Phone);
    // Names the same device as the 360 by 640 screen and the phone kind above; the three have to
    // agree for the sheets to get a portrait phone's layout.
    Velmo::Sparvo::Facade::configIndex().Init(Velmo::Utility::DeviceUtility::Device::PHONE,
                                              Velmo::Utility::DeviceUtility::DeviceOrientation::PORTRAIT);
    root = Make("root");
    Velmo::UI::UIViewController::SetRootController(root);
    root->MainView().SetBackgroundColor(Testing::Screenshots::kPaper);
    Frame();
  }
  // The clock and the gem materials are shared by the whole process, so a fixed date left behind
  // would reach the tests that run next.
  ~GemSheetsScreenshotTest() override {
    Velmo::Gems::GemMaterial::ResetForTesting();
    Engine::SystemClock::UseRealClock();
    Engine::SystemClock::UseProcessZone();
  }
  std::shared_ptr<Testing::RecordingController> root;
};

TEST_P(GemSheetsScreenshotTest, TheDescriptionSheet) {
  std::string id;
  // The sheet takes a key, so the gem is found by name first. Without a match the id stays empty
  // and the assertion stops the test before a sheet is built.
  for (const auto* gem : Velmo::Gems::GemDB::Instance().GemsInPack(Velmo::Gems::PACK::sparvo))
    if (gem->name == "amethyst") {
      id = gem->key;
      break;
    }
  ASSERT_FALSE(id.empty());
  auto sheet = std::make_shared<GemDescriptionViewController>();
  sheet->SetData(std::make_shared<GemDescriptionData>(id, ClosingMode::Check, GemDescriptionTransitionType::None,
                                                      std::nullopt, GemDescriptionTransitionType::None, std::nullopt));
  root->Present(sheet, true);
  // Lets the introduction run out; a picture taken sooner would catch it halfway.
  Frames(330);
  EXPECT_TRUE(MatchesIn("gem_collection", "gem_description_sheet"));
}

TEST_P(GemSheetsScreenshotTest, TheBirthDatePicker) {
  BirthdateSelectorViewController::PresentOver(*root, nullptr);
  Frames(60);
  EXPECT_TRUE(MatchesIn("gem_collection", "birthdate_selector"));
}

// A test name may hold only letters, digits and underscores, so zh-CN becomes zh. The comparison
// goes through std::string because comparing two char pointers would compare addresses.
INSTANTIATE_TEST_SUITE_P(Languages, GemSheetsScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param == std::string("en") ? "en" : "zh"); });

}  // namespace
