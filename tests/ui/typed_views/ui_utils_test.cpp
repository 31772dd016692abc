/*
 * Checks layout helpers by the exact numbers they return, first as plain arithmetic on values,
 * then on live rectangles hung under a test canvas. The rectangle tests share one fixture: a 100 x
 * 100 destination and a 20 x 10 rectangle that the helpers resize, anchor and move. Expected sizes
 * and offsets follow from those two shapes, so changing the fixture's sizes changes most of the
 * rectangle tables. The last test switches the device kind instead, and needs a fresh application
 * for each kind.
 */
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "foundation/device/device_utility.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/typed_views/alignment.h"
#include "ui/typed_views/device_variable_value.h"
#include "ui/typed_views/padding.h"
#include "ui/typed_views/rect_adaptation.h"
#include "ui/typed_views/size_percentage_constrained.h"

namespace {

using Engine::Vector2;
using Velmo::UI::RectFrame;
using namespace Velmo::UI::UIUtils;

TEST(SizePercentageConstrainedTest, PercentageThenMaximumThenMinimum) {
  struct Case {
    SizePercentageConstrained size;
    float base;
    float expected;
  };
  // Each size reads as percentage, maximum on/off and value, minimum on/off and value. 80% of 400
  // is 320 and passes under 350, while 80% of 500 is 400 and is cut to 350. With only a minimum,
  // 80% of 80 is 64 and is raised to 100.
  const Case cases[] = {
      {{80, true, 350, false, 0}, 400, 320},
      {{80, true, 350, false, 0}, 500, 350},
      {{80, false, 0, false, 0}, 80, 64},
      {{80, false, 0, true, 100}, 80, 100},
      {{80, true, 50, true, 80}, 1000, 80},  // the minimum wins over a lower maximum
      {{80, true, 50, true, 80}, 10, 80},
      {{80, true, 42, true, 42}, 0, 42},  // equal limits whatever the base
      {{80, true, 42, true, 42}, 1000, 42},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.size.GetSize(c.base), c.expected) << c.base;
}

TEST(PaddingTest, SumsAndPaddedSizesAreNotClamped) {
  // The first two values add up to the vertical padding (10 + 20) and the last two to the
  // horizontal (30 + 40).
  const Padding padding(10, 20, 30, 40);
  EXPECT_FLOAT_EQ(padding.Horizontal(), 70);
  EXPECT_FLOAT_EQ(padding.Vertical(), 30);
  EXPECT_EQ(padding.GetPaddedSize(Vector2{100, 100}), (Vector2{30, 70}));
  // 50 - 70 stays at -20: a caller with less room than the padding gets a negative width and has
  // to deal with it.
  EXPECT_FLOAT_EQ(padding.GetPaddedWidth(50), -20);
}

// The overloads of a derived padding reach its own rule through the virtual operations.
TEST(PaddingTest, TheSizeOverloadGoesThroughTheVirtualOperations) {
  struct Doubled : Padding {
    using Padding::Padding;
    float GetPaddedWidth(float w) const override { return 2 * Padding::GetPaddedWidth(w); }
  };
  const Doubled padding(0, 0, 5, 5);
  // Calling through the base type proves the dispatch: 2 * (100 - 10) gives 180 for the width,
  // while the height keeps the plain rule and stays 10.
  const Padding& base = padding;
  EXPECT_EQ(base.GetPaddedSize(Vector2{100, 10}), (Vector2{180, 10}));
}

class UIUtilsRectTest : public Testing::UITest {
 protected:
  // Members are initialised in the order they are declared, so the container has to come before
  // the two rectangles created inside it.
  RectFrame& container = MakeRect(RootCanvas().GetTransform(), "Container", {300, 300});
  RectFrame& destination = MakeRect(container, "Destination", {100, 100});
  RectFrame& adapted = MakeRect(container, "Adapted", {20, 10});
};

TEST_F(UIUtilsRectTest, PaddingSizesATargetAndOffsetsItsPosition) {
  const Padding padding(10, 20, 30, 4);
  adapted.SetLocalPosition({7, 7, 3});
  padding.ApplyPaddingToSize(destination, adapted);
  // The size is taken from the destination, not from the target's own 20 x 10: 100 - (30 + 4) = 66
  // and 100 - (10 + 20) = 70.
  EXPECT_EQ(adapted.Size(), (Vector2{66, 70}));
  padding.ApplyPaddingToAnchoredPosition(adapted);
  // The old x and y of 7 are replaced, not added to: half the difference of the opposite sides
  // gives (30 - 4) / 2 = 13 and (20 - 10) / 2 = 5. The z of 3 is kept.
  EXPECT_EQ(adapted.LocalPosition(), (Engine::Vector3{13, 5, 3}));
}

TEST_F(UIUtilsRectTest, AlignmentsSetAnchorsAndPivotToOnePoint) {
  const std::pair<Alignment, Vector2> cases[] = {
      {Alignment::Center, {0.5f, 0.5f}}, {Alignment::Left, {0, 0.5f}},    {Alignment::Right, {1, 0.5f}},
      {Alignment::Top, {0.5f, 1}},       {Alignment::Bottom, {0.5f, 0}},  {Alignment::TopLeft, {0, 1}},
      {Alignment::TopRight, {1, 1}},     {Alignment::BottomLeft, {0, 0}}, {Alignment::BottomRight, {1, 0}},
      {static_cast<Alignment>(42), {0.5f, 0.5f}},
  };
  // One point serves as both anchors and the pivot, with y growing upwards, so Top is 1. The value
  // 42 matches no alignment and falls back to the centre.
  for (const auto& [alignment, point] : cases) {
    EXPECT_EQ(AlignmentAnchorAndPivot::FromAlignment(alignment), (AlignmentAnchorAndPivot{point, point, point}));
    // Start away from zero, so that the check below shows ApplyTo resetting the position.
    adapted.SetAnchoredPosition({5, 5});
    AlignmentAnchorAndPivot::ApplyTo(adapted, alignment);
    EXPECT_EQ(adapted.AnchorMin(), point);
    EXPECT_EQ(adapted.AnchorMax(), point);
    EXPECT_EQ(adapted.Pivot(), point);
    EXPECT_EQ(adapted.AnchoredPosition(), (Vector2{0, 0}));
  }
  EXPECT_EQ(AlignmentAnchorAndPivot::TopRight(), AlignmentAnchorAndPivot::FromAlignment(Alignment::TopRight));
  adapted.SetAnchoredPosition({5, 6});
  // With the flag set, the anchors and pivot change but the anchored position stays as it was.
  AlignmentAnchorAndPivot::Left().ApplyTo(adapted, true);
  EXPECT_EQ(adapted.AnchoredPosition(), (Vector2{5, 6}));
}

TEST_F(UIUtilsRectTest, CoverAndFitInsideOfATwoToOneRectangle) {
  struct Case {
    AdaptMode mode;
    Alignment alignment;
    Vector2 size;
    Vector2 position;
  };
  // At a ratio of 2, covering 100 x 100 takes 200 x 100 and fitting inside takes 100 x 50. The
  // position is half the difference along the axis that differs: Left moves the centre by (200 -
  // 100) / 2 = 50 so that the left edges meet, and Top by (100 - 50) / 2 = 25. The other axis has
  // nothing to share out and stays 0.
  const Case cases[] = {
      {AdaptMode::Cover, Alignment::Center, {200, 100}, {0, 0}},
      {AdaptMode::Cover, Alignment::Left, {200, 100}, {50, 0}},
      {AdaptMode::Cover, Alignment::BottomRight, {200, 100}, {-50, 0}},
      {AdaptMode::FitInside, Alignment::Top, {100, 50}, {0, 25}},
      {AdaptMode::FitInside, Alignment::Bottom, {100, 50}, {0, -25}},
      {AdaptMode::FitInside, Alignment::TopLeft, {100, 50}, {0, 25}},
  };
  for (const Case& c : cases) {
    // A ratio argument of 0 makes the rectangle's current shape count, so every pass starts again
    // from 20 x 10 and from a position that has to be overwritten.
    adapted.SetSizeDelta({20, 10});
    adapted.SetAnchoredPosition({3, 3});
    AdaptRtToRt(adapted, destination, c.mode, 0, 0, c.alignment);
    EXPECT_EQ(adapted.Size(), c.size) << static_cast<int>(c.alignment);
    EXPECT_EQ(adapted.AnchoredPosition(), c.position) << static_cast<int>(c.alignment);
  }
  // A tall rectangle covers by its width and fits by its height.
  AdaptRtToRt(adapted, destination, AdaptMode::Cover, 0.5f, 0, Alignment::Top);
  // The explicit 0.5 overrides the 2:1 shape left by the loop. The height overhangs by 100, and
  // Top moves the centre down by half of it.
  EXPECT_EQ(adapted.Size(), (Vector2{100, 200}));
  EXPECT_EQ(adapted.AnchoredPosition(), (Vector2{0, -50}));
  AdaptRtToRt(adapted, destination, AdaptMode::FitInside, 0.5f, 0, Alignment::Right);
  EXPECT_EQ(adapted.Size(), (Vector2{50, 100}));
  EXPECT_EQ(adapted.AnchoredPosition(), (Vector2{25, 0}));
}

TEST_F(UIUtilsRectTest, EqualRatiosGiveTheDestinationSizeInBothModes) {
  for (AdaptMode mode : {AdaptMode::Cover, AdaptMode::FitInside}) {
    adapted.SetSizeDelta({30, 30});
    AdaptRtToRt(adapted, destination, mode);
    EXPECT_EQ(adapted.Size(), (Vector2{100, 100}));
  }
}

TEST_F(UIUtilsRectTest, AnUnknownAlignmentSizesButLeavesThePosition) {
  adapted.SetAnchoredPosition({3, 4});
  // The value 9 is no alignment: the size still follows the mode, but no position is written.
  AdaptRtToRt(adapted, destination, AdaptMode::Cover, 0, 0, static_cast<Alignment>(9));
  EXPECT_EQ(adapted.Size(), (Vector2{200, 100}));
  EXPECT_EQ(adapted.AnchoredPosition(), (Vector2{3, 4}));
  // An unknown mode leaves the size.
  AdaptRtToRt(adapted, destination, static_cast<AdaptMode>(5), 0, 0, Alignment::Left);
  EXPECT_EQ(adapted.Size(), (Vector2{200, 100}));
  // The offset comes from the size the rectangle already has: (200 - 100) / 2 = 50.
  EXPECT_EQ(adapted.AnchoredPosition(), (Vector2{50, 0}));
}

TEST_F(UIUtilsRectTest, AnImageAdaptsByItsSpriteTextureRatio) {
  auto& image = adapted.GetGameObject().AddComponent<Engine::UI::Image>();
  // The texture's ratio of 4 differs from the rectangle's own 2, so a height of 25 instead of 50
  // shows which one was used.
  image.SetSprite(Engine::Sprite::FromTexture(Engine::Texture2D::Create(40, 10)));
  AdaptImageToRt(image, destination, AdaptMode::FitInside, 0, 0, Alignment::Bottom);
  EXPECT_EQ(adapted.Size(), (Vector2{100, 25}));
  // Bottom lowers the centre by half the free height: (100 - 25) / 2 = 37.5.
  EXPECT_EQ(adapted.AnchoredPosition(), (Vector2{0, -37.5f}));
  // Without a sprite the rectangle's own ratio serves.
  image.SetSprite(nullptr);
  adapted.SetSizeDelta({10, 20});
  AdaptImageToRt(image, destination, AdaptMode::Cover);
  EXPECT_EQ(adapted.Size(), (Vector2{100, 200}));
}

TEST(DeviceVariableValueTest, PhoneAndTabletValuesAndTheOptionalDefault) {
  struct Case {
    Engine::DeviceKind kind;
    float plain, optionalOff, optionalOn;
  };
  for (const Case& c : {Case{Engine::DeviceKind::Phone, 1, 0, 1}, Case{Engine::DeviceKind::Tablet, 2, 0, 2}}) {
    Engine::Application app;  // the device type is read once per run
    // The kind has to be set before the first Value() call of the pass, as that call may fix the
    // device type for the run.
    Engine::Device::Current().SetKind(c.kind);
    EXPECT_FLOAT_EQ((DeviceVariableValue<float>(1, 2).Value()), c.plain);
    // Switched off, the optional value gives its default of 0 on both kinds of device.
    EXPECT_FLOAT_EQ((OptionalDeviceVariableValue<float>(0, 1, 2, false).Value()), c.optionalOff);
    EXPECT_FLOAT_EQ((OptionalDeviceVariableValue<float>(0, 1, 2, true).Value()), c.optionalOn);
    // All four sides of a set are equal, so looking at one side tells the phone's padding from the
    // tablet's.
    const DeviceVariableValue<Padding>& padding = OptionalDeviceVariableValue<Padding>({}, {1, 1, 1, 1}, {2, 2, 2, 2}, true);
    EXPECT_FLOAT_EQ(padding.Value().Top(), c.plain);
  }
}

}  // namespace
