// Authored curves: Hermite segments with their slopes, straight and stepped keys, held ends.
#include "engine/animation/animation_curve.h"

#include <gtest/gtest.h>

namespace {

using Engine::AnimationCurve;

TEST(AnimationCurveTest, EvaluatesSegmentsAndHoldsTheEnds) {
  struct Case {
    const char* what;
    AnimationCurve curve;
    float time, expected;
  };
  // With flat slopes a segment follows 3t² - 2t³, so t = 0.1 gives 0.03 - 0.002 = 0.028. A key
  // with four fields holds time, value, incoming slope and outgoing slope. At the midpoint of a 1
  // s segment the outgoing slope weighs +0.125 and the incoming one -0.125, so 2 and 2 cancel to
  // 0, while 4 alone gives 0.5.
  const Case cases[] = {
      {"no keys", AnimationCurve{}, 0.5f, 0},
      {"before the first key", AnimationCurve::Linear({{1, 2}, {2, 4}}), 0, 2},
      {"after the last key", AnimationCurve::Linear({{1, 2}, {2, 4}}), 5, 4},
      {"linear midpoint", AnimationCurve::Linear({{0, 0}, {2, 10}}), 0.5f, 2.5f},
      {"linear second segment", AnimationCurve::Linear({{0, 0}, {1, 10}, {3, 0}}), 2, 5},
      {"flat ease midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"flat ease starts slowly", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f, 0.028f},
      {"stepped keys hold", AnimationCurve::Constant({{0, 1}, {1, 5}}), 0.99f, 1},
      {"stepped keys switch at the key", AnimationCurve::Constant({{0, 1}, {1, 5}, {2, 9}}), 1, 5},
      {"slopes shape the segment", AnimationCurve{{0, 0, 0, 2}, {1, 0, 2, 0}}, 0.5f, 0},
      {"outgoing slope alone", AnimationCurve{{0, 0, 0, 4}, {1, 0, 0, 0}}, 0.5f, 0.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4f) << c.what;
}

TEST(AnimationCurveTest, AddedKeysKeepTimeOrder) {
  AnimationCurve curve;
  // The latest key goes in first: kept in insertion order, index 1 would hold time 0 and the end
  // time would be 1.
  curve.AddKey({2, 20});
  curve.AddKey({0, 0});
  curve.AddKey({1, 10});
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys()[1].time, 1);
  EXPECT_EQ(curve.EndTime(), 2);
}

}  // namespace
