#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::Gems;

// The gem bundles and catalogue of the content build.
class GemAssetsTest : public Testing::EngineTest {
 protected:
  GemAssetsTest()
      : db(GemDBData::FromJson(*Engine::Resources::LoadText("gems_database")),
           GemDBCommonProperties::FromJson(*Engine::Resources::LoadText("common_properties"))) {
    GemMaterial::ResetForTesting();
  }
  ~GemAssetsTest() override { GemMaterial::ResetForTesting(); }

  void LoadBundles() {
    auto load = manager.StartRoutine(AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator());
    for (int i = 0; i < 10 && load.IsRunning(); ++i) Frame();
    ASSERT_FALSE(load.IsRunning());
    ASSERT_TRUE(manager.bundles.contains("gems"));
    ASSERT_TRUE(manager.bundles.contains("embosses"));
  }

  // Two gems of one cut.
  std::pair<std::string, std::string> TwoOfCut(ShapeType cut) {
    std::vector<std::string> ids;
    for (const std::string& id : db.data().order)
      if (db.Infos(id).shape == cut) ids.push_back(id);
    return {ids.at(0), ids.at(1)};
  }

  Velmo::AssetBundle::AssetBundleManager& manager =
      Engine::GameObject::Create("AssetBundleManager").AddComponent<Velmo::AssetBundle::AssetBundleManager>();
  GemDB db;
};

TEST_F(GemAssetsTest, SpritesComeOnceTheBundlesAreLoaded) {
  EXPECT_EQ(db.ShadowSprite("brillant-028"), nullptr);  // not loaded yet: not remembered either
  LoadBundles();
  auto shadow = db.ShadowSprite("brillant-028");
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->Name(), "brillant-028_shadow");
  EXPECT_EQ(shadow->GetTexture()->Width(), 74);
  EXPECT_EQ(db.ShadowSprite("brillant-028"), shadow);
  EXPECT_EQ(db.ShadowSprite("brillant-999"), nullptr);
  EXPECT_NE(db.SparkleSprite(), nullptr);
}

TEST_F(GemAssetsTest, CutEmbossesAreSharedPerCutAndVariant) {
  LoadBundles();
  const auto [first, second] = TwoOfCut(ShapeType::coeur);
  auto plain = db.GemEmbossSprite(first, "");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Name(), "3_0");
  EXPECT_EQ(db.GemEmbossSprite(second, ""), plain);
  auto variant = db.GemEmbossSprite(second, "1");
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant->Name(), "3_0_1");
  EXPECT_NE(variant, plain);
  EXPECT_EQ(db.GemEmbossSprite(first, "1"), variant);
  EXPECT_EQ(db.GemEmbossSprite(first, "7"), nullptr);

  // The board's rotation steps: four sprites for the symmetric cuts, seven for the others,
  // one for brillant.
  EXPECT_NE(db.EmbossSprite("8_11"), nullptr);
  EXPECT_EQ(db.EmbossSprite("8_9"), nullptr);
  EXPECT_NE(db.EmbossSprite("9_9"), nullptr);
  EXPECT_NE(db.EmbossSprite("1_0"), nullptr);
  EXPECT_EQ(db.EmbossSprite("1_1"), nullptr);
}

TEST_F(GemAssetsTest, GemPicturesAreSharedByReferenceCount) {
  LoadBundles();
  auto texture = GemDB::GetGemTexture2DArray("carre-003");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(GemDB::GetGemTexture2DArray("carre-003"), texture);
  EXPECT_EQ(GemMaterial::RefCount("carre-003"), 2);
  GemDB::ReleaseGemTexture2DArray("carre-003");
  EXPECT_EQ(GemMaterial::RefCount("carre-003"), 1);
  GemDB::ReleaseGemTexture2DArray("carre-003");
  EXPECT_EQ(GemMaterial::RefCount("carre-003"), 0);
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
  GemDB::ReleaseGemTexture2DArray("carre-003");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Programming error: GemMaterial.ReleaseTexture gemID not found:carre-003"));
  // A picture that is not there is not counted.
  EXPECT_EQ(GemDB::GetGemTexture2DArray("carre-999"), nullptr);
  EXPECT_EQ(GemMaterial::RefCount("carre-999"), 0);
}

}  // namespace
