/*
 * Checks the easing curves at two levels against one table of reference values: directly through
 * Evaluate, and through running tweens that are stepped in quarters of their duration. The
 * remaining tests cover the ways an Ease is obtained, from a name or from a stored number, and
 * what comes back when neither is known. The table has one row for each ease, so a new ease needs
 * a new row before the first test passes.
 */
#include <array>
#include <optional>

#include "engine/tween/ease.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using Engine::Ease;
using TweenTesting::TweenTest;

struct EaseCase {
  Ease ease;
  std::array<float, 5> at;  // at 0, 0.25, 0.5, 0.75 and 1
};

// Reference values of the standard curves, computed in double precision from their formulas.
const EaseCase kCases[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, {0.0f, 0.0761204675f, 0.292893219f, 0.617316568f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.382683432f, 0.707106781f, 0.923879533f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.146446609f, 0.5f, 0.853553391f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.237304688f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.762695312f, 0.96875f, 0.999023438f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.00552427173f, 0.03125f, 0.176776695f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.823223305f, 0.96875f, 0.994475728f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.0317541634f, 0.133974596f, 0.338562172f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.661437828f, 0.866025404f, 0.968245837f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669872981f, 0.5f, 0.933012702f, 1.0f}},
    {Ease::InBack, {0.0f, -0.0641365625f, -0.0876975f, 0.182590312f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.817409688f, 1.0876975f, 1.06413656f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.0996818437f, 0.5f, 1.09968184f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.00552427173f, -0.015625f, 0.0883883476f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.911611652f, 1.015625f, 1.00552427f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.0119694444f, 0.5f, 0.988030556f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

TEST(EaseTest, EveryEaseAtQuarterPoints) {
  // The size check stops the test at once when an ease has been added without a row; otherwise the
  // loop would pass without ever trying the new curve.
  ASSERT_EQ(std::size(kCases), static_cast<size_t>(Engine::kEaseCount));
  for (const EaseCase& c : kCases) {
    // The tolerance allows for float rounding in the curve formulas. Values below 0 and above 1
    // are expected for Back and Elastic, so results must not be clamped: OutBack reaches 1.0876975
    // halfway.
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(Engine::Evaluate(c.ease, 0.25f * static_cast<float>(i)), c.at[i], 2e-6f)
          << Engine::EaseName(c.ease) << " at " << 0.25f * static_cast<float>(i);
    // The ends are exact, so a finished tween lands on its end value.
    EXPECT_EQ(Engine::Evaluate(c.ease, 0.0f), 0.0f) << Engine::EaseName(c.ease);
    EXPECT_EQ(Engine::Evaluate(c.ease, 1.0f), 1.0f) << Engine::EaseName(c.ease);
  }
}

TEST_F(TweenTest, TweensFollowTheirEaseStepByStep) {
  // The start value of -100 lies far from each expected value, so a tween whose setter was not
  // called shows up as a failure at the first step.
  std::vector<float> values(std::size(kCases), -100.0f);
  for (size_t i = 0; i < std::size(kCases); ++i)
    Engine::Tweening::Float(0, 1, 1, [&values, i](float v) { values[i] = v; }).SetEase(kCases[i].ease);
  // Four steps of 0.25 add up to exactly 1, the duration, because 0.25 has an exact binary form.
  // The last step therefore finishes all the tweens together, and none may stay active afterwards.
  for (int step = 1; step <= 4; ++step) {
    Step(0.25);
    for (size_t i = 0; i < std::size(kCases); ++i)
      EXPECT_NEAR(values[i], kCases[i].at[step], 2e-6f) << Engine::EaseName(kCases[i].ease) << " at step " << step;
  }
  EXPECT_EQ(Engine::Tweening::ActiveCount(), 0);
}

TEST(EaseTest, NamesReadAsAssetsWriteThem) {
  // Each name must parse back to the ease it came from. A failed parse gives an empty optional,
  // which is unequal to any ease and fails the comparison.
  for (int i = 0; i < Engine::kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_EQ(Engine::TryParseEase(Engine::EaseName(ease)), ease);
  }
  // Case, hyphens, underscores and spaces are ignored, also at the ends of the text. What remains
  // must match a whole name: an extra letter fails, and so does "BackOut", since the order of the
  // words counts.
  const std::pair<const char*, std::optional<Ease>> cases[] = {
      {"OutBack", Ease::OutBack},     {"outback", Ease::OutBack},     {"out-back", Ease::OutBack},
      {"in-out-sine", Ease::InOutSine}, {"IN_OUT_QUAD", Ease::InOutQuad}, {" In Cubic ", Ease::InCubic},
      {"Linear", Ease::Linear},       {"", std::nullopt},             {"OutBackk", std::nullopt},
      {"Flash", std::nullopt},        {"BackOut", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Engine::TryParseEase(text), expected) << '"' << text << '"';
  // ParseEase turns a failed parse into a usable ease: Linear unless the caller passes another
  // fallback.
  EXPECT_EQ(Engine::ParseEase("no such ease"), Ease::Linear);
  EXPECT_EQ(Engine::ParseEase("no such ease", Ease::OutQuad), Ease::OutQuad);
}

TEST(EaseTest, ValuesOutsideTheEnumerationAreLinear) {
  // Both neighbours of the valid range 0 to 30 are tried. In the table's order Linear and seven
  // families of three come before InBack at 22, which puts OutBack at 23 and InOutBounce last at
  // 30. Changing these numbers would change the meaning of stored values.
  EXPECT_EQ(Engine::EaseFromValue(-1), Ease::Linear);
  EXPECT_EQ(Engine::EaseFromValue(31), Ease::Linear);
  EXPECT_EQ(Engine::EaseFromValue(23), Ease::OutBack);
  EXPECT_EQ(Engine::EaseFromValue(30), Ease::InOutBounce);
  // This cast goes round EaseFromValue, so EaseName has to handle the range itself.
  EXPECT_EQ(Engine::EaseName(static_cast<Ease>(99)), "Linear");
}

}  // namespace
