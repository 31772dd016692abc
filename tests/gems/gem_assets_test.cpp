/*
 * Runs the gem lookups against the packaged bundles: sprites, texture arrays and the materials
 * built on them. The fixture creates a bundle manager and a catalogue, and a test calls
 * LoadBundles before it expects any asset, since lookups give null until then. Texture arrays and
 * materials are obtained and released through static GemDB calls, while GemMaterial exposes the
 * counts behind them. Each successful get has to be paired with one release of the same kind, and
 * the tests follow those counts down to zero to see when an object really goes away.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/render/texture_array.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::Gems;

// The gem bundles and catalogue of the content build.
class GemAssetsTest : public Testing::EngineTest {
 protected:
  // The counts in GemMaterial are static and outlive a fixture, so they are reset here and again
  // in the destructor; otherwise one test's gets would show up in the next test's numbers.
  GemAssetsTest()
      : db(GemDBData::FromJson(*Engine::Resources::LoadText("gems_database")),
           GemDBCommonProperties::FromJson(*Engine::Resources::LoadText("common_properties"))) {
    GemMaterial::ResetForTesting();
  }
  ~GemAssetsTest() override { GemMaterial::ResetForTesting(); }

  // Drives the loading routine by stepping frames, at most ten, so a load that never finishes
  // fails the assertion instead of hanging the run.
  void LoadBundles() {
    auto load = manager.StartRoutine(AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator());
    for (int i = 0; i < 10 && load.IsRunning(); ++i) Frame();
    ASSERT_FALSE(load.IsRunning());
    ASSERT_TRUE(manager.bundles.contains("gems"));
    ASSERT_TRUE(manager.bundles.contains("embosses"));
  }

  // Two gems of one cut.
  std::pair<std::string, std::string> TwoOfCut(ShapeType cut) {
    // Collects ids in catalogue order and returns the first two; at() throws std::out_of_range
    // when the cut has fewer than two gems.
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
  // The same pointer comes back, so a found sprite is reused, whereas the null from before loading
  // did not stick.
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
  // Two different gems of one cut get the identical sprite object: the gem id only selects the
  // cut, and the variant adds a suffix, turning 3_0 into 3_0_1.
  EXPECT_EQ(db.GemEmbossSprite(second, ""), plain);
  auto variant = db.GemEmbossSprite(second, "1");
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant->Name(), "3_0_1");
  EXPECT_NE(variant, plain);
  EXPECT_EQ(db.GemEmbossSprite(first, "1"), variant);
  // A variant without a sprite gives null; it does not fall back to the plain emboss.
  EXPECT_EQ(db.GemEmbossSprite(first, "7"), nullptr);

  // The board's rotation steps: four sprites for the symmetric cuts, seven for the others,
  // one for brillant.
  EXPECT_NE(db.EmbossSprite("8_11"), nullptr);
  EXPECT_EQ(db.EmbossSprite("8_9"), nullptr);
  EXPECT_NE(db.EmbossSprite("9_9"), nullptr);
  EXPECT_NE(db.EmbossSprite("1_0"), nullptr);
  EXPECT_EQ(db.EmbossSprite("1_1"), nullptr);
}

TEST_F(GemAssetsTest, TextureArraysAreSharedByReferenceCountAndUnloadedByTheLastRelease) {
  LoadBundles();
  auto texture = GemDB::GetGemTexture2DArray("carre-003");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Name(), "carre-003");
  EXPECT_EQ(texture->Depth(), 16);
  EXPECT_EQ(texture->Width(), 73);  // the cut's envelope, one pixel per drawing unit
  // A second get returns the same array and raises the count from 1 to 2, so two releases are due.
  EXPECT_EQ(GemDB::GetGemTexture2DArray("carre-003"), texture);
  EXPECT_EQ(GemMaterial::RefCount("carre-003"), 2);
  GemDB::ReleaseGemTexture2DArray("carre-003");
  EXPECT_EQ(GemMaterial::RefCount("carre-003"), 1);
  // The weak pointer watches the array without keeping it alive. The local strong reference must
  // be dropped before the last release, or expired() would stay false whatever the bundle does.
  const std::weak_ptr<Engine::Texture2DArray> watched = texture;
  texture.reset();
  GemDB::ReleaseGemTexture2DArray("carre-003");
  EXPECT_EQ(GemMaterial::RefCount("carre-003"), 0);
  EXPECT_TRUE(watched.expired());  // out of the bundle's cache as well
  // Checked before the surplus release below, which logs an error on purpose.
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
  // Third release for two gets: the id is no longer counted, so this is reported as an error.
  GemDB::ReleaseGemTexture2DArray("carre-003");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Programming error: GemMaterial.ReleaseTexture gemID not found:carre-003"));
  // Loaded again from the bundle on the next use.
  auto again = GemDB::GetGemTexture2DArray("carre-003");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Depth(), 16);
  GemDB::ReleaseGemTexture2DArray("carre-003");
  // A texture array that is not there is not counted.
  EXPECT_EQ(GemDB::GetGemTexture2DArray("carre-999"), nullptr);
  EXPECT_EQ(GemMaterial::RefCount("carre-999"), 0);
}

TEST_F(GemAssetsTest, SharedMaterialLivesUntilItsLastRelease) {
  LoadBundles();
  const std::string id = "coeur-010";
  auto material = GemDB::GetGemSharedMaterial(id);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetShader().Name(), "Unlit/vroskFX3D");
  auto texture = std::dynamic_pointer_cast<Engine::Texture2DArray>(material->GetTexture("_DataTex"));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Depth(), 16);
  // The second get hands out the same material: the shared count goes to 2, but the texture array
  // keeps a count of 1 because the material, not its users, holds it.
  EXPECT_EQ(GemDB::GetGemSharedMaterial(id), material);
  EXPECT_EQ(GemMaterial::SharedRefCount(id), 2);
  EXPECT_EQ(GemMaterial::RefCount(id), 1);  // one material, one user of the texture array
  EXPECT_EQ(GemMaterial::UniqueInstanceCount(), 1);

  GemDB::ReleaseGemSharedMaterial(id);
  EXPECT_EQ(material->GetTexture("_DataTex"), texture);  // still alive
  EXPECT_EQ(GemMaterial::UniqueInstanceCount(), 1);
  const std::weak_ptr<Engine::Texture2DArray> watched = texture;
  // Dropped so that only the material and the bundle side can still hold the array when the last
  // release comes.
  texture.reset();
  GemDB::ReleaseGemSharedMaterial(id);
  // The test still holds the material pointer, yet its texture is gone: the release destroys the
  // material's content regardless of remaining pointers, which is also what lets the array expire
  // below.
  EXPECT_EQ(material->GetTexture("_DataTex"), nullptr);  // destroyed on the second release
  EXPECT_EQ(GemMaterial::SharedRefCount(id), 0);
  EXPECT_EQ(GemMaterial::RefCount(id), 0);
  EXPECT_EQ(GemMaterial::UniqueInstanceCount(), 0);
  EXPECT_TRUE(watched.expired());
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());

  GemDB::ReleaseGemSharedMaterial(id);
  // Comparing the whole list shows that the surplus release logged exactly one error and nothing
  // else did.
  EXPECT_EQ(log.Messages(Engine::LogType::Error),
            std::vector<std::string>{"Programming error: GemMaterial.ReleaseShared gemID not found:coeur-010"});
  // The next user gets a new material.
  auto next = GemDB::GetGemSharedMaterial(id);
  // The old pointer is still held, so its address cannot be reused and the inequality does prove a
  // new object.
  EXPECT_NE(next, material);
  GemDB::ReleaseGemSharedMaterial(id);
}

TEST_F(GemAssetsTest, UniqueCopiesShareTheTextureArrayButNotTheMaterial) {
  LoadBundles();
  const std::string id = "ovale-002";
  auto shared = GemDB::GetGemSharedMaterial(id);
  auto first = GemDB::GetGemUniqueMaterialCopy(id);
  auto second = GemDB::GetGemUniqueMaterialCopy(id);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(first, shared);
  EXPECT_EQ(first->GetTexture("_DataTex"), shared->GetTexture("_DataTex"));
  // One shared material plus two copies makes three instances, and each of them counts once on the
  // texture array.
  EXPECT_EQ(GemMaterial::UniqueInstanceCount(), 3);
  EXPECT_EQ(GemMaterial::RefCount(id), 3);

  // A copy changed leaves the others as they were.
  first->SetFloat("_Alpha", 0.5f);
  // The property was set on the first copy only, so the second must not even have it.
  EXPECT_FALSE(second->HasProperty("_Alpha"));

  GemDB::ReleaseGemUniqueMaterialCopy(id, first);
  EXPECT_EQ(first->GetTexture("_DataTex"), nullptr);
  EXPECT_EQ(GemMaterial::UniqueInstanceCount(), 2);
  EXPECT_EQ(GemMaterial::RefCount(id), 2);
  // Released twice: logged, and the other users keep their texture array.
  GemDB::ReleaseGemUniqueMaterialCopy(id, first);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Programming error: GemMaterial.ReleaseUnique material already released:ovale-002"));
  // Without the check for an already released copy, this second call would take the count from 2
  // to 1 although two materials still use the array.
  EXPECT_EQ(GemMaterial::UniqueInstanceCount(), 2);
  EXPECT_EQ(GemMaterial::RefCount(id), 2);

  // The shared material goes while the second copy is still in use, so the count passes through 1
  // and reaches 0 only with the copy's release.
  GemDB::ReleaseGemSharedMaterial(id);
  GemDB::ReleaseGemUniqueMaterialCopy(id, second);
  EXPECT_EQ(GemMaterial::UniqueInstanceCount(), 0);
  EXPECT_EQ(GemMaterial::RefCount(id), 0);
}

TEST_F(GemAssetsTest, MaterialsOfAGemWithoutTextureArrayAreNotMade) {
  // Bundles not loaded yet.
  EXPECT_EQ(GemDB::GetGemUniqueMaterialCopy("ovale-002"), nullptr);
  EXPECT_EQ(GemDB::GetGemSharedMaterial("ovale-002"), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "No texture array for the gem 'ovale-002'"));
  // A failed get must leave no trace in any of the three counts, since its caller has no material
  // to give back.
  EXPECT_EQ(GemMaterial::UniqueInstanceCount(), 0);
  EXPECT_EQ(GemMaterial::SharedRefCount("ovale-002"), 0);
  EXPECT_EQ(GemMaterial::RefCount("ovale-002"), 0);
  // The count stays at 0 here and does not drop below it.
  GemDB::ReleaseGemUniqueMaterialCopy("ovale-002", nullptr);  // the release of a get that gave nothing
  EXPECT_EQ(GemMaterial::UniqueInstanceCount(), 0);
}

}  // namespace
