/*
 * Pins down the easing curves that VelmoEases::GetFunction hands out. It returns a function
 * pointer from progress k to eased progress, and the tests sample it against a table at five
 * points, ask for exact ends where the usual formula does not give them by itself, and fix what
 * unknown enumeration values map to.
 */
#include "ui/tween/velmo_eases.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Velmo::UI::EasingFunction;
using Velmo::UI::VelmoEases;
using Ease = VelmoEases::Ease;

// Results may leave the range 0 to 1: BackIn gives about -0.088 at k = 0.5 and BackOut about
// 1.088, so users of a curve must not assume bounded values.
struct CurveCase {
  Ease ease;
  std::array<float, 5> values;  // at k = 0, 0.25, 0.5, 0.75, 1
};

// Computed independently in double precision from the closed forms.
const std::vector<CurveCase> kCurves = {
    {Ease::Linear, {0, 0.25, 0.5, 0.75, 1}},
    {Ease::SinusoidalIn, {0, 0.0761204675, 0.292893219, 0.617316568, 1}},
    {Ease::SinusoidalOut, {0, 0.382683432, 0.707106781, 0.923879533, 1}},
    {Ease::SinusoidalInOut, {0, 0.146446609, 0.5, 0.853553391, 1}},
    {Ease::QuadraticIn, {0, 0.0625, 0.25, 0.5625, 1}},
    {Ease::QuadraticOut, {0, 0.4375, 0.75, 0.9375, 1}},
    {Ease::QuadraticInOut, {0, 0.125, 0.5, 0.875, 1}},
    {Ease::CubicIn, {0, 0.015625, 0.125, 0.421875, 1}},
    {Ease::CubicOut, {0, 0.578125, 0.875, 0.984375, 1}},
    {Ease::CubicInOut, {0, 0.0625, 0.5, 0.9375, 1}},
    {Ease::QuarticIn, {0, 0.00390625, 0.0625, 0.31640625, 1}},
    {Ease::QuarticOut, {0, 0.68359375, 0.9375, 0.99609375, 1}},
    {Ease::QuarticInOut, {0, 0.03125, 0.5, 0.96875, 1}},
    {Ease::QuinticIn, {0, 0.0009765625, 0.03125, 0.237304688, 1}},
    {Ease::QuinticOut, {0, 0.762695312, 0.96875, 0.999023438, 1}},
    {Ease::QuinticInOut, {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::ExponentialIn, {0, 0.00552427173, 0.03125, 0.176776695, 1}},
    {Ease::ExponentialOut, {0, 0.823223305, 0.96875, 0.994475728, 1}},
    {Ease::ExponentialInOut, {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::CircularIn, {0, 0.0317541634, 0.133974596, 0.338562172, 1}},
    {Ease::CircularOut, {0, 0.661437828, 0.866025404, 0.968245837, 1}},
    {Ease::CircularInOut, {0, 0.0669872981, 0.5, 0.933012702, 1}},
    {Ease::BackIn, {0, -0.0641365625, -0.0876975, 0.182590312, 1}},
    {Ease::BackOut, {0, 0.817409688, 1.0876975, 1.06413656, 1}},
    {Ease::BackInOut, {0, -0.0996818437, 0.5, 1.09968184, 1}},
    {Ease::ElasticIn, {0, -0.00552427173, -0.015625, 0.0883883476, 1}},
    {Ease::ElasticOut, {0, 0.911611652, 1.015625, 1.00552427, 1}},
    {Ease::ElasticInOut, {0, 0.0119694444, 0.5, 0.988030556, 1}},
    {Ease::BounceIn, {0, 0.02734375, 0.234375, 0.52734375, 1}},
    {Ease::BounceOut, {0, 0.47265625, 0.765625, 0.97265625, 1}},
    {Ease::BounceInOut, {0, 0.1171875, 0.5, 0.8828125, 1}},
};

TEST(VelmoEasesTest, EveryCurveMatchesItsClosedForm) {
  // Ties the table to its number of curves, so a row dropped by mistake fails here instead of
  // passing unnoticed.
  ASSERT_EQ(kCurves.size(), 31u);
  const std::array<float, 5> ks = {0, 0.25f, 0.5f, 0.75f, 1};
  for (const CurveCase& c : kCurves) {
    const VelmoEases::Function f = VelmoEases::GetFunction(c.ease);
    for (size_t i = 0; i < ks.size(); ++i)
      EXPECT_NEAR(f(ks[i]), c.values[i], 2e-6) << "ease " << static_cast<int>(c.ease) << " at k = " << ks[i];
  }
}

// The bare exponential 2^(10(k - 1)) gives 1/1024 at k = 0, so a tween would start with a small
// jump. The ends need their own treatment, and the comparison is exact to hold them to it.
TEST(VelmoEasesTest, ExponentialAndElasticEndExactly) {
  for (Ease ease : {Ease::ExponentialIn, Ease::ExponentialOut, Ease::ExponentialInOut, Ease::ElasticIn,
                    Ease::ElasticOut, Ease::ElasticInOut}) {
    const VelmoEases::Function f = VelmoEases::GetFunction(ease);
    EXPECT_EQ(f(0.0f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(f(1.0f), 1.0f) << static_cast<int>(ease);
  }
}

TEST(VelmoEasesTest, ValuesOutsideTheEnumerationGiveLinear) {
  // The numbers follow the order of kCurves counted from 0: 23 is BackOut and 30 the last curve,
  // BounceInOut, so 31 is the first value past the end. Code that casts plain numbers to Ease, as
  // the tween tests do with 23, depends on this numbering.
  for (int value : {0, 31, -1, 1000}) {
    const VelmoEases::Function f = VelmoEases::GetFunction(static_cast<Ease>(value));
    EXPECT_EQ(f, &EasingFunction::Linear::Ease) << value;
  }
  EXPECT_EQ(VelmoEases::GetFunction(static_cast<Ease>(23)), &EasingFunction::Back::EaseOut);
  EXPECT_EQ(VelmoEases::GetFunction(static_cast<Ease>(30)), &EasingFunction::Bounce::EaseInOut);
}

}  // namespace
