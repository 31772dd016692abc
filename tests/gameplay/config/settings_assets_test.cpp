/*
 * Checks the settings types at three stages: built in code, read from JSON text, and loaded as
 * packaged singletons. Reading starts from the in-code defaults and overwrites only the keys
 * present, so a partial asset is valid, while an unknown key or a bad value throws an AssetError
 * naming the asset and the key. The singleton tests need the engine fixture; the others run
 * without it.
 */
#include <gtest/gtest.h>

#include "engine/io/editor_asset.h"
#include "gameplay/config/settings_assets.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;

TEST(SettingsAssets, NewAssetsHoldTheDefaults) {
  const BoardConfig board;
  EXPECT_EQ(board.defaultTouchRadius, 15);
  EXPECT_EQ(board.gemFocusEase, Engine::Ease::OutSine);
  const PaintEngineConfig paint;
  EXPECT_EQ(paint.gemToShopEase, Engine::Ease::InExpo);
  EXPECT_EQ(paint.autoFillEase, Engine::Ease::InQuart);
  EXPECT_FLOAT_EQ(paint.gemToShopDuration, 0.2f);
  const ShopConfig shop;
  EXPECT_EQ(shop.height, 90);
  EXPECT_FLOAT_EQ(shop.itemAddFocusInterval, 0.125f);
  const SparvoGameplayConfig gameplay;
  EXPECT_EQ(gameplay.templates.boardSlotSelectionOverlay, "boardSlotSelectionOverlay");
  EXPECT_EQ(gameplay.viewport.decelerationEase, Engine::Ease::OutQuad);
  EXPECT_EQ(gameplay.sortingLayers.vfx, "Sparvo VFX");
}

TEST(SettingsAssets, ReadersKeepDefaultsAndRejectAuthoringErrors) {
  // Only two keys are given, so height must still be 90 afterwards, the value a new ShopConfig
  // has.
  auto shop = Engine::EditorAssets::FromText<ShopConfig>("ShopConfig", R"({"itemSize": 64, "itemFocusEase": "InOutQuad"})");
  EXPECT_EQ(shop->itemSize, 64);
  EXPECT_EQ(shop->itemFocusEase, Engine::Ease::InOutQuad);
  EXPECT_EQ(shop->height, 90);

  // Defaults also survive inside a nested group: setting minScale leaves interactionMaxScale in
  // the same viewport group at 1.3.
  auto gameplay = Engine::EditorAssets::FromText<SparvoGameplayConfig>(
      "SparvoGameplayConfig", R"({"viewport": {"minScale": 0.5}, "audioEvents": {"nextStep": "Bell"}})");
  EXPECT_FLOAT_EQ(gameplay->viewport.minScale, 0.5f);
  EXPECT_FLOAT_EQ(gameplay->viewport.interactionMaxScale, 1.3f);
  EXPECT_EQ(gameplay->audioEvents.nextStep, "Bell");
  EXPECT_EQ(gameplay->audioEvents.itemClick, "ClickGem");

  struct Case {
    const char* text;
    const char* key;
  };
  // Three kinds of mistake: an ease name that doesn't exist, text where a number belongs, and a
  // misspelt key. The last must be reported under its misspelt name.
  for (const Case& c : {Case{R"({"gemFocusEase": "Wobbly"})", "gemFocusEase"},
                        Case{R"({"defaultTouchRadius": "wide"})", "defaultTouchRadius"},
                        Case{R"({"defaultTouchRadus": 3})", "defaultTouchRadus"}}) {
    try {
      Engine::EditorAssets::FromText<BoardConfig>("BoardConfig", c.text);
      // Reached only if the read did not throw, so an accepted mistake fails the test instead of
      // passing unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(e.Asset(), "BoardConfig");
      EXPECT_EQ(e.Key(), c.key);
    }
  }
  // Unknown keys are rejected inside nested groups as well, not just at the top level.
  EXPECT_THROW(Engine::EditorAssets::FromText<SparvoGameplayConfig>("SparvoGameplayConfig", R"({"viewport": {"minScal": 1}})"),
               Engine::AssetError);
}

class SingletonAssetTest : public Testing::EngineTest {};

TEST_F(SingletonAssetTest, PackagedAssetsLoadOnceByTypeName) {
  auto board = BoardConfig::Instance();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Name(), "BoardConfig");
  // Comparing the pointers shows that the second call returns the same object and not an equal
  // copy.
  EXPECT_EQ(BoardConfig::Instance(), board);
  ASSERT_NE(SparvoGameplayConfig::Instance(), nullptr);
  ASSERT_NE(PaintEngineConfig::Instance(), nullptr);
  ASSERT_NE(ShopConfig::Instance(), nullptr);
}

// A settings type without a packaged resource.
class MissingConfig : public SingletonAsset<MissingConfig> {
 public:
  void Read(const Engine::AssetReader&) override {}
};

// The second call checks that a failed lookup stays a null result when repeated, so callers must
// test for null each time.
TEST_F(SingletonAssetTest, AMissingResourceGivesNone) {
  EXPECT_EQ(MissingConfig::Instance(), nullptr);
  EXPECT_EQ(MissingConfig::Instance(), nullptr);
}

}  // namespace
