// Headless screenshots of a gem-tab card over a blurred screen on a phone: a locked gem (its
// emboss, the play button) and an unlocked one (the gem, the info button), once their
// buttons came in.
#include <gtest/gtest.h>

#include "gem_collection/popups/sparvo_gem_popup_controller.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "tests/browsing/content_screenshot_test.h"

namespace {

using Testing::Browsing::Language;
using Velmo::Sparvo::SparvoGemPopupController;

class GemCardScreenshotTest : public Testing::Browsing::ContentScreenshotTest {
 protected:
  void Shoot(Velmo::UI::UIViewController& root, const std::shared_ptr<SparvoGemPopupController>& card, const std::string& name) {
    SCOPED_TRACE(name);
    root.Present(card, true);
    Frames(150);  // the card's drop, then its buttons, 0.8 s apart
    EXPECT_TRUE(MatchesIn("gem_collection", name));
    card->Dismiss(false);
    Frames(2);
  }
  Testing::HookLog hooks;
};

TEST_P(GemCardScreenshotTest, LockedAndUnlockedGemsOnAPhone) {
  auto& bundles = *database->GetComponent<Velmo::AssetBundle::AssetBundleManager>();
  auto load = bundles.StartRoutine(Velmo::Gems::AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator());
  for (int i = 0; i < 20 && load.IsRunning(); ++i) Frame();
  DeviceScreen(360, 640);
  auto root = Testing::Browsing::TiledRoot(hooks);
  Frames(2);
  const auto gems = Velmo::Gems::GemDB::Instance().GemsInPack(Velmo::Gems::PACK::sparvo);
  ASSERT_GE(gems.size(), 10u);
  Shoot(*root, SparvoGemPopupController::GlyptarGemPopup(*gems[9], false, false), "gem_card_locked");
  Shoot(*root, SparvoGemPopupController::GlyptarGemPopup(*gems[0], true, false), "gem_card_unlocked");
}

INSTANTIATE_TEST_SUITE_P(Languages, GemCardScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
