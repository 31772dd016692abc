// The gem base with its UI and scene back-ends, over the content build's catalogue.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_behaviour.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/views/custom_ui_gem.h"
#include "gems/views/gem_manager.h"
#include "gems/views/gem_tween_extensions.h"
#include "gems/views/gpu_gem_impl.h"
#include "gems/views/scene_gem_impl.h"
#include "gems/views/ui_gem_impl.h"
#include "tests/gems/gem_test_support.h"

namespace {

using namespace Velmo::Gems;
using Engine::Vector2;

// The base class has loaded the gem bundles before this constructor runs, so the tests can create
// gems at once. Gems created under the canvas get the UI back-end.
class GemViewsTest : public Testing::GemBundlesTest {
 protected:
  GemViewsTest() {
    auto& canvasObject = Engine::UI::CreateUIObject("Canvas");
    canvasObject.AddComponent<Engine::UI::Canvas>();
    canvas = &canvasObject.GetTransform();
  }

  // Expected sizes and offsets are read from this gem's record, so the tests do not depend on
  // which gem comes first in the catalogue.
  static const std::string& Id() { return GemDB::Instance().data().order.front(); }
  // The unchecked cast relies on the factory choosing UIGemImpl under a canvas, which the first
  // test verifies.
  UIGemImpl& UIGem() { return static_cast<UIGemImpl&>(Gem::Instantiate(Id(), canvas)); }
  static Vector2 SizeOf(Engine::UI::Image* image) {
    return static_cast<Engine::UI::RectTransform&>(image->GetTransform()).SizeDelta();
  }

  Engine::Transform* canvas;
};

TEST_F(GemViewsTest, TheFactoryChoosesTheBackEndByTheParent) {
  Gem& ui = Gem::Instantiate(Id(), canvas);
  EXPECT_NE(dynamic_cast<UIGemImpl*>(&ui), nullptr);
  EXPECT_EQ(ui.GetGameObject().Name(), "Gem");
  EXPECT_EQ(ui.GetTransform().Parent(), canvas);
  auto& plain = Engine::GameObject::Create("Board");
  EXPECT_NE(dynamic_cast<GPUGemImpl*>(&Gem::Instantiate(Id(), &plain.GetTransform())), nullptr);
  EXPECT_NE(dynamic_cast<GPUGemImpl*>(&Gem::Instantiate(Id(), nullptr)), nullptr);
  // No frame has run since the three gems were created, so registration cannot wait for an update.
  EXPECT_EQ(GemManager::Instance()->GemCount(), 3u);  // registered at once
  EXPECT_THROW(Gem::Instantiate("brillant-999", canvas), std::out_of_range);
}

TEST_F(GemViewsTest, PicturesScaleByTheLargerSideOverTheReferenceSize) {
  UIGemImpl& ui = UIGem();
  ui.SetSize({148, 100});
  const GemInfos& infos = GemDB::GetGemInfos(Id());
  // The larger side decides: 148 / 74 = 2 for both axes, so the picture keeps its proportions
  // although the frame is 148 x 100.
  EXPECT_EQ(SizeOf(ui.GemImage()), infos.size * 2.0f);
  EXPECT_EQ(ui.RectFrame().SizeDelta(), (Vector2{148, 100}));
  EXPECT_EQ(SizeOf(ui.ShadowImage()), (Vector2{148, 148}));  // shadows are drawn at 74 x 74
  SceneGemImpl& scene = SceneGemImpl::Instantiate(Id(), nullptr);
  scene.SetSize({148, 100});
  EXPECT_EQ(scene.GemRenderer()->Size(), infos.size * 2.0f);
  EXPECT_EQ(scene.ShadowRenderer()->Size(), (Vector2{148, 148}));
}

TEST_F(GemViewsTest, AngleOffsetBringsTheUIGemsAlphaBackButNotTheShadows) {
  UIGemImpl& gem = UIGem();
  gem.SetAlpha(0.5f);
  gem.AddAngleOffset(30);
  EXPECT_EQ(gem.GemImage()->Color().a, 1);
  // The rotation travels in the red channel of the picture's colour. Writing it sets a new colour
  // with alpha 1, and the 0.5 set earlier is lost there.
  EXPECT_FLOAT_EQ(gem.GemImage()->Color().r, gem.RandomVirtualRotation());
  EXPECT_EQ(gem.ShadowImage()->Color().a, 0.5f);
}

TEST_F(GemViewsTest, ShadowsKeepOneScreenDirectionWhateverTheGemsTurn) {
  const auto& offset = GemDB::GetGemInfos(Id()).shadowOffset;
  SceneGemImpl& scene = SceneGemImpl::Instantiate(Id(), nullptr);
  scene.SetSize({74, 74});
  scene.GetTransform().SetLocalEulerAngles({0, 0, 90});
  // No frame runs in this test, so the shadow has to be adapted by hand after the turn.
  scene.AdaptShadowPosition();
  const auto local = scene.ShadowRenderer()->GetTransform().LocalPosition();
  EXPECT_NEAR(local.x, -offset[0], 1e-4f);  // (-sin - cos) x
  EXPECT_NEAR(local.y, offset[1], 1e-4f);   // (sin - cos) y
  // On screen, turned with the gem by 90 degrees: (-oy, -ox).
  const auto world = scene.ShadowRenderer()->GetTransform().Position();
  EXPECT_NEAR(world.x, -offset[1], 1e-4f);
  EXPECT_NEAR(world.y, -offset[0], 1e-4f);

  UIGemImpl& ui = UIGem();
  ui.SetSize({148, 148});
  ui.GetTransform().SetLocalEulerAngles({0, 0, 90});
  ui.AdaptShadowPosition();
  const auto anchored = static_cast<Engine::UI::RectTransform&>(ui.ShadowImage()->GetTransform()).AnchoredPosition();
  // (-ox, -oy) turned by -90 degrees, times 2.
  EXPECT_NEAR(anchored.x, -2 * offset[1], 1e-3f);
  // The gem's own turn of 90 degrees maps (x, y) to (-y, x), which brings this back to (-2 ox, -2
  // oy) on screen. The factor 2 is 148 / 74.
  EXPECT_NEAR(anchored.y, 2 * offset[0], 1e-3f);
}

TEST_F(GemViewsTest, SwitchingToTheSameKindReleasesTheMaterialFirst) {
  SceneGemImpl& gem = SceneGemImpl::Instantiate(Id(), nullptr);
  const auto before = gem.GemRenderer()->SharedMaterial();
  gem.SetGemData(Id());
  // Releasing first drops the count to zero, so the old material goes and another is made.
  // Acquiring first would have kept the count above zero and returned the same one.
  EXPECT_NE(gem.GemRenderer()->SharedMaterial(), before);  // its only user: made anew
  // Still one user after the switch: a count of 2 would mean that the old reference had leaked.
  EXPECT_EQ(GemMaterial::SharedRefCount(Id()), 1);
  EXPECT_EQ(GemMaterial::RefCount(Id()), 1);
  Engine::DestroyImmediate(&gem.GetGameObject());
  EXPECT_EQ(GemMaterial::RefCount(Id()), 0);
}

TEST_F(GemViewsTest, DOSizeGrowsTheGemToCatalogueSize) {
  UIGemImpl& gem = UIGem();
  GemTweenExtensions::DOSize(gem, 0, 74, 0.3f);
  // At 60 frames a second the 0.3 s tween takes 18 frames, so 20 carry it past its end. The fade
  // below takes 6 of its 10.
  Frames(20);
  EXPECT_EQ(gem.Size(), (Vector2{74, 74}));
  EXPECT_EQ(SizeOf(gem.GemImage()), GemDB::GetGemInfos(Id()).size);
  GemTweenExtensions::DOFade(gem, 0.25f, 0.1f);
  Frames(10);
  EXPECT_FLOAT_EQ(gem.Alpha(), 0.25f);
}

TEST_F(GemViewsTest, UISparkleBlinksForHalfASecond) {
  UIGemImpl& gem = UIGem();
  gem.SetSize({74, 74});
  int frames = 0;
  // The start of a blink is random, so wait for one, but at most 600 frames: a gem that never
  // blinks fails the assertion instead of hanging the test.
  while (!gem.IsSparkleBlinking() && frames < 600) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(gem.IsSparkleBlinking());
  EXPECT_GT(gem.SparkleImage()->Color().a, 0.5f);
  // Without this a new blink could follow the first and hide its end. Half a second is 30 frames:
  // after 27 more the blink still runs, after 31 it is over.
  gem.SetEnableSparkle(false);  // no new blink; the running one goes on
  Frames(27);
  EXPECT_TRUE(gem.IsSparkleBlinking());
  Frames(4);
  EXPECT_FALSE(gem.IsSparkleBlinking());
}

// A complete record except for _sparkles, which stays empty so that the gem has no sparkle frames.
CustomUIGemData LogoData() {
  CustomUIGemData data;
  data._gemTexture = Engine::Texture2DArray::Create(8, 8, 16);
  data._shadow = GemDB::GetShadowSprite(GemDB::Instance().data().order.front());
  data._sparkle = GemDB::GetSparkleSprite();
  data._key = "brillant-logo";
  data._name = "logo";
  data._pack = "sparvo";
  data._oblongColorTop = {1, 0.5f, 0, 1};
  data._averageColor = {0.0625f, 1, 0.75f, 0.2f};
  data._date = "01/01";
  data._shadowOffset = {2, 3};
  data._size = {60, 60};
  return data;
}

TEST_F(GemViewsTest, HandDescribedGemHasItsOwnRecordAndNoSparkleWithoutFrames) {
  CustomUIGemData data = LogoData();
  // Channels are rounded to the nearest byte: 0.5 x 255 = 127.5 becomes 128, hex 80.
  EXPECT_EQ(data.OblongColorTopHex(), "#FF8000");
  // 0.0625 x 255 = 15.9 gives 10 and 0.75 x 255 = 191.25 gives BF; the alpha of 0.2 is left out.
  EXPECT_EQ(data.AverageColorHex(), "#10FFBF");
  CustomUIGemImpl& gem = CustomUIGemImpl::Instantiate(data, canvas);
  EXPECT_EQ(gem.GetGameObject().Name(), "CustomGem");
  EXPECT_EQ(gem.ID(), "brillant-logo");
  gem.SetSize({74, 74});
  EXPECT_EQ(SizeOf(gem.GemImage()), (Vector2{60, 60}));  // the record's size at reference size
  // The request is refused rather than stored: the property reads back false, and no blink starts
  // in the 400 frames below.
  gem.SetEnableSparkle(true);
  EXPECT_FALSE(gem.EnableSparkle());
  EXPECT_FALSE(gem.SparkleImage()->Enabled());
  Frames(400);
  EXPECT_FALSE(gem.IsSparkleBlinking());

  CustomUIGemData twice = LogoData();
  // Two entries share the key "3". Building the record must throw instead of silently keeping one
  // of them.
  twice._sparkles = {{"3", {1, 2}}, {"3", {4, 5}}};
  EXPECT_THROW(twice.GemInfos(), std::invalid_argument);
}

// A gem whose back-end provides nothing.
class BareGem : public Gem {
 public:
  // Reaches the base GetBounds, which this class does not override.
  void Bounds() { GetBounds(); }
};

TEST_F(GemViewsTest, BaseOperationsABackEndLacksFailNamingThem) {
  BareGem& bare = Engine::GameObject::Create("Bare").AddComponent<BareGem>();
  // A try block instead of EXPECT_THROW because the message is compared too; FAIL catches a call
  // that returns normally.
  try {
    bare.Bounds();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "'GetBounds' method should always be overwritted");
  }
  EXPECT_THROW(bare.SetSortingLayer("GAME_BOARD"), std::logic_error);
  // Unlike the two calls above, this one has a harmless default; an exception here would fail the
  // test.
  bare.UpdateGem();  // does nothing
}

}  // namespace
