// GPU gems over the content build's catalogue and gem bundles.
#include "gems/views/gpu_gem_impl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/render/sorting_layers.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/gpu/gpu_sprite_space.h"
#include "gems/views/gem_manager.h"
#include "tests/gems/gem_test_support.h"

namespace {

using namespace Velmo::Gems;

class GPUGemTest : public Testing::GemBundlesTest {
 protected:
  // A gem of the catalogue whose record has sparkle frames.
  static std::string SparklingGem() {
    for (const std::string& id : GemDB::Instance().data().order)
      if (GemDB::GetGemInfos(id).sparklesInfos.HasSparkle()) return id;
    return {};
  }
  GPUGemImpl& Make(bool blur = false, Engine::Transform* parent = nullptr) {
    GPUGemImpl& gem = GPUGemImpl::Instantiate(SparklingGem(), parent, blur, {1, 2, 0});
    gem.SetSize({74, 74});
    return gem;
  }
};

TEST_F(GPUGemTest, IsMadeWithItsThreePicturesOnTheDefaultLayers) {
  GPUGemImpl& gem = Make();
  ASSERT_TRUE(gem.GemSprite().IsInitialized());
  EXPECT_FALSE(gem.GemBlurSprite().IsInitialized());
  ASSERT_TRUE(gem.ShadowSprite().IsInitialized());
  ASSERT_TRUE(gem.SparkleSprite().IsInitialized());
  EXPECT_EQ(gem.GetDepth(), (std::pair<std::string, int>{"GAME_BOARD", 50}));
  EXPECT_EQ(gem.ShadowSprite().Renderer->SortingOrder, 40);
  EXPECT_EQ(gem.SparkleSprite().Renderer->SortingOrder, 60);
  const auto prs = gem.GemSprite().Renderer->GetPRS(gem.GemSprite());
  EXPECT_EQ(prs, (Engine::Vector4{1, 2, 0, 1}));
  EXPECT_FLOAT_EQ(gem.GemSprite().Renderer->GetLightAngle(gem.GemSprite()), gem.RandomVirtualRotation());
  EXPECT_EQ(gem.GemSprite().Renderer->GetSize(gem.GemSprite()), GemDB::GetGemInfos(gem.ID()).size);
  EXPECT_EQ(GemMaterial::RefCount(gem.ID()), 1);

  const std::string id = gem.ID();
  Engine::DestroyImmediate(&gem.GetGameObject());
  EXPECT_EQ(GemMaterial::RefCount(id), 0);
  EXPECT_TRUE(GPURendererGem::Renderers().empty());  // emptied renderers went with it
  EXPECT_TRUE(GPURendererBasic::Renderers().empty());
}

TEST_F(GPUGemTest, ShadowFollowsTheScreenDirectionWhateverTheTurn) {
  GPUGemImpl& gem = Make();
  const auto& offset = GemDB::GetGemInfos(gem.ID()).shadowOffset;
  gem.GetTransform().SetLocalEulerAngles({0, 0, 90});
  gem.AdaptShadowPosition();
  gem.UpdateGem();
  // theta = 90 degrees: the local offset is (-ox, oy), turned by 90 degrees on screen: (-oy, -ox).
  const auto shadow = gem.ShadowSprite().Renderer->GetPRS(gem.ShadowSprite());
  EXPECT_NEAR(shadow.x, 1 - offset[1], 1e-4f);
  EXPECT_NEAR(shadow.y, 2 - offset[0], 1e-4f);
  EXPECT_NEAR(shadow.z, Engine::Mathf::PI / 2, 1e-5f);
}

TEST_F(GPUGemTest, HiddenShadowStaysHiddenWhenTheAlphaChanges) {
  GPUGemImpl& gem = Make();
  gem.SetEnableShadow(false);
  EXPECT_EQ(gem.ShadowSprite().Renderer->GetAlpha(gem.ShadowSprite()), 0);
  gem.SetAlpha(0.5f);
  EXPECT_EQ(gem.ShadowSprite().Renderer->GetAlpha(gem.ShadowSprite()), 0);
  EXPECT_FLOAT_EQ(gem.Alpha(), 0.5f);
}

TEST_F(GPUGemTest, UnderAnInactiveParentItIsShownAndAnimatedOnlyOnceTheParentIsActive) {
  auto& parent = Engine::GameObject::Create("Board");
  parent.SetActive(false);
  GPUGemImpl& gem = Make(false, &parent.GetTransform());
  EXPECT_LT(gem.GemSprite().Renderer->GetSizeAlpha(gem.GemSprite()).x, 0);  // hidden
  Frame();
  EXPECT_EQ(GemManager::Instance()->GemCount(), 0u);
  parent.SetActive(true);
  EXPECT_GE(gem.GemSprite().Renderer->GetSizeAlpha(gem.GemSprite()).x, 0);
  Frame();
  EXPECT_EQ(GemManager::Instance()->GemCount(), 1u);
  EXPECT_GT(gem.FrameIndex(), 0);
}

TEST_F(GPUGemTest, LayerChangeWithoutBlurMovesABlurredGemToThePlainFamilyWithItsLook) {
  GPUGemImpl& gem = Make(true);
  ASSERT_TRUE(gem.GemBlurSprite().IsInitialized());
  EXPECT_EQ(gem.GetDepth().first, "GAME_FRONT");
  EXPECT_EQ(gem.ShadowSprite().Renderer->SortingLayerIndex, Engine::SortingLayers::NameToIndex("GAME_BOARD"));
  gem.SetSize({148, 148});
  gem.SetAlpha(0.6f);
  const auto prs = gem.GemBlurSprite().Renderer->GetPRS(gem.GemBlurSprite());
  const float light = gem.GemBlurSprite().Renderer->GetLightAngle(gem.GemBlurSprite());

  gem.SetSortingLayer("GAME_BOARD");  // the blur flag is still on: stays blurred, moved
  ASSERT_TRUE(gem.GemBlurSprite().IsInitialized());
  EXPECT_EQ(gem.GetDepth().first, "GAME_BOARD");
  gem.SetBlurFlagForNextLayerChange(false);
  gem.SetSortingLayer("GAME_BACK");
  ASSERT_TRUE(gem.GemSprite().IsInitialized());
  EXPECT_FALSE(gem.GemBlurSprite().IsInitialized());
  const auto& r = *gem.GemSprite().Renderer;
  EXPECT_EQ(r.GetPRS(gem.GemSprite()), prs);
  EXPECT_FLOAT_EQ(r.GetAlpha(gem.GemSprite()), 0.6f);
  EXPECT_FLOAT_EQ(r.GetLightAngle(gem.GemSprite()), light);
  EXPECT_EQ(r.GetSize(gem.GemSprite()), GemDB::GetGemInfos(gem.ID()).size * 2.0f);
  EXPECT_EQ(gem.GetDepth(), (std::pair<std::string, int>{"GAME_BACK", 50}));
  EXPECT_EQ(gem.ShadowSprite().Renderer->SortingLayerIndex, Engine::SortingLayers::NameToIndex("GAME_BACK"));
}

// A gem that stands still keeps its sprites as last written; whatever moves or changes what
// they show is still followed in the next frame.
TEST_F(GPUGemTest, SpritesFollowEveryMoveOfTheGemOrItsParentAndAShadowTurnedBackOn) {
  auto& board = Engine::GameObject::Create("Board");
  GPUGemImpl& gem = Make(false, &board.GetTransform());
  gem.SetEnableSparkle(false);
  const auto& shadows = *gem.ShadowSprite().Renderer;
  Frame();
  Frame();
  const auto shadowAt = shadows.GetPRS(gem.ShadowSprite());
  board.GetTransform().SetLocalPosition({10, 0, 0});
  Frame();
  EXPECT_EQ(gem.GemSprite().Renderer->GetPRS(gem.GemSprite()), (Engine::Vector4{11, 2, 0, 1}));
  EXPECT_NEAR(shadows.GetPRS(gem.ShadowSprite()).x - shadowAt.x, 10, 1e-4f);
  board.GetTransform().SetLocalScale({-1, 1, 1});  // mirrored by its parent
  Frame();
  EXPECT_EQ(gem.GemSprite().Renderer->GetPRS(gem.GemSprite()), (Engine::Vector4{9, 2, 0, -1}));

  gem.SetEnableShadow(false);
  gem.GetTransform().SetPosition({20, 20, 0});
  Frame();
  const auto hiddenAt = shadows.GetPRS(gem.ShadowSprite());  // a hidden shadow is not moved
  gem.SetEnableShadow(true);
  Frame();
  EXPECT_NE(shadows.GetPRS(gem.ShadowSprite()), hiddenAt);
  EXPECT_EQ(shadows.GetPRS(gem.ShadowSprite()).w, -1);
}

TEST_F(GPUGemTest, SparkleBlinksOnAFrameThatHasOneAndFollowsTheGem) {
  GPUGemImpl& earlier = Make();  // goes while the blink runs, so the gem's walk state moves
  GPUGemImpl& gem = Make();
  const GemInfos& infos = GemDB::GetGemInfos(gem.ID());
  const auto& frames = *infos.sparklesInfos.Frames;
  int withSparkle = -1;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].x != SparkleInfos::NoSparkle) withSparkle = static_cast<int>(i);
  ASSERT_GE(withSparkle, 0);
  // The shared rotation brings the gem onto that frame within one turn (5 s).
  int frame = 0;
  auto& sparkle = *gem.SparkleSprite().Renderer;
  for (; frame < 16 * 60 && !sparkle.IsBlinking(gem.SparkleSprite()); ++frame) Frame();
  ASSERT_TRUE(sparkle.IsBlinking(gem.SparkleSprite())) << "no blink in " << frame << " frames";
  const auto texture = GemDB::GetSparkleSprite()->GetTexture();
  EXPECT_EQ(sparkle.GetSpriteSize(gem.SparkleSprite()), (Engine::Vector2(texture->Width(), texture->Height())));
  Frame();  // the blink's angle settles
  const auto before = sparkle.GetPRS(gem.SparkleSprite());
  Engine::DestroyImmediate(&earlier.GetGameObject());
  gem.GetTransform().SetPosition({5, 5, 0});
  Frame();
  const auto after = sparkle.GetPRS(gem.SparkleSprite());
  EXPECT_NEAR(after.x - before.x, 4, 1e-3f);  // it follows the gem while it blinks, at its place on the gem
  EXPECT_NEAR(after.y - before.y, 3, 1e-3f);
  EXPECT_EQ(after.z, before.z);  // at the angle it started with
  // Switching sparkles off lets the running blink fade, and no new one starts.
  gem.SetEnableSparkle(false);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(sparkle.IsBlinking(gem.SparkleSprite()));
}

// The walk starts a blink from what it keeps of the gem: a gem resized after it joined blinks
// at its new size, its sparkle placed at the sparkle frame's position at that size.
TEST_F(GPUGemTest, AWalkBlinkAfterAResizeTakesTheNewSizeAndPlace) {
  GPUGemImpl& gem = Make();
  Frame();
  gem.SetSize({148, 148});
  auto& sparkle = *gem.SparkleSprite().Renderer;
  int frame = 0;
  for (; frame < 16 * 60 && !sparkle.IsBlinking(gem.SparkleSprite()); ++frame) Frame();
  ASSERT_TRUE(sparkle.IsBlinking(gem.SparkleSprite())) << "no blink in " << frame << " frames";
  const auto texture = GemDB::GetSparkleSprite()->GetTexture();
  EXPECT_EQ(sparkle.GetSpriteSize(gem.SparkleSprite()), (Engine::Vector2(2.0f * texture->Width(), 2.0f * texture->Height())));
  Engine::Vector2 at;
  ASSERT_TRUE(GemDB::GetGemInfos(gem.ID()).sparklesInfos.IsSparkleOnFrame(gem.FrameIndex(), at));
  const auto prs = sparkle.GetPRS(gem.SparkleSprite());
  EXPECT_NEAR(prs.x, 1 + 2 * at.x, 1e-3f);
  EXPECT_NEAR(prs.y, 2 + 2 * at.y, 1e-3f);
}

TEST_F(GPUGemTest, FrameIndexAndBlinksStayWithTheGemThroughLeavingTheWalkAndLayerChanges) {
  GPUGemImpl& gem = Make();
  GPUGemImpl& other = Make();
  for (int i = 0; i < 10; ++i) Frame();
  // Taken from a registered gem at once; kept by a gem that leaves the walk, and moving again
  // once it is back.
  other.CopyAspectFrom(gem);
  EXPECT_EQ(other.FrameIndex(), gem.FrameIndex());
  const float left = gem.FrameIndex();
  gem.GetGameObject().SetActive(false);
  Frame();
  EXPECT_EQ(gem.FrameIndex(), left);
  EXPECT_NE(other.FrameIndex(), left);
  gem.GetGameObject().SetActive(true);
  Frame();
  EXPECT_GT(gem.FrameIndex(), left);
  // After a layer change the walk blinks the sparkle in its new renderer, once per blink.
  gem.SetSortingLayer("GAME_FRONT");
  auto sparkle = [&] { return gem.SparkleSprite(); };
  int frame = 0;
  for (; frame < 16 * 60 && !sparkle().Renderer->IsBlinking(sparkle()); ++frame) Frame();
  ASSERT_TRUE(sparkle().Renderer->IsBlinking(sparkle())) << "no blink in " << frame << " frames";
  const float angle = sparkle().Renderer->GetPRS(sparkle()).z;
  Frame();
  EXPECT_EQ(sparkle().Renderer->GetPRS(sparkle()).z, angle);  // the running blink is not started again
}


// Under a sprite space (the board) the sprites hold the gem's pose in that space and their
// renderers sit under it, drawing through its transform (the zoomed board screenshots show
// it): a pinch of the board writes no sprite. A gem taken out of the space goes back to the
// world's renderers.
TEST_F(GPUGemTest, InASpriteSpaceSpritesHoldTheLocalPoseAndAPinchWritesNone) {
  auto& board = Engine::GameObject::Create("Board");
  board.AddComponent<GPUSpriteSpace>();
  board.GetTransform().SetLocalPosition({100, 0, 0});
  GPUGemImpl& gem = Make(false, &board.GetTransform());  // at (1, 2) in the world
  gem.SetEnableSparkle(false);
  GPUGemImpl& loose = Make();
  Frame();
  auto prs = [&] { return gem.GemSprite().Renderer->GetPRS(gem.GemSprite()); };
  auto shadow = [&] { return gem.ShadowSprite().Renderer->GetPRS(gem.ShadowSprite()); };
  EXPECT_EQ(gem.GemSprite().Renderer->Space(), &board.GetTransform());
  EXPECT_EQ(gem.ShadowSprite().Renderer->Space(), &board.GetTransform());
  EXPECT_EQ(gem.GemSprite().Renderer->SceneObject()->GetTransform().Parent(), &board.GetTransform());
  EXPECT_NE(loose.GemSprite().Renderer, gem.GemSprite().Renderer);  // the world's renderers are others
  EXPECT_EQ(loose.GemSprite().Renderer->Space(), nullptr);
  EXPECT_EQ(prs(), (Engine::Vector4{-99, 2, 0, 1}));

  const auto shadowBefore = shadow();
  board.GetTransform().SetLocalScale({2, 2, 2});
  board.GetTransform().SetLocalPosition({0, 0, 0});
  Frame();
  EXPECT_EQ(prs(), (Engine::Vector4{-99, 2, 0, 1}));  // nothing written
  EXPECT_EQ(shadow(), shadowBefore);

  gem.GetTransform().SetLocalPosition({3, 4, 0});  // its own move within the space is
  Frame();
  EXPECT_EQ(prs(), (Engine::Vector4{3, 4, 0, 1}));

  gem.GetTransform().SetParent(nullptr, true);  // at (6, 8) in the world, scale 2
  Frame();
  EXPECT_EQ(gem.GemSprite().Renderer->Space(), nullptr);
  EXPECT_EQ(gem.ShadowSprite().Renderer->Space(), nullptr);
  EXPECT_EQ(prs(), (Engine::Vector4{6, 8, 0, 2}));
}

}  // namespace

namespace {

// The manager reads the pose only of gems whose transform reported a change: a grandparent's
// move reaches a world gem, a gem moved into a space then ignores the space's moves but not its
// own, one moved back out follows its parent again, and a gem destroyed between its move and
// the next frame is not visited (the gem made after it is written whole).
TEST_F(GPUGemTest, TheWalkHearsEveryMoveThroughReparentingAndDestruction) {
  auto& grandparent = Engine::GameObject::Create("Grandparent");
  auto& parent = Engine::GameObject::Create("Parent");
  parent.GetTransform().SetParent(&grandparent.GetTransform(), false);
  auto& board = Engine::GameObject::Create("Board");
  board.AddComponent<GPUSpriteSpace>();
  board.GetTransform().SetLocalPosition({100, 0, 0});
  GPUGemImpl& gem = Make(false, &parent.GetTransform());  // at (1, 2)
  gem.SetEnableSparkle(false);
  auto prs = [&] { return gem.GemSprite().Renderer->GetPRS(gem.GemSprite()); };
  Frame();
  EXPECT_NE(gem.GetTransform().PoseWatcher(), nullptr);

  struct Case {
    const char* what;
    std::function<void()> change;
    Engine::Vector4 written;
  };
  const Case cases[] = {
      {"the grandparent moves", [&] { grandparent.GetTransform().SetLocalPosition({10, 0, 0}); }, {11, 2, 0, 1}},
      {"into the board's space", [&] { gem.GetTransform().SetParent(&board.GetTransform(), true); }, {-89, 2, 0, 1}},
      {"the board moves", [&] { board.GetTransform().SetLocalPosition({0, 0, 0}); }, {-89, 2, 0, 1}},
      {"its own move in the space", [&] { gem.GetTransform().SetLocalPosition({3, 4, 0}); }, {3, 4, 0, 1}},
      {"back out, under the parent", [&] { gem.GetTransform().SetParent(&parent.GetTransform(), false); }, {13, 4, 0, 1}},
      {"the parent moves", [&] { parent.GetTransform().SetLocalPosition({0, 5, 0}); }, {13, 9, 0, 1}},
      {"the old space moves", [&] { board.GetTransform().SetLocalPosition({50, 0, 0}); }, {13, 9, 0, 1}},
  };
  for (const Case& c : cases) {
    c.change();
    Frame();
    EXPECT_EQ(prs(), c.written) << c.what;
  }

  GPUGemImpl& doomed = Make(false, &parent.GetTransform());
  Frame();
  doomed.GetTransform().SetLocalPosition({7, 7, 0});
  parent.GetTransform().SetLocalPosition({0, 0, 0});  // marks both
  Engine::DestroyImmediate(&doomed.GetGameObject());
  GPUGemImpl& next = Make(false, &parent.GetTransform());
  next.SetEnableSparkle(false);
  next.GetTransform().SetLocalPosition({8, 8, 0});
  Frame();
  EXPECT_EQ(prs(), (Engine::Vector4{13, 4, 0, 1}));
  EXPECT_EQ(next.GemSprite().Renderer->GetPRS(next.GemSprite()), (Engine::Vector4{18, 8, 0, 1}));
  gem.SetEnabled(false);  // leaves the walk: no watch left
  EXPECT_EQ(gem.GetTransform().PoseWatcher(), nullptr);
}

}  // namespace

namespace {

// Sparkle frames 1, 2 and 5 of seven (the last without one either), as a step keeps them.
struct SparkleTable {
  SparkleTable() {
    (*table.Frames)[1] = {3, 4};
    (*table.Frames)[2] = {-5, 6};
    (*table.Frames)[5] = {7, 0};
    step.sparkleFrames = table.Frames->data();
    step.sparkleFrameCount = static_cast<uint16_t>(table.Frames->size());
  }
  SparkleInfos table{7};
  GemManager::Step step;
};

// The walk's branch-free blink decision is the gem's own rule: a sparkle on the frame
// (SparkleInfos::IsSparkleOnFrame, at its place) that is not blinking, for every part of a
// frame, before the first frame and past the last.
TEST(SparkleStartsAtTest, AgreesWithTheSparkleRuleOnEveryPartOfAFrame) {
  const SparkleTable t;
  for (const float alpha : {0.0f, GPURendererSparkle::MinAlphaValue, 0.5f})
    for (float frame = -1.5f; frame < 8.5f; frame += 0.0625f) {
      Engine::Vector2 expected, got;
      const bool on = t.table.IsSparkleOnFrame(frame, expected) && !(alpha > GPURendererSparkle::MinAlphaValue);
      EXPECT_EQ(SparkleStartsAt(t.step, frame, alpha, got), on) << frame << " " << alpha;
      if (on) {
        EXPECT_EQ(got, expected) << frame;
      }
    }
}

// The next slice a blink waits for: no slice of a sparkle frame lies between a frame on none
// and the opening of the one named, for frames before, between and past the table's slices.
TEST(NextSparkleFrameTest, NoSliceLiesBetweenAFrameAndTheOneItWaitsFor) {
  const SparkleTable t;
  Engine::Vector2 pos;
  for (float frame = -1.5f; frame < 8.0f; frame += 1.0f / 64) {
    if (IsOnSparkleSlice(t.step, frame, pos)) continue;
    const size_t next = NextSparkleFrame(t.step, frame);
    float first = frame;  // the first frame on a slice, as the frame grows
    while (first < 8.0f && !IsOnSparkleSlice(t.step, first, pos)) first += 1.0f / 1024;
    if (first >= 8.0f) {
      EXPECT_EQ(next, t.step.sparkleFrameCount) << frame;
    } else {
      EXPECT_EQ(next, static_cast<size_t>(first + SparkleInfos::sparkleFrameDelta)) << frame;
      EXPECT_GE(first, static_cast<float>(next) - SparkleInfos::sparkleFrameDelta - 1e-6f) << frame;
    }
  }
}

}  // namespace
