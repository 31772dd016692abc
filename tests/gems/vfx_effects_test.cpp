// The effect catalogue's formulas on the real templates: sparkle frame shares, drop burst
// counts, the text sweep's path and radius, focus rates and the colour rules.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/color_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/vfx_manager.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::VFX;
constexpr float kPi = std::numbers::pi_v<float>;

class VFXEffectsTest : public Testing::EngineTest {};

// The half lengths are a = w/2 - r and b = h/2 - r, neither below zero, and the outline is 4a + 4b
// + 2 * pi * r. Each stretch's share is its own length over that outline: 2a for a horizontal
// edge, 2b for a vertical one, a quarter circle for a corner.
TEST(RectParticleLayoutTest, SharesFollowTheStretchesLengths) {
  // Inputs are width, height and corner radius; a and b are half the straight lengths, and the
  // last three are the share of one horizontal edge, one vertical edge and one corner.
  struct Case {
    float w, h, r;
    float a, b, edgeX, edgeY, corner;
  };
  // The outline of the first case: with a = 70 and b = 0, the two horizontal edges give 280 and
  // the four corners make a full circle of radius 30, which is 60 * pi.
  const float p1 = 60 * kPi + 280;
  const Case cases[] = {
      {200, 60, 30, 70, 0, 0, 140 / p1, 15 * kPi / p1},
      {100, 100, 0, 50, 50, 0.25f, 0.25f, 0},
      // The radius beyond half the height clamps the straight lengths at zero.
      {40, 20, 30, 0, 0, 0, 0, 0.25f},
      // Nothing to frame: nothing is emitted.
      {0, 0, 5, 0, 0, 0, 0, 0},
      {0, 60, 0, 0, 30, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " r " << c.r);
    const auto l = RectParticleSystem::ComputeLayout(c.w, c.h, c.r);
    EXPECT_NEAR(l.a, c.a, 1e-4f);
    EXPECT_NEAR(l.b, c.b, 1e-4f);
    EXPECT_NEAR(l.edgeX, c.edgeX, 1e-5f);
    EXPECT_NEAR(l.edgeY, c.edgeY, 1e-5f);
    EXPECT_NEAR(l.corner, c.corner, 1e-5f);
    // Two edges of each kind and four corners make up the frame, so the weighted shares must add
    // up to 1 for the particles to be divided without loss.
    const float sum = 2 * l.edgeX + 2 * l.edgeY + 4 * l.corner;
    if (c.w > 0 && c.h > 0) {
      EXPECT_NEAR(sum, 1, 1e-5f);
    }
    // Also covers the cases skipped above: an empty rectangle must give zeros, not the NaN of a
    // division by a zero outline.
    EXPECT_TRUE(std::isfinite(sum));
  }
}

// A 200 by 60 rectangle with radius 30 has half lengths 70 and 0, so the short sides are entirely
// rounded and the numbers of the layout test can be followed onto the real particle systems.
TEST_F(VFXEffectsTest, ASparkleFramePlacesItsStretchesAroundTheRectangle) {
  auto& canvas = Engine::GameObject::Create("button");
  auto& rect = canvas.ReplaceTransform<Engine::UI::RectTransform>();
  rect.SetSizeDelta({200, 60});
  auto& frame = VFXManager::Get<RectParticleSystem>();
  frame.PlayOnRect(rect, 30, {0.2f, 0.6f, 1, 1});
  EXPECT_EQ(frame.GetTransform().Parent(), &rect);
  EXPECT_EQ(frame.leftEdgeParticles->GetTransform().LocalPosition(), (Engine::Vector3{-100, 0, 0}));
  // Corners sit at the centre of their arc, not at the rectangle's corner: (100 - 30, 30 - 30)
  // gives (70, 0).
  EXPECT_EQ(frame.topRightCornerParticles->GetTransform().LocalPosition(), (Engine::Vector3{70, 0, 0}));
  EXPECT_EQ(frame.bottomEdgeParticles->GetTransform().LocalPosition(), (Engine::Vector3{0, -30, 0}));
  // The shape radius means two things: half the straight length for an edge, the rounding radius
  // for a corner.
  EXPECT_FLOAT_EQ(frame.topEdgeParticles->SparklesSystem()->shape.radius, 70);
  EXPECT_FLOAT_EQ(frame.topLeftCornerParticles->StarsSystem()->shape.radius, 30);
  // The left edge has no straight length left, so its share and its burst are zero.
  EXPECT_EQ(frame.leftEdgeParticles->SparklesSystem()->emission.GetBurst(0).count, 0);
  const int top = frame.topEdgeParticles->SparklesSystem()->emission.GetBurst(0).count;
  // The share is about 0.3 of the default rate, and the cast drops the fraction, as the burst
  // holds whole particles.
  EXPECT_EQ(top, static_cast<int>(frame.topEdgeParticles->sparklesDefaultRate * 140 / (60 * kPi + 280)));
  EXPECT_TRUE(frame.topEdgeParticles->SparklesSystem()->IsPlaying());
}

TEST_F(VFXEffectsTest, DropBurstCountsScaleWithGemWidthZoomAndDensity) {
  auto& drop = VFXManager::Get<DropGemParticleSystem>();
  // The template's counts are read before anything is scaled, as they are the base for every
  // expected value below.
  const int sparkles = drop.sparklesSystem->emission.GetBurst(0).count;
  const int highlights = drop.hightlightsSystem->emission.GetBurst(0).count;
  ASSERT_GT(sparkles, 0);
  EXPECT_FLOAT_EQ(DropGemParticleSystem::sparklesEmission, static_cast<float>(sparkles));
  struct Case {
    float width, zoom, density, factor;
  };
  // The factor is width / 73 * zoom * density. The last case multiplies all three: 0.5 * 2 * 2 =
  // 2.
  const Case cases[] = {{73, 1, 1, 1}, {146, 1, 1, 2}, {73, 2, 1, 2}, {73, 1, 0.5f, 0.5f}, {36.5f, 2, 2, 2}};
  for (const Case& c : cases) {
    // Zoom is held by the shared manager, not by the effect, and has to be set before
    // UpdateEmission for the new count to include it.
    VFXManager::Instance().screenScale = c.zoom;
    drop.SetDensity(c.density);
    drop.UpdateEmission(c.width / drop.defaultVroskSize);
    // Each count is worked out from the template's count, so the cases do not compound as the same
    // effect goes through them in turn; the fraction is cut off.
    EXPECT_EQ(drop.sparklesSystem->emission.GetBurst(0).count, static_cast<int>(sparkles * c.factor)) << c.width;
    EXPECT_EQ(drop.hightlightsSystem->emission.GetBurst(0).count, static_cast<int>(highlights * c.factor));
  }
  // Particle scale always scales the template's sizes, never a previous scaling.
  const auto size = DropGemParticleSystem::sparklesStartSize;
  drop.SetParticleScale(2);
  // A second scaling on top of the first would give 6; the expected 3 shows that the last call
  // alone counts.
  drop.SetParticleScale(3);
  EXPECT_FLOAT_EQ(drop.sparklesSystem->main.startSize.constantMax, 3 * size.constantMax);
  EXPECT_FLOAT_EQ(drop.sparklesSystem->velocityOverLifetime.speedModifierMultiplier, 3);
}

// The first half of the duration follows (1 - cos(pi * x)) / 2, where x runs from 0 to 1 over that
// half. At 0.0875 of 0.7, x is 0.25 and the height about 0.146, below the 0.25 a straight line
// would give. The second half drops evenly back to 0.
TEST(ShowTextHeightTest, RisesInOutSineThenFallsLinearly) {
  struct Case {
    float t, f;
  };
  const Case cases[] = {{0, 0}, {0.175f, 0.5f}, {0.35f, 1}, {0.525f, 0.5f}, {0.7f, 0}, {0.0875f, (1 - std::cos(kPi / 4)) / 2}};
  for (const Case& c : cases) EXPECT_NEAR(ShowTextParticleSystem::HeightFactor(c.t, 0.7f), c.f, 1e-5f) << c.t;
}

TEST_F(VFXEffectsTest, ATextSweepCrossesTheWordAndEndsSwapped) {
  auto& sweep = VFXManager::Get<ShowTextParticleSystem>();
  // Twenty steps make up the 0.7 s sweep, so ten of them reach the middle exactly.
  const float dt = 0.7f / 20;
  Frame(dt);  // the sweep steps by the frame's duration
  sweep.PlayOn(Engine::Vector3{10, 20, 0}, Engine::Quaternion::Identity(), {1, 0.8f, 0.2f, 1}, 100, 30);
  EXPECT_EQ(sweep.GetTransform().Position(), (Engine::Vector3{10, 20, 0}));
  // The two groups start on opposite sides of the word and cross, each ending where the other
  // began.
  EXPECT_FLOAT_EQ(sweep._leftSystemsTransform->LocalPosition().x, -80);
  EXPECT_FLOAT_EQ(sweep._rightSystemsTransforms->LocalPosition().x, 80);
  // The radius is the given height times the height factor: 0 at the start, the full 30 in the
  // middle and 0 again at the end.
  EXPECT_FLOAT_EQ(sweep._leftSparklesSystem->shape.radius, 0);
  Frames(10, dt);  // t = 0.35: the middle
  EXPECT_NEAR(sweep._leftSparklesSystem->shape.radius, 30, 0.05f);
  EXPECT_NEAR(sweep._leftSystemsTransform->LocalPosition().x, 0, 0.01f);
  // Two frames more than the ten that remain, so rounding in the summed steps cannot leave the
  // sweep just short of its end.
  Frames(12, dt);
  EXPECT_FLOAT_EQ(sweep._leftSystemsTransform->LocalPosition().x, 80);
  EXPECT_FLOAT_EQ(sweep._rightSystemsTransforms->LocalPosition().x, -80);
  EXPECT_FLOAT_EQ(sweep._rightStarsSystem->shape.radius, 0);
  // Emission stops when the sweep ends, but living particles are not cleared, so the effect is not
  // yet finished at this point.
  EXPECT_FALSE(sweep._leftSparklesSystem->IsEmitting());
  EXPECT_TRUE(sweep._leftSparklesSystem->IsAlive()) << "the last particles finish their life";

  // Releasing puts the group back at the origin, so the next user of the pooled effect does not
  // inherit the end position.
  VFXManager::Release(sweep);
  EXPECT_EQ(sweep._leftSystemsTransform->LocalPosition(), Engine::Vector3{});
}

// After five steps of 0.035 s the sweep is a quarter through, so both groups would still be moving
// if one were not lost.
TEST_F(VFXEffectsTest, ASweepWhoseGroupIsDestroyedStopsWithoutMovingTheOther) {
  auto& sweep = VFXManager::Get<ShowTextParticleSystem>();
  sweep.PlayOn(Engine::Vector3{}, Engine::Quaternion::Identity(), Engine::Color::White(), 100, 30);
  Frames(5, 0.035);
  const Engine::Vector3 right = sweep._rightSystemsTransforms->LocalPosition();
  // Destroyed at once rather than at the end of the frame, so the very next step already meets the
  // missing group.
  Engine::DestroyImmediate(&sweep._leftSystemsTransform->GetGameObject());
  Frames(3, 0.035);
  // Exact equality: the surviving group must not take even one more step, and its emission stops
  // as well.
  EXPECT_EQ(sweep._rightSystemsTransforms->LocalPosition(), right);
  EXPECT_FALSE(sweep._rightSparklesSystem->IsEmitting());
}

// The rate is the default rate times radius / 200. It grows with the radius and not with the area,
// so doubling to 400 doubles the rate, and each call starts from the default rate rather than the
// last one set.
TEST_F(VFXEffectsTest, FocusRateFollowsTheRadius) {
  auto& focus = VFXManager::Get<FocusParticleSystem>();
  struct Case {
    float radius, factor;
  };
  for (const Case c : {Case{100, 0.5f}, Case{200, 1}, Case{400, 2}}) {
    focus.SetRadius(c.radius);
    EXPECT_FLOAT_EQ(focus._starsSystem->emission.rateOverTime.Constant(), focus._starsDefaultRate * c.factor);
    EXPECT_FLOAT_EQ(focus._starsSystem->shape.radius, c.radius);
  }
}

TEST_F(VFXEffectsTest, ColourRules) {
  // The aura: the colour's hue at saturation and value 0.95, alpha 0.5.
  auto& aura = VFXManager::Get<AuraParticleSystem>();
  struct Case {
    Engine::Color in;
    float hue;
  };
  // Only the hue survives. The dark green has saturation 0.8, value 0.5 and alpha 0.3, all three
  // of which are replaced.
  for (const Case c : {Case{{1, 0, 0, 1}, 0}, Case{{0.1f, 0.5f, 0.1f, 0.3f}, 1 / 3.0f}, Case{{0.2f, 0.2f, 0.9f, 1}, 2 / 3.0f}}) {
    aura.SetColor(c.in);
    const Engine::Color got = aura._haloSystem->main.startColor.colorMax;
    float h, s, v;
    Engine::ColorUtility::RGBToHSV(got, h, s, v);
    EXPECT_NEAR(h, c.hue, 1e-3f);
    EXPECT_NEAR(s, 0.95f, 1e-3f);
    EXPECT_NEAR(v, 0.95f, 1e-3f);
    EXPECT_FLOAT_EQ(got.a, 0.5f);
  }
  // The halo keeps white-to-orange whatever the colour.
  auto& halo = VFXManager::Get<HaloParticleSystem>();
  halo.SetColor({0, 0, 1, 1});
  for (auto* ps : {halo._slowHaloSystem, halo._haloSystem, halo._starsSystem}) {
    EXPECT_EQ(ps->main.startColor.colorMin, Engine::Color::White());
    EXPECT_EQ(ps->main.startColor.colorMax, (Engine::Color{1, 0.576f, 0.063f, 1}));
  }
  // The background is the one part that takes the given colour, with its alpha set to 0.6.
  EXPECT_EQ(halo._background->GetColor(), (Engine::Color{0, 0, 1, 0.6f}));
  // A highlight's sparkles are white when born and take the colour by 0.4 of their life.
  auto& highlight = VFXManager::Get<HighlightParticleSystem>();
  highlight.SetColor({1, 0, 0, 1});
  const auto& g = highlight._sparklesSystem->colorOverLifetime.color;
  const Engine::Color born = g.Evaluate(0, 1), later = g.Evaluate(0.4f, 1);
  // Alpha is replaced by 1 on the gradient's colours because this rule concerns red, green and
  // blue only.
  EXPECT_EQ((Engine::Color{born.r, born.g, born.b, 1}), Engine::Color::White());
  EXPECT_EQ((Engine::Color{later.r, later.g, later.b, 1}), (Engine::Color{1, 0, 0, 1}));
}

TEST_F(VFXEffectsTest, EveryEffectHasItsTemplate) {
  auto& manager = VFXManager::Instance();
  for (const char* name :
       {"AmbientExplosionParticleSystem", "AuraParticleSystem", "DragHighlightParticleSystem", "DragTrailParticleSystem",
        "DropGemParticleSystem", "FallingParticleSystem", "FanParticleSystem", "FocusParticleSystem",
        "GemCardParticleSystem", "HaloParticleSystem", "HighlightParticleSystem", "LaunchCollectedGemParticleSystem",
        "PaintParticleSystem", "RectParticleSystem", "RectStarsParticleSystem", "ShowTextParticleSystem",
        "SquareBorderParticleSystem", "StarParticleSystem", "SparvoRayParticleSystem"}) {
    auto& effect = manager.GetByName(name);
    // typeid on a reference gives the dynamic type, so this proves that the template under each
    // name carries the effect class of that name. Get and GetByName rely on the two agreeing.
    EXPECT_EQ(Engine::SimpleTypeName(typeid(effect)), name);
    EXPECT_FALSE(effect.SubParticleSystems.empty()) << name;
  }
}

}  // namespace
