// The batched GPU sprite renderer and its families.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/texture_array.h"
#include "gems/gpu/gpu_renderer_basic.h"
#include "gems/gpu/gpu_renderer_emboss.h"
#include "gems/gpu/gpu_renderer_gem.h"
#include "gems/gpu/gpu_renderer_sparkle.h"
#include "gems/gpu/gpu_sprite_shaders.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::Gems;
using Engine::Vector2;
using Engine::Vector4;

// Each call makes a texture of its own. Tests call this again when they need a sprite that must
// not share the fixture sprite's renderer material.
std::shared_ptr<Engine::Sprite> WholeSprite(int w, int h) {
  return Engine::Sprite::FromTexture(Engine::Texture2D::Create(w, h), 1.0f);
}

// Fixture with one manager, one client material per sprite family, and shared texture sources. The
// holder and the layer index have member initialisers, so they exist before the constructor body
// runs. The holder is a reference to an engine object, which the fixture does not delete itself.
class GPURendererTest : public Testing::EngineTest {
 protected:
  // The shaders are registered first because the materials below are created from their names, and
  // the manager is in place before a test makes its first sprite.
  GPURendererTest() {
    RegisterGPUSpriteShaders();
    manager = &Engine::GameObject::Create("Main").AddComponent<GPUSpriteManager>();
    basicMaterial = Engine::Material::Create(GPUSpriteShaders::Basic);
    gemMaterial = Engine::Material::Create(GPUSpriteShaders::Gem);
    blurMaterial = Engine::Material::Create(GPUSpriteShaders::GemBlur);
    sparkleMaterial = Engine::Material::Create(GPUSpriteShaders::Sparkle);
    shadow = WholeSprite(40, 30);
    array = Engine::Texture2DArray::Create(8, 8, 16);
  }

  // Texture, material and layer stay the same, so the order alone decides the renderer: equal
  // orders share one until it is full, and another order gets another.
  GPURendererBasic::GPUSprite Shadow(int order = 40) {
    return GPURendererBasic::CreateNewSprite(shadow, basicMaterial, transform(), layer, order);
  }
  // All gems made here have the same array, material, layer and order, so a second one lands in
  // the first one's renderer.
  GPURendererGem::GPUSprite Gem() {
    return GPURendererGem::CreateNewSprite(array, gemMaterial, 74, 74, transform(), layer, 50);
  }
  // No test moves the holder, so sprites made on it start from the same pose each time.
  Engine::Transform& transform() { return holder.GetTransform(); }

  GPUSpriteManager* manager;
  std::shared_ptr<Engine::Material> basicMaterial, gemMaterial, blurMaterial, sparkleMaterial;
  std::shared_ptr<Engine::Sprite> shadow;
  std::shared_ptr<Engine::Texture2DArray> array;
  Engine::GameObject& holder = Engine::GameObject::Create("Holder");
  int layer = Engine::SortingLayers::NameToIndex("GAME_BOARD");
};

TEST_F(GPURendererTest, FreeListReusesSlotsInItsOrderAndHidesAnEmptyRenderer) {
  // Three sprites take slots 0, 1 and 2, which puts the high-water mark, the first slot never
  // handed out, at 3.
  auto s0 = Shadow(), s1 = Shadow(), s2 = Shadow();
  GPURendererBasic* r = s0.Renderer;
  ASSERT_EQ(r, s2.Renderer);
  EXPECT_EQ((std::vector<int>{s0.index, s1.index, s2.index}), (std::vector<int>{0, 1, 2}));

  // Slot 1 lies below another used slot, so the mark cannot drop past it and the slot has to be
  // listed as free.
  r->RemoveSprite(s1);
  EXPECT_EQ(r->FreeList(), std::vector<int>{1});
  r->RemoveSprite(s2);  // just below the mark: the mark drops, slot 2 is not listed
  EXPECT_EQ(r->FreeList(), std::vector<int>{1});
  EXPECT_EQ(r->HighWaterMark(), 2);
  // With the mark at 2, slot 0 is not the one just below it, so it is listed as well. The renderer
  // is now empty although its mark is still 2: used slots are the mark less the free list, 2 - 2 =
  // 0.
  r->RemoveSprite(s0);
  EXPECT_EQ(r->FreeList(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(r->IsActive);
  EXPECT_FALSE(r->SceneObject()->ActiveSelf());

  // The listed slots are handed out before the mark moves: 0, then 1, and only then slot 2 from
  // the mark. The first of these sprites also switches the hidden renderer back on.
  EXPECT_EQ(Shadow().index, 0);
  EXPECT_TRUE(r->IsActive);
  EXPECT_EQ(Shadow().index, 1);
  EXPECT_EQ(Shadow().index, 2);
  // The emptied renderer took the new sprites itself, so no second one was made.
  EXPECT_EQ(GPURendererBasic::Renderers().size(), 1u);
}

TEST_F(GPURendererTest, ReleasingASlotThatHoldsNoSpriteIsRefusedAndKeepsTheFreeList) {
  auto s0 = Shadow(), s1 = Shadow();
  // The handle is dropped, yet slot 2 stays in use: a handle is a plain renderer and index pair,
  // and letting it go releases nothing. The used count of 2 below relies on this.
  Shadow();
  GPURendererBasic* r = s0.Renderer;
  r->RemoveSprite(s0);
  r->RemoveSprite(s0);  // twice
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Slot 0 holds no sprite"));
  // Three slots have been handed out, so slot 7 was never used. The call reports the refusal
  // through its return value.
  EXPECT_FALSE(r->MarkSpriteSlotDeleted(7));  // above the mark
  // Slot 0 must be listed once only. Listed twice, it would be given to two later sprites, which
  // would then overwrite each other's values.
  EXPECT_EQ(r->FreeList(), std::vector<int>{0});
  EXPECT_EQ(r->UsedSlotsCount(), 2);
  // The one free slot goes first. With the list empty again, the next sprite takes slot 3 from the
  // mark.
  EXPECT_EQ(Shadow().index, 0);
  EXPECT_EQ(Shadow().index, 3);
  (void)s1;
}

TEST_F(GPURendererTest, AFullRendererSendsThe251stSpriteToASecondOneOfTheSameHash) {
  GPURendererBasic::GPUSprite last;
  // Sprites 1 to 250 fill slots 0 to 249, the whole capacity of one renderer.
  for (int i = 0; i < 250; ++i) last = Shadow();
  EXPECT_TRUE(last.Renderer->IsFull());
  const auto extra = Shadow();
  EXPECT_NE(extra.Renderer, last.Renderer);
  EXPECT_EQ(extra.index, 0);
  // A hash names what a renderer draws and not the renderer itself, so a lookup by hash has to
  // cope with several results.
  EXPECT_EQ(extra.Renderer->RendererHash, last.Renderer->RendererHash);
  EXPECT_EQ(GPURendererBasic::RenderersWithHash(last.Renderer->RendererHash).size(), 2u);
}

TEST_F(GPURendererTest, MaterialsAndHashesFollowTextureAndOrder) {
  const auto a = Shadow(40);
  const auto otherTexture = GPURendererBasic::CreateNewSprite(WholeSprite(4, 4), basicMaterial, transform(), layer, 40);
  const auto otherOrder = Shadow(41);
  // The texture is part of both the material instance and the hash, while the sorting order is
  // part of the hash only. Renderers at orders 40 and 41 therefore share one material instance but
  // never a batch.
  EXPECT_NE(a.Renderer->RendererMaterialInstance_, otherTexture.Renderer->RendererMaterialInstance_);
  EXPECT_NE(a.Renderer->RendererHash, otherTexture.Renderer->RendererHash);
  EXPECT_EQ(a.Renderer->RendererMaterialInstance_, otherOrder.Renderer->RendererMaterialInstance_);
  EXPECT_NE(a.Renderer->RendererHash, otherOrder.Renderer->RendererHash);
  // One client material gives one reference copy, and the two textures drawn with it give two
  // renderer materials.
  EXPECT_EQ(manager->RefMaterialCount(), 1u);
  EXPECT_EQ(manager->RendererMaterialCount(), 2u);
  EXPECT_EQ(a.Renderer->RendererMaterialInstance_->RefCount, 2);  // two renderers draw with it
  EXPECT_EQ(a.Renderer->RendererMaterialInstance_->Material->MainTexture(), shadow->GetTexture());

  // The copies were made on first sight: a later change of the client material stays out.
  basicMaterial->SetFloat("_Late", 1);
  EXPECT_EQ(Shadow(40).Renderer->RendererMaterialInstance_->Material->GetFloat("_Late"), 0);
}

TEST_F(GPURendererTest, AnEmptiedRendererIsRecycledForAnotherTexture) {
  const auto a = Shadow();
  GPURendererBasic* r = a.Renderer;
  r->RemoveSprite(a);
  // An emptied renderer is kept, inactive, instead of being destroyed. That is what makes it
  // available to the next sprite, whatever its texture.
  ASSERT_FALSE(r->SceneObject()->ActiveSelf());
  auto other = WholeSprite(8, 8);
  const auto b = GPURendererBasic::CreateNewSprite(other, basicMaterial, transform(), layer, 40);
  // The same renderer object comes back under the new texture's hash. It must be filed there
  // exactly once, and its mesh renderer must have switched to the new material.
  EXPECT_EQ(b.Renderer, r);
  EXPECT_TRUE(r->SceneObject()->ActiveSelf());
  EXPECT_EQ(r->GetMeshRenderer()->SharedMaterial()->MainTexture(), other->GetTexture());
  EXPECT_EQ(GPURendererBasic::RenderersWithHash(r->RendererHash).size(), 1u);
  EXPECT_EQ(manager->RendererMaterialCount(), 1u);  // the first texture's went with its renderer
}

TEST_F(GPURendererTest, CleanUpLeavesNoEmptyRendererAndALaterSpriteSubscribesOnce) {
  const auto a = Shadow(40), b = Shadow(41);
  // Orders 40 and 41 make two renderers, but the family subscribes to the manager once for all of
  // them. A subscription per renderer would run the family's update twice a frame.
  EXPECT_EQ(manager->OnLateUpdate.Count(), 1u);
  // RemoveSprite leaves the emptied renderer in the family's list, and it is the clean-up that
  // takes it out. DestroySprite below does both in one call.
  a.Renderer->RemoveSprite(a);
  manager->CleanUpCaches();
  ASSERT_EQ(GPURendererBasic::Renderers().size(), 1u);
  EXPECT_EQ(GPURendererBasic::Renderers()[0].get(), b.Renderer);
  GPURendererBasic::DestroySprite(b);  // its renderer goes at once
  EXPECT_TRUE(GPURendererBasic::Renderers().empty());
  // The family's subscription ends with its last renderer, and the material counts fall to zero
  // with it.
  EXPECT_EQ(manager->OnLateUpdate.Count(), 0u);
  EXPECT_EQ(manager->RendererMaterialCount(), 0u);
  EXPECT_EQ(manager->RefMaterialCount(), 0u);
  // Two new renderers after the family has been empty must bring back one subscription to each
  // event, neither none nor two.
  Shadow();
  Shadow(42);
  EXPECT_EQ(manager->OnLateUpdate.Count(), 1u);
  EXPECT_EQ(manager->OnCleanup.Count(), 1u);
}

TEST_F(GPURendererTest, ReservedRenderersTakeLaterSpritesWithoutAllocatingAndTheCleanUpDestroysThoseLeft) {
  auto other = WholeSprite(8, 8);
  // Even numbers take the fixture's sprite and odd ones the other, so the sprites split evenly
  // between two hashes.
  auto add = [&](int i) {
    return GPURendererBasic::CreateNewSprite(i % 2 ? other : shadow, basicMaterial, transform(), layer, 40);
  };
  const auto a = add(0), b = add(1);  // both textures seen, each with its renderer
  // The first upload of these two renderers happens here, outside the stretch in which allocations
  // are counted.
  manager->LateUpdate();
  GPURendererBasic::ReserveRenderers(600, 2, basicMaterial, layer, 40);
  // 600 sprites of up to two hashes: three full renderers and one part full per hash.
  ASSERT_EQ(GPURendererBasic::InactiveRendererCount(), 5u);
  // The five in reserve and the two that already hold a and b make seven.
  ASSERT_EQ(GPURendererBasic::Renderers().size(), 7u);
  // A renderer's scene object is active exactly when it holds a sprite, so the reserved ones are
  // not drawn.
  for (const auto& r : GPURendererBasic::Renderers())
    EXPECT_EQ(r->SceneObject()->ActiveSelf(), !r->IsEmpty());

  GPURendererBasic::GPUSprite last;
  {
    // The scope covers only the making of sprites and their upload, so that allocations of the
    // checks around it are not counted.
    Testing::AllocationCounter counter;
    // With a and b this makes 600 sprites, 300 per texture. Each hash fills its first renderer
    // with 250 and puts 50 into a recycled one.
    for (int i = 2; i < 600; ++i) last = add(i);
    manager->LateUpdate();  // the recycled renderers' first upload
    EXPECT_EQ(counter.Count(), 0u);
  }
  EXPECT_EQ(GPURendererBasic::Renderers().size(), 7u);
  const auto filed = GPURendererBasic::RenderersWithHash(last.Renderer->RendererHash);
  ASSERT_EQ(filed.size(), 2u);
  EXPECT_EQ(filed[0], b.Renderer);  // filing order: the first renderer of the hash, then the recycled one
  EXPECT_EQ(filed[1], last.Renderer);
  // Sprite 599 is odd, so it is the 300th with the other texture: 300 - 250 = 50 sprites in the
  // second renderer, the last at index 49.
  EXPECT_EQ(last.index, 49);
  EXPECT_TRUE(last.Renderer->SceneObject()->ActiveSelf());
  EXPECT_EQ(last.Renderer->GetMeshRenderer()->SharedMaterial()->MainTexture(), other->GetTexture());

  // Four of the seven renderers are in use, two per hash. The clean-up destroys the three reserved
  // ones that no sprite took.
  manager->CleanUpCaches();
  EXPECT_EQ(GPURendererBasic::Renderers().size(), 4u);
  EXPECT_EQ(GPURendererBasic::InactiveRendererCount(), 0u);
  (void)a;
}

TEST_F(GPURendererTest, FollowingSpritesTakeTheirTransformsPlaceAtTheUpload) {
  auto& object = Engine::GameObject::Create("Followed");
  // This family keeps the transform it was given and reads it at each upload, so nobody has to
  // write the sprite's pose.
  const auto s = GPURendererBasicT::CreateNewSprite(shadow, basicMaterial, object.GetTransform(), layer, 40);
  object.GetTransform().SetPosition({3, 4, 0});
  object.GetTransform().SetLocalEulerAngles({0, 0, 90});
  // Moving the transform writes nothing by itself: the sprite keeps its old pose until the frame's
  // upload.
  EXPECT_EQ(s.Renderer->GetPRS(s).x, 0);
  Frame();
  EXPECT_FLOAT_EQ(s.Renderer->GetPRS(s).x, 3);
  // The rotation is stored in radians, so the transform's 90 degrees become pi / 2.
  EXPECT_FLOAT_EQ(s.Renderer->GetPRS(s).z, Engine::Mathf::PI / 2);
  EXPECT_TRUE(object.GetTransform().HasChanged());  // the family leaves the flag alone
  // Moved to another order, it still follows the same transform.
  const auto moved = s.Renderer->ChangeSpriteSortingLayer(s, layer, 41);
  // The change of order gave the sprite a new slot in another renderer, so from here on only the
  // returned handle is valid.
  object.GetTransform().SetPosition({5, 4, 0});
  Frame();
  EXPECT_FLOAT_EQ(moved.Renderer->GetPRS(moved).x, 5);
}

TEST_F(GPURendererTest, QuadMeshStacksQuadsBySlot) {
  // Both quads are centred unit squares at the same place. Only z tells them apart: it holds the
  // slot number, 0 for the first four vertices and 1 for the next four.
  const auto mesh = CreateDefaultBaseMesh(2, 10000);
  EXPECT_EQ(mesh->Vertices(), (std::vector<Engine::Vector3>{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0},
                                                             {0.5f, 0.5f, 0}, {-0.5f, -0.5f, 1}, {0.5f, -0.5f, 1},
                                                             {-0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}}));
  EXPECT_EQ(mesh->UV()[5], (Vector2{1, 0}));
  // Each quad repeats the first one's indices raised by 4 per slot: 0, 2, 1 becomes 4, 6, 5.
  EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
  // The bounds are set from the argument and not measured from the vertices, which span a single
  // unit. Measured bounds would have the renderer culled while its sprites, placed by their PRS
  // values, are still in view.
  EXPECT_EQ(mesh->GetBounds().Size(), (Engine::Vector3{10000, 10000, 10000}));
  EXPECT_EQ(mesh->GetBounds().center, (Engine::Vector3{}));
  // One mesh per capacity, shared by the family's renderers.
  const auto a = Shadow(40), b = Shadow(41);
  EXPECT_EQ(a.Renderer->SceneObject()->GetComponent<Engine::MeshFilter>()->SharedMesh(),
            b.Renderer->SceneObject()->GetComponent<Engine::MeshFilter>()->SharedMesh());
}

// Alpha and visibility share one number. A shown gem stores its alpha, 0 to 1, and a hidden one
// stores a negative value that matches alpha - 2: 1 becomes -1 and 0 becomes -2. Hidden values
// thus stay below 0, and even an alpha of 0 can be told apart as shown or hidden.
TEST_F(GPURendererTest, SignedAlphaKeepsTheAlphaOfAHiddenGem) {
  const auto g = Gem();
  GPURendererGem& r = *g.Renderer;
  auto stored = [&] { return r.GetSizeAlpha(g).x; };
  r.SetAlpha(g, 1.5f);
  EXPECT_EQ(stored(), 1);
  r.SetActive(g, false);
  EXPECT_EQ(stored(), -1);
  EXPECT_EQ(r.GetAlpha(g), 1);
  // Setting the alpha of a hidden gem must not show it: the new value goes into the hidden range,
  // 0 - 2 = -2, and reads back as 0.
  r.SetAlpha(g, 0);
  EXPECT_EQ(stored(), -2);
  EXPECT_EQ(r.GetAlpha(g), 0);
  r.SetActive(g, true);
  EXPECT_EQ(stored(), 0);
  r.SetAlpha(g, 0.7f);
  // Showing a gem that is already shown must leave the value as it is. Undoing the hidden offset a
  // second time would ruin the alpha.
  r.SetActive(g, true);
  EXPECT_FLOAT_EQ(stored(), 0.7f);
  // Negative input is clamped to 0. Stored as given, it would read as a hidden gem.
  r.SetAlpha(g, -3);
  EXPECT_EQ(stored(), 0);
}

TEST_F(GPURendererTest, ChangingLayerMovesTheSpriteWithItsValuesUnlessNothingChanges) {
  const auto g = Gem();
  g.Renderer->SetPRS(g, {1, 2, 0.5f, 3});
  g.Renderer->SetAlpha(g, 0.25f);
  g.Renderer->SetLightAngle(g, 0.4f);
  // The same layer and order give back the same handle, so the sprite keeps its slot and nothing
  // is copied.
  EXPECT_EQ(g.Renderer->ChangeSpriteSortingLayer(g, layer, 50), g);
  const auto moved = g.Renderer->ChangeSpriteSortingLayer(g, Engine::SortingLayers::NameToIndex("GAME_FRONT"), 50);
  ASSERT_NE(moved.Renderer, g.Renderer);
  EXPECT_EQ(moved.Renderer->GetPRS(moved), (Vector4{1, 2, 0.5f, 3}));
  EXPECT_FLOAT_EQ(moved.Renderer->GetAlpha(moved), 0.25f);
  EXPECT_FLOAT_EQ(moved.Renderer->GetLightAngle(moved), 0.4f);
  EXPECT_EQ(moved.Renderer->GetSize(moved), (Vector2{74, 74}));
  // The move releases the old slot, so the old handle no longer stands for a sprite.
  EXPECT_TRUE(g.Renderer->IsEmpty());
}

TEST_F(GPURendererTest, BlurStreakIsTheMoveOverTheBlurDuration) {
  // The duration belongs to the family and outlasts the test, which is why it is set again at the
  // end.
  GPURendererGemBlur::SetGlobalBlurDuration(1.0f / 600.0f);
  const auto g = GPURendererGemBlur::CreateNewSprite(array, blurMaterial, 74, 74, transform(), layer, 50);
  GPURendererGemBlur& r = *g.Renderer;
  Frame(1.0 / 60);
  EXPECT_EQ(r.GetBlurData(g), (Vector4{}));  // made where it stands: no streak
  r.SetPosition(g, {0.2f, 0});
  Frame(1.0 / 60);
  // The streak is the move scaled by blur duration over frame time: 0.2 * (1/600) / (1/60) = 0.2 *
  // 0.1 = 0.02.
  EXPECT_NEAR(r.GetBlurData(g).x, 0.02f, 1e-5f);
  EXPECT_EQ(r.GetBlurData(g).y, 0);
  EXPECT_EQ(r.PropertyBlock().GetVectorArray(GPURendererGemBlur::BlurDataProperty)[static_cast<size_t>(g.index)].x,
            r.GetBlurData(g).x);
  r.SetPosition(g, {0.4f, 0});
  // The sprite has moved, but with a frame time of 0 the division has no meaning. The streak must
  // come out as zero and not as infinity.
  Engine::Time::SetTimeScale(0);  // a frame time of 0
  Frame(1.0 / 60);
  EXPECT_EQ(r.GetBlurData(g), (Vector4{}));
  Engine::Time::SetTimeScale(1);
  GPURendererGemBlur::SetGlobalBlurDuration(1.0f / 650.0f);
}

TEST_F(GPURendererTest, BlurWeightsAreANormalisedGaussianSetOnEveryRenderer) {
  const auto g = GPURendererGemBlur::CreateNewSprite(array, blurMaterial, 74, 74, transform(), layer, 50);
  // The sprite was made before this call, so the new weights have to reach the property blocks of
  // renderers that already exist.
  GPURendererGemBlur::SetGlobalBlurWeight(2.5f);
  // A copy, so that the check after the second, identical call compares with the first result and
  // not with itself.
  const std::vector<float> weights = GPURendererGemBlur::BlurWeights();
  ASSERT_EQ(weights.size(), 9u);
  EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0f), 1.0f, 1e-6f);
  // The nine weights mirror each other around index 4 and rise strictly towards it.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(weights[static_cast<size_t>(i)], weights[static_cast<size_t>(8 - i)]);
    EXPECT_LT(weights[static_cast<size_t>(i)], weights[static_cast<size_t>(i + 1)]);
  }
  const auto onBlock = g.Renderer->PropertyBlock().GetFloatArray(GPURendererGemBlur::BlurAlphaArrayProperty);
  EXPECT_EQ(std::vector<float>(onBlock.begin(), onBlock.end()), weights);
  GPURendererGemBlur::SetGlobalBlurWeight(2.5f);
  EXPECT_EQ(GPURendererGemBlur::BlurWeights(), weights);
  // The raw kernel's centre: 1 / (2 pi w^2).
  std::vector<float> raw(9);
  GPURendererGemBlur::ComputeRawGaussianKernel(raw, 2.5f);
  // For a weight of 2.5 the centre is 1 / (2 * pi * 6.25), about 0.0255. The raw kernel is not
  // normalised, unlike the weights above, which sum to 1.
  EXPECT_NEAR(raw[4], 1.0 / (2 * 3.14159265358979 * 6.25), 1e-7);
  GPURendererGemBlur::SetGlobalBlurWeight(5);
}

TEST_F(GPURendererTest, SparkleBlinkFadesOutInHalfASecondAtAnyFrameRate) {
  auto sparkleSprite = WholeSprite(16, 16);
  for (double frame : {1.0 / 60, 1.0 / 25}) {
    const auto s = GPURendererSparkle::CreateNewSprite(sparkleSprite, sparkleMaterial, transform(), layer, 60);
    GPURendererSparkle& r = *s.Renderer;
    EXPECT_FALSE(r.IsBlinking(s));
    // The angle is given in degrees and stored in radians, and the blink starts at the position
    // passed in, not at the sprite's transform.
    r.StartBlinking(s, 90, {3, 4});
    EXPECT_EQ(r.GetPRS(s).x, 3);
    EXPECT_FLOAT_EQ(r.GetPRS(s).z, Engine::Mathf::PI / 2);
    EXPECT_TRUE(r.IsBlinking(s));
    // At 1/60 s the count is 30 - 1 = 29 frames. At 1/25 s it is 12.5 rounded up to 13, less 1: 12
    // frames or 0.48 s, and the next frame passes the half second. The 1e-9 keeps a rounding error
    // in 0.5 / frame from adding a frame.
    Frames(static_cast<int>(std::ceil(0.5 / frame - 1e-9)) - 1, frame);  // just under half a second
    EXPECT_TRUE(r.IsBlinking(s)) << frame;
    Frame(frame);
    EXPECT_FALSE(r.IsBlinking(s)) << frame;
    EXPECT_LE(r.GetAlpha(s), 0.0f + 1e-4f);
    r.StartBlinking(s, 0, {});
    r.SetActive(s, true);  // showing stops a blink
    EXPECT_FALSE(r.IsBlinking(s));
    // The slot is given back so that the second frame rate starts with an empty renderer.
    r.RemoveSprite(s);
  }
}

// The fade takes every used blinking slot down by the same step, four slots at a time or one
// by one (the last ones), and leaves sparkles out and released slots as they are.
TEST_F(GPURendererTest, TheFadeTakesEveryBlinkingSlotDownAndLeavesTheOthers) {
  auto sparkleSprite = WholeSprite(16, 16);
  std::vector<GPURendererSparkle::GPUSprite> s;
  // Seven slots make one group of four, 0 to 3, and three left over. Both parts hold blinking and
  // non-blinking slots, so each way of fading has something to change and something to leave
  // alone.
  for (int i = 0; i < 7; ++i)
    s.push_back(GPURendererSparkle::CreateNewSprite(sparkleSprite, sparkleMaterial, transform(), layer, 61));
  GPURendererSparkle& r = *s[0].Renderer;
  for (int i : {0, 3, 5, 6}) r.StartBlinking(s[i], 0, {});
  r.SetAlpha(s[3], 0.25f);
  r.RemoveSprite(s[2]);
  r.SetAlpha(s[2], 0.5f);  // a released slot's value is not faded
  Frame(0.1);
  const float fade = GPURendererSparkle::FadeSpeed * Engine::Time::DeltaTime();
  // The comparison is exact, so the step for four slots and the step for one must give the same
  // float. Slot 3 starts at 0.25, which shows that the fade subtracts from the current alpha and
  // does not set all slots to one value.
  const float expected[] = {1 - fade, 0, 0.5f, 0.25f - fade, 0, 1 - fade, 1 - fade};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.GetAlpha(s[static_cast<size_t>(i)]), expected[i]) << i;
}

// The stamp of the block a renderer's mesh renderer draws: a new one has it drawn again.
template <class R>
uint64_t DrawnStamp(const R& r) {
  return r.GetMeshRenderer()->PropertyBlock().ChangeStamp();
}

TEST_F(GPURendererTest, EveryWriteOfASpriteIsDrawnAfterTheNextUploadAndAStillRendererIsNotDrawnAgain) {
  auto sparkleSprite = WholeSprite(16, 16);
  const auto g = Gem();
  // There are two shadows so that removing one leaves the renderer in use, with a change to
  // upload.
  const auto s = Shadow(), other = Shadow();
  const auto k = GPURendererSparkle::CreateNewSprite(sparkleSprite, sparkleMaterial, transform(), layer, 60);
  const auto b = GPURendererGemBlur::CreateNewSprite(array, blurMaterial, 74, 74, transform(), layer, 50);
  // The first upload happens here, so that the stamps read below change only because of the case
  // being run.
  Frame();
  // The mesh renderers draw the renderers' own arrays, not copies.
  EXPECT_EQ(&g.Renderer->GetMeshRenderer()->PropertyBlock(), &g.Renderer->PropertyBlock());
  EXPECT_EQ(&k.Renderer->GetMeshRenderer()->PropertyBlock(), &k.Renderer->PropertyBlock());
  struct Case {
    const char* write;
    std::function<void()> run;
    std::function<uint64_t()> drawnStamp;  // of the renderer written
  };
  const auto gem = [&] { return DrawnStamp(*g.Renderer); };
  const auto shadows = [&] { return DrawnStamp(*s.Renderer); };
  const auto sparkles = [&] { return DrawnStamp(*k.Renderer); };
  const auto blurred = [&] { return DrawnStamp(*b.Renderer); };
  // The order of the cases matters. The two with an empty body check a change that the case before
  // leaves for the next frame: the blink's fade, and the streak's return to zero once the sprite
  // stands still.
  const std::vector<Case> cases = {
      {"gem PRS", [&] { g.Renderer->SetPRS(g, {1, 2, 0.5f, 2}); }, gem},
      {"gem position", [&] { g.Renderer->SetPosition(g, {5, 6}); }, gem},
      {"gem rotation", [&] { g.Renderer->SetRotation(g, 1.5f); }, gem},
      {"gem scale", [&] { g.Renderer->SetScale(g, 3); }, gem},
      {"gem size", [&] { g.Renderer->SetSize(g, {10, 20}); }, gem},
      {"gem alpha", [&] { g.Renderer->SetAlpha(g, 0.25f); }, gem},
      {"gem hidden", [&] { g.Renderer->SetActive(g, false); }, gem},
      {"gem light angle", [&] { g.Renderer->SetLightAngle(g, 0.125f); }, gem},
      {"gem size and alpha", [&] { g.Renderer->SetSizeAlpha(g, {0.5f, 1, 2, 0.25f}); }, gem},
      {"a second gem", [&] { Gem(); }, gem},
      {"shadow alpha", [&] { s.Renderer->SetAlpha(s, 0.5f); }, shadows},
      {"shadow hidden", [&] { s.Renderer->SetActive(s, false); }, shadows},
      {"shadow removed", [&] { other.Renderer->RemoveSprite(other); }, shadows},
      {"sparkle blink", [&] { k.Renderer->StartBlinking(k, 45, {1, 1}); }, sparkles},
      {"sparkle fading", [] {}, sparkles},
      {"blur moved", [&] { b.Renderer->SetPosition(b, {3, 0}); }, blurred},
      {"blur streak ends", [] {}, blurred},
  };
  for (const Case& c : cases) {
    const uint64_t before = c.drawnStamp();
    c.run();
    Frame();
    EXPECT_NE(c.drawnStamp(), before) << c.write;
  }
  const auto blurDrawn = b.Renderer->GetMeshRenderer()->PropertyBlock().GetVectorArray(GPURendererGemBlur::BlurDataProperty);
  EXPECT_EQ(blurDrawn[static_cast<size_t>(b.index)], (Vector4{}));  // the streak ended

  // Nothing written: no renderer has anything to upload, the blink's fade aside, and no block
  // is told of a change.
  Frames(40);  // the blink is over
  Frame();
  const std::vector<std::function<uint64_t()>> all = {gem, shadows, sparkles, blurred};
  std::vector<uint64_t> still;
  for (const auto& stamp : all) still.push_back(stamp());
  EXPECT_FALSE(g.Renderer->HasChangesToUpload());
  // A write only marks the renderer as changed. The block keeps its stamp until the frame's
  // upload, so several writes in a frame cost one redraw.
  g.Renderer->SetAlpha(g, 0.75f);
  EXPECT_TRUE(g.Renderer->HasChangesToUpload());
  EXPECT_EQ(gem(), still[0]);  // until the upload
  EXPECT_FALSE(s.Renderer->HasChangesToUpload());
  EXPECT_FALSE(k.Renderer->HasChangesToUpload());
  EXPECT_FALSE(b.Renderer->HasChangesToUpload());
  Frame();
  EXPECT_NE(gem(), still[0]);
  // Starts at 1 because entry 0 is the gem renderer, the only one written: its upload must leave
  // the other families' stamps alone.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(all[i](), still[i]) << i;
}

TEST_F(GPURendererTest, AnEmbossAlphaIsDrawnAfterTheNextUpload) {
  auto& parent = Engine::GameObject::Create("Board");
  auto& slot = Engine::GameObject::Create("Slot");
  const std::vector<const Engine::Transform*> transforms{&slot.GetTransform()};
  const std::vector<std::shared_ptr<Engine::Sprite>> sprites{WholeSprite(8, 8)};
  const auto e = GPURendererEmboss::CreateEmbossFromSparvoSlotViewData(
      parent.GetTransform(), transforms, sprites, GPURendererEmboss::GetNewMaterialWithVisibleInsideMask(), layer, 1)[0];
  Frame();
  auto drawn = [&] {
    return e.Renderer->GetMeshRenderer()->PropertyBlock().GetVectorArray(GPURendererEmboss::AlphasProperty)[0];
  };
  // The first component is 1 while the emboss is shown and the second is its alpha. As the two are
  // apart, hiding below turns {1, 0.5} into {0, 0.5} and the alpha survives without the gem
  // family's signed form.
  EXPECT_EQ(drawn(), (Vector4{1, 1, 0, 0}));
  e.Renderer->SetAlpha(e, 0.5f);
  Frame();
  EXPECT_EQ(drawn(), (Vector4{1, 0.5f, 0, 0}));
  e.Renderer->SetActive(e, false);
  Frame();
  EXPECT_EQ(drawn(), (Vector4{0, 0.5f, 0, 0}));
  EXPECT_FALSE(e.Renderer->HasChangesToUpload());
}

TEST_F(GPURendererTest, EmbossesBakeIntoRenderersOfAThousandWithHandlesInSlotOrder) {
  auto& parent = Engine::GameObject::Create("Board");
  const int n = 2500;
  std::vector<std::unique_ptr<Engine::GameObject*>> unused;
  std::vector<const Engine::Transform*> transforms;
  // The sprite is the left 32 x 32 pixels of a 64 pixel wide texture, so its u runs from 0 to 0.5,
  // and its pivot is its centre.
  auto sprite = Engine::Sprite::Create(Engine::Texture2D::Create(64, 32), {0, 0, 32, 32}, {0.5f, 0.5f}, 16);
  std::vector<std::shared_ptr<Engine::Sprite>> sprites(n, sprite);
  for (int i = 0; i < n; ++i) {
    auto& slot = Engine::GameObject::Create("Slot");
    // The slots stand in rows of 50, one unit apart, which puts slot 0 at the origin.
    slot.GetTransform().SetLocalPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
    if (i == 1) slot.GetTransform().SetLocalScale({-1, 1, 1});
    transforms.push_back(&slot.GetTransform());
  }
  const auto material = GPURendererEmboss::GetNewMaterialWithVisibleInsideMask();
  EXPECT_EQ(material->GetInt("_StencilComp"), 4);
  const auto handles = GPURendererEmboss::CreateEmbossFromSparvoSlotViewData(parent.GetTransform(), transforms, sprites,
                                                                             material, layer, 1);
  ASSERT_EQ(handles.size(), 2500u);
  const auto& renderers = GPURendererEmboss::Renderers();
  ASSERT_EQ(renderers.size(), 3u);
  EXPECT_EQ(renderers[0]->UsedSlotsCount(), 1000);
  EXPECT_EQ(renderers[1]->UsedSlotsCount(), 1000);
  EXPECT_EQ(renderers[2]->UsedSlotsCount(), 500);
  // These renderers differ in hash although sprite, material, layer and order are the same,
  // whereas a full sprite renderer shares its hash with the one that takes its overflow.
  EXPECT_NE(renderers[0]->RendererHash, renderers[1]->RendererHash);
  // Handle i belongs to renderer i / 1000 at index i % 1000, so handle 2345 is slot 345 of the
  // third renderer. The caller can match handles to its own slots by position alone.
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(handles[static_cast<size_t>(i)].Renderer, renderers[static_cast<size_t>(i / 1000)].get());
    ASSERT_EQ(handles[static_cast<size_t>(i)].index, i % 1000);
  }
  EXPECT_EQ(renderers[2]->SceneObject()->GetTransform().Parent(), &parent.GetTransform());
  EXPECT_EQ(handles[7].Renderer->GetAlphas(handles[7]), (Vector4{1, 1, 0, 0}));

  // Quad 0 at (0, 0): 2 x 2 units (32 px at 16 per unit); quad 1 mirrored left to right.
  const auto& mesh = *renderers[0]->SceneObject()->GetComponent<Engine::MeshFilter>()->SharedMesh();
  EXPECT_EQ(mesh.Vertices()[0], (Engine::Vector3{-1, -1, 0}));
  EXPECT_EQ(mesh.Vertices()[3], (Engine::Vector3{1, 1, 0}));
  EXPECT_EQ(mesh.Vertices()[7].z, 1);
  EXPECT_EQ(mesh.UV()[0], (Vector2{0, 0}));      // bottom-left
  EXPECT_EQ(mesh.UV()[1], (Vector2{0.5f, 0}));   // bottom-right: the sprite is the left half
  // The mirroring shows in the texture coordinates: the left corner of quad 1 takes u = 0.5 and
  // the right one u = 0.
  EXPECT_EQ(mesh.UV()[4], (Vector2{0.5f, 0}));   // mirrored: bottom-left takes bottom-right
  EXPECT_EQ(mesh.UV()[5], (Vector2{0, 0}));
  const auto& last = *renderers[2]->SceneObject()->GetComponent<Engine::MeshFilter>()->SharedMesh();
  // The mesh has quads for its full capacity, but only 500 slots of this renderer are used. Slot
  // 600 has its first corner at the origin and not half a unit off, and its z still holds the slot
  // number.
  EXPECT_EQ(last.Vertices()[4 * 600], (Engine::Vector3{0, 0, 600}));  // beyond the used slots

  // The renderer list belongs to the family and not to a test, so it is emptied explicitly here.
  GPURendererEmboss::DestroyAllGPUEmbossRenderers();
  EXPECT_TRUE(GPURendererEmboss::Renderers().empty());
}

}  // namespace
