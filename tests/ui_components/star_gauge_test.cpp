// The descending star gauge: thresholds from a target, star counts, slider values at the stars,
// the tag, the animated score, the themed typed view, and the stars' sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/templates.h"
#include "tests/ui/buttons/click_sound.h"
#include "tests/ui_components/component_test.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/descending_star_gauge_t.h"

namespace {

using namespace Velmo::Components;
using Velmo::UI::Extensions;
using GaugeData = DescendingStarGauge::GaugeData;

class StarGaugeTest : public Testing::ComponentTest {
 protected:
  // Init runs first, then the frame gets its size and layout, and Initialize sets the thresholds
  // last. With the default target of 25 the stars sit at scores 0, 2 and 4 and the maximum is 29,
  // which are the numbers most tests below count with. The template must carry the gauge
  // component, as the pointer is dereferenced directly.
  DescendingStarGauge& Make(int target = 25) {
    Engine::GameObject& go = Engine::Templates::Instantiate("DescendingStarGauge");
    auto& gauge = *go.GetComponent<DescendingStarGauge>();
    gauge.Init();
    Place(gauge, {240, 24}).SetLayout();
    gauge.Initialize(target);
    return gauge;
  }
  // Where a star's centre lies along the bar, as a share of its width.
  static float StarPlace(DescendingStarGauge& g, StarGauge::Star& star) {
    // Both rects are taken in world space, so the share holds even when the star and the bar have
    // different parents.
    const Engine::Rect bar = Velmo::UI::RectExtensions::GetWorldRect(*g._innerGauge);
    const Engine::Rect s = Velmo::UI::RectExtensions::GetWorldRect(star.RectFrame());
    return (s.x + s.width / 2 - bar.x) / bar.width;
  }
  // Only full opacity counts as lit, so a star caught halfway through a fade reads as unlit. The
  // cast requires the star to be a ColoredStar.
  static bool Lit(StarGauge::Star& star) { return static_cast<StarGauge::ColoredStar&>(star).Alpha() == 1; }
};

// The expected scores are 0, step, 2 x step and target + 2 x step, where step is target x
// multiplier rounded to an integer and raised to at least 1. For 30 and 0.2 the step is 6, which
// gives 0, 6, 12 and 42.
TEST_F(StarGaugeTest, ThresholdsFollowTheTarget) {
  struct Case {
    int target;
    float multiplier;
    GaugeData expected;
  };
  const Case cases[] = {
      {25, 0.1f, {0, 2, 4, 29}},  // 2.5 rounds to even
      {35, 0.1f, {0, 4, 8, 43}},  // 3.5 rounds to even
      {4, 0.1f, {0, 1, 2, 6}},    // at least one move per star
      {0, 0.1f, {0, 1, 2, 2}},
      {30, 0.2f, {0, 6, 12, 42}},
  };
  for (const Case& c : cases) {
    const GaugeData d(c.target, c.multiplier);
    EXPECT_EQ(std::tie(d.Star1Score, d.Star2Score, d.Star3Score, d.MaxScore),
              std::tie(c.expected.Star1Score, c.expected.Star2Score, c.expected.Star3Score, c.expected.MaxScore))
        << c.target;
  }
}

// The score is 29 minus the moves, held at 0. Four stars need a score above the third threshold:
// 24 moves leave 5 and give four, while 25 moves leave exactly 4 and give three.
TEST_F(StarGaugeTest, StarCountAndMovesBeyondTheMaximum) {
  DescendingStarGauge& gauge = Make(25);
  std::vector<int> counts;
  for (int moves = 0; moves <= 31; ++moves) {
    gauge.SetMove(moves, false);
    counts.push_back(gauge.GetStarCount());
  }
  // Moves 0 to 24 give four stars. Moves 25 to 31 leave the scores 4, 3, 2, 1, 0, 0, 0, and star
  // one stays even at zero, so the count ends at 1.
  std::vector<int> expected(25, 4);
  expected.insert(expected.end(), {3, 2, 2, 1, 1, 1, 1});
  EXPECT_EQ(counts, expected);
  EXPECT_EQ(gauge.RemainingMoves(), 0);
  // The move count keeps running past the maximum of 29; only the remaining moves stop at 0.
  EXPECT_EQ(gauge.MoveCount(), 31);
  // The last move count that still earns the stars is the maximum minus the threshold: 29 - 4 = 25
  // for three and 29 - 2 = 27 for two.
  EXPECT_EQ(gauge.MoveCount3Stars(), 25);
  EXPECT_EQ(gauge.MoveCount2Stars(), 27);
  EXPECT_EQ(gauge._tagText->Text(), "0");
}

// The mapping from score to fill is linear between neighbouring stars, not over the whole bar. The
// stars' places come from the layout, so the expected values are measured rather than written
// down.
TEST_F(StarGaugeTest, TheFillEndsOnEachStarAtItsThreshold) {
  DescendingStarGauge& gauge = Make(25);
  EXPECT_FLOAT_EQ(gauge.ScoreToGaugeValue(0), 0);
  EXPECT_NEAR(gauge.ScoreToGaugeValue(2), StarPlace(gauge, *gauge._star2), 1e-4);
  EXPECT_NEAR(gauge.ScoreToGaugeValue(4), StarPlace(gauge, *gauge._star3), 1e-4);
  EXPECT_FLOAT_EQ(gauge.ScoreToGaugeValue(29), 1);
  EXPECT_FLOAT_EQ(gauge._slider->Value(), 1);  // initialised full
  // Score 3 lies halfway between the thresholds 2 and 4, so the fill must end halfway between the
  // two stars.
  const float mid = gauge.ScoreToGaugeValue(3);
  EXPECT_NEAR(mid, (StarPlace(gauge, *gauge._star2) + StarPlace(gauge, *gauge._star3)) / 2, 1e-4);

  // Equal thresholds leave no room between them: a step, never a division by zero.
  gauge.Initialize(0, 3, 3, 3);
  // Scores 0 to 4 run from below the shared threshold of 3 to above it. The fill may jump there
  // but must never go backwards.
  float previous = 0;
  for (int s = 0; s <= 4; ++s) {
    const float v = gauge.ScoreToGaugeValue(s);
    EXPECT_TRUE(std::isfinite(v)) << s;
    EXPECT_GE(v, previous) << s;
    previous = v;
  }
  gauge.Initialize(0, 0, 0, 0);
  EXPECT_FLOAT_EQ(gauge.ScoreToGaugeValue(0), 0);
}

TEST_F(StarGaugeTest, ZeroScoreKeepsStarOneAndHidesTheTag) {
  DescendingStarGauge& gauge = Make(25);
  // 29 moves use up the whole maximum, so the score is 0.
  gauge.SetMove(29, false);
  EXPECT_FLOAT_EQ(gauge._slider->Value(), 0);
  EXPECT_TRUE(Lit(*gauge._star1));
  EXPECT_FALSE(Lit(*gauge._star2));
  EXPECT_FLOAT_EQ(gauge._tagCanvasGroup->Alpha(), 0);
  EXPECT_FLOAT_EQ(gauge._tagContainer->LocalScale().x, 0.01f);
  EXPECT_FLOAT_EQ(gauge._tagAnchor->AnchoredPosition().x, 0);

  // The flag is read when the score is next shown. Move 30 leaves the score at 0, so only the flag
  // can account for the tag being visible now.
  gauge._showTagOnZeroScore = true;
  gauge.SetMove(30, false);
  EXPECT_FLOAT_EQ(gauge._tagCanvasGroup->Alpha(), 1);

  // 26 moves leave a score of 3, which puts the fill's end strictly inside the bar.
  gauge.SetMove(26, false);  // the tag rides on the fill's end
  EXPECT_NEAR(gauge._tagAnchor->AnchoredPosition().x, Extensions::Width(*gauge._innerGauge) * gauge._slider->Value(), 1e-3);
  EXPECT_GT(gauge._tagAnchor->AnchoredPosition().x, 0);
}

// The second argument of AddMove marks an error; the slider animates either way. The steps go from
// score 5 at 24 moves to 2 at 27 and 0 at 29, and an interrupted animation must land on its own
// end value before the next one starts.
TEST_F(StarGaugeTest, AnimatedMovesAndErrors) {
  DescendingStarGauge& gauge = Make(25);
  gauge.SetMove(24, false);
  gauge.AddMove(3, true);  // to 27 moves: score 2
  EXPECT_EQ(gauge.ErrorCount(), 1);
  EXPECT_EQ(gauge._tagText->Text(), "5");  // the text changes at the slider's end
  gauge.AddMove(2, false);  // completes the running animation first
  EXPECT_EQ(gauge._tagText->Text(), "2");
  EXPECT_NEAR(gauge._slider->Value(), gauge.ScoreToGaugeValue(2), 1e-5);
  Frames(40);
  EXPECT_EQ(gauge._tagText->Text(), "0");
  EXPECT_FLOAT_EQ(gauge._slider->Value(), 0);
  EXPECT_FLOAT_EQ(gauge._tagCanvasGroup->Alpha(), 0);
  EXPECT_TRUE(Lit(*gauge._star1));
  EXPECT_FALSE(Lit(*gauge._star3));
  EXPECT_EQ(gauge.ErrorCount(), 1);

  // Taking back 3 of 29 moves leaves 26 and a score of 3, enough to light star two again. It adds
  // no error, since the count below rises only from 1 to 2.
  gauge.RemoveMove(3, true);
  Frames(40);
  EXPECT_EQ(gauge._tagText->Text(), "3");
  EXPECT_TRUE(Lit(*gauge._star2));
  gauge.AddMove(5, true);
  EXPECT_EQ(gauge.ErrorCount(), 2);  // one per erroneous call, whatever the count
}

TEST_F(StarGaugeTest, ThemedTypedViewPassesTheScoreOn) {
  auto params = std::make_shared<ParamViewDescendingStarGaugeT>();
  params->MaxSize = {240, 24};
  params->TopGradientColor = {1, 0, 0, 1};
  params->StarForeground = Assets::FindSprite("IconGem");
  auto& view = DescendingStarGaugeT::CreateInstance<DescendingStarGaugeT>("DescendingStarGaugeT", params, nullptr, nullptr);
  Place(view, {300, 40}).SetLayout();
  // The calls go through the score interface, so the test covers the view's forwarding to the
  // inner gauge as well as the gauge itself.
  IScoreComponentEvents& score = view;
  score.Initialize(0, 2, 4, 10);
  // 10 - 7 leaves a score of 3, between the thresholds 2 and 4, hence two stars.
  score.SetMove(7, false);
  EXPECT_EQ(score.GetMoveCount(), 7);
  EXPECT_EQ(score.GetStarCount(), 2);
  EXPECT_EQ(view._star2_ForegroundImage->GetSprite(), params->StarForeground);
  EXPECT_EQ(view._descendingStarGauge->_tagBackground->WhiteColor(), (Engine::Color{1, 0, 0, 1}));
  // The view is placed in a frame 300 wide, but MaxSize holds the gauge at 240.
  EXPECT_FLOAT_EQ(Extensions::Width(view._descendingStarGauge->RectFrame()), 240);
}

// A sound needs both a change from hidden to shown and an active parent. The two silent cases come
// first, because a sound left playing by the third would hide a failure in them.
TEST_F(StarGaugeTest, StarsSoundOnlyWhenTheyChangeWhileShown) {
  ButtonTesting::ClickSound sound;
  sound.Load(app);
  DescendingStarGauge& gauge = Make(25);
  auto& star = static_cast<StarGauge::ColoredStar&>(*gauge._star3);
  star._showStarAudioId = star._hideStarAudioId = "Oblong";
  star.AnimateShow();  // already lit
  Frames(20);
  EXPECT_FALSE(sound.Playing());
  gauge.GetGameObject().SetActive(false);
  star.Hide();
  star.AnimateShow();  // inside an inactive parent
  gauge.GetGameObject().SetActive(true);
  Frames(20);
  EXPECT_FALSE(sound.Playing());
  // Hiding the star again makes the next AnimateShow a real change, whatever state the call under
  // the inactive parent left it in.
  star.Hide();
  star.AnimateShow();
  Frames(2);
  EXPECT_TRUE(sound.Playing());
  Frames(20);
  EXPECT_TRUE(Lit(star));
  EXPECT_FLOAT_EQ(star._foregroundRt->LocalScale().x, 1);
}

}  // namespace
