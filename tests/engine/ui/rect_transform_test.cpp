/*
 * Checks how anchors, pivot, anchored position and size delta place a rect in its parent, and that
 * offsets, edge insets and plain transform moves change that same placement. The fixture's parent
 * spans x from -200 to 200 and y from -100 to 100 in world units, and the expected numbers are
 * worked out from that. MakeRect adds children to it, the tests change them through the setters,
 * and ExpectRect compares the resulting world rects. Later steps of a test often build on the
 * state left by earlier ones, so their order matters.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_behaviour.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

// Compares with a small tolerance, since world rects come out of float transform arithmetic and
// need not be exact.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.width, expected.width, 1e-4f);
  EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

class RectTransformTest : public Testing::UITest {
 protected:
  RectTransformTest() {
    parent.SetSizeDelta({400, 200});  // a 400 x 200 rect centred on the world origin
  }
  // Has no parent and no canvas, so nothing else moves or scales it. As a member initializer it
  // runs before the constructor body, which already uses it.
  RectTransform& parent = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Parent"));
};

struct Placement {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect world;  // expected world rectangle
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
  // For the second case the anchor is the parent's top-left corner (-200, 100). Adding (10, -20)
  // puts the pivot at (-190, 80), and with the pivot at the rect's top-left the bottom edge lies
  // at 80 - 50 = 30. Where the anchors are apart, the size delta is added to the span between
  // them: 400 - 20 = 380 wide in the fourth case.
  const Placement cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
      {"top-left corner, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-190, 30, 100, 50}},
      {"bottom-right, pivot at the centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-60, 40}, {20, 20}, {130, -70, 20, 20}},
      {"stretched, inset 10 each side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}},
      {"stretched horizontally, pivot left", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {5, 0}, {-10, 30}, {-195, -15, 390, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& rect = MakeRect(parent, c.name, {});
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchored);
    ExpectRect(rect.WorldRect(), c.world);
    EXPECT_EQ(rect.AnchoredPosition(), c.anchored);
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, c.world.YMax(), 1e-4f);  // top-left
    EXPECT_NEAR(corners[3].x, c.world.XMax(), 1e-4f);  // bottom-right
  }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAreAnotherViewOfTheSameRect) {
  auto& rect = MakeRect(parent, "r", {});
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({-30, -40});
  // Each offset is the distance of a corner from its anchor: x runs from -200 + 10 to 200 - 30, y
  // from -100 + 20 to 100 - 40.
  ExpectRect(rect.WorldRect(), {-190, -80, 360, 140});
  EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rect.OffsetMax(), (Vector2{-30, -40}));

  // The inset is measured inwards from the named edge: the top lies at 100 - 15 = 85 and the
  // bottom at 35. The horizontal placement stays as it was, and the next call likewise leaves the
  // vertical one alone.
  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
  ExpectRect(rect.WorldRect(), {-190, 35, 360, 50});
  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 60);
  ExpectRect(rect.WorldRect(), {135, 35, 60, 50});

  // With the current anchors: stretched anchors absorb the parent's share.
  auto& stretched = MakeRect(parent, "s", {});
  stretched.SetAnchorMin({0, 0});
  stretched.SetAnchorMax({0.5f, 1});
  stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  // The anchors span half of the parent's 400, so 200 + (-50) gives the 150 asked for.
  EXPECT_FLOAT_EQ(stretched.SizeDelta().x, -50);
  EXPECT_FLOAT_EQ(stretched.Size().x, 150);
}

TEST_F(RectTransformTest, ResizingTheParentKeepsAnchoredPositionsAndTellsChildrenThatChangeSize) {
  auto& fixed = MakeRect(parent, "fixed", {50, 50});
  fixed.SetAnchorMin({1, 1});
  fixed.SetAnchorMax({1, 1});
  fixed.SetAnchoredPosition({-25, -25});
  auto& stretched = MakeRect(parent, "stretched", {-20, -20});
  stretched.SetAnchorMin({0, 0});
  stretched.SetAnchorMax({1, 1});
  auto& grandchild = MakeRect(stretched, "grandchild", {0, 0});
  grandchild.SetAnchorMin({0, 0});
  grandchild.SetAnchorMax({1, 1});

  int fixedNotices = 0, stretchedNotices = 0, grandchildNotices = 0;
  // Subscribed only after the setup, so that the counts cover the parent's resize and not the
  // anchor changes above.
  fixed.DimensionsChanged.Subscribe([&] { ++fixedNotices; });
  stretched.DimensionsChanged.Subscribe([&] { ++stretchedNotices; });
  grandchild.DimensionsChanged.Subscribe([&] { ++grandchildNotices; });

  parent.SetSizeDelta({600, 300});
  // The parent's corner is now (300, 150). The pivot sits 25 inside it on both axes, at (275,
  // 125), and the size does not depend on the parent, hence no notice for this rect.
  ExpectRect(fixed.WorldRect(), {250, 100, 50, 50});  // still in the top-right corner
  ExpectRect(stretched.WorldRect(), {-290, -140, 580, 280});
  ExpectRect(grandchild.WorldRect(), {-290, -140, 580, 280});
  EXPECT_EQ(fixed.AnchoredPosition(), (Vector2{-25, -25}));
  EXPECT_EQ(fixedNotices, 0);
  EXPECT_EQ(stretchedNotices, 1);
  EXPECT_EQ(grandchildNotices, 1);

  // A pivot change moves the parent's rect: the children follow it.
  parent.SetPivot({0, 0});
  // The parent's pivot stays at the world origin, so its rect now runs from (0, 0) to (600, 300).
  // Children move with it but keep their sizes, so no further notice is due.
  ExpectRect(fixed.WorldRect(), {550, 250, 50, 50});
  EXPECT_EQ(stretchedNotices, 1);
}

TEST_F(RectTransformTest, PivotChangeKeepingPositionLeavesTheRectInPlace) {
  auto& rect = MakeRect(parent, "r", {100, 40}, {30, 10});
  rect.SetLocalScale({2, 1, 1});
  const Engine::Rect before = rect.WorldRect();
  rect.SetPivotKeepingPosition({0, 1});
  ExpectRect(rect.WorldRect(), before);
  EXPECT_EQ(rect.Pivot(), (Vector2{0, 1}));
  // The scale counts: the left edge is 0.5 * 100 * 2 = 100 left of the old pivot, so x goes from
  // 30 to -70. The top edge is 20 above it, so y goes from 10 to 30.
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{-70, 30}));

  rect.SetPivot({1, 1});  // the plain setter moves the rect with the pivot
  // The pivot point stays at x = -70 while going from the rect's left edge to its right edge,
  // which shifts the rect by its scaled width of 200.
  EXPECT_NEAR(rect.WorldRect().x, before.x - 200, 1e-4f);
}

TEST_F(RectTransformTest, MovingThroughTheTransformMovesTheAnchoredPosition) {
  auto& rect = MakeRect(parent, "r", {100, 40});
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPosition({0, 0, 0});  // the parent's centre: 200, 100 from its bottom-left corner
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{200, 100}));
  rect.SetLocalPosition({-150, -50, 3});
  // The anchor is the corner (-200, -100), so the local position (-150, -50) lies 50 from it on
  // both axes. Depth has no anchor and passes through unchanged.
  EXPECT_EQ(rect.AnchoredPosition3D(), (Vector3{50, 50, 3}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheLocalPlacementOrTheWorldPosition) {
  auto& other = MakeRect(parent, "other", {100, 100}, {150, 0});
  other.SetPivot({0, 0});  // the other parent's rect starts at its origin
  auto& child = MakeRect(parent, "child", {20, 20}, {10, 10});

  // Keeping local placement keeps the anchored position against the new parent's rect.
  child.SetParent(&other, false);
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{10, 10}));
  // The child's anchors are at the new parent's centre, (150 + 50, 50). The anchored position adds
  // 10 and half the child's size takes 10 away.
  ExpectRect(child.WorldRect(), {150 + 50 + 10 - 10, 50 + 10 - 10, 20, 20});

  // Keeping the world position re-derives the anchored position.
  const Engine::Rect world = child.WorldRect();
  child.SetParent(&parent, true);
  ExpectRect(child.WorldRect(), world);
  // The child's centre is at world (210, 60), and this parent's centre is the origin.
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{210, 60}));

  // The same through the plain transform interface.
  Engine::Transform& plain = child;
  // A call through the base reference has to update the rect data just as the derived one does, or
  // the anchored position would go stale.
  plain.SetParent(&other, false);
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{210, 60}));
  ExpectRect(child.WorldRect(), {150 + 50 + 210 - 10, 50 + 60 - 10, 20, 20});
  const Engine::Rect moved = child.WorldRect();
  plain.SetParent(&parent, true);
  ExpectRect(child.WorldRect(), moved);
}

TEST_F(RectTransformTest, AnObjectWhoseTransformBecomesARectKeepsItsChildrenConsistent) {
  Engine::GameObject& go = Engine::GameObject::Create("plain", &parent);
  Engine::GameObject& kid = Engine::UI::CreateUIObject("kid", &go.GetTransform());
  auto& kidRect = Engine::UI::RequireRectTransform(kid);
  kidRect.SetAnchorMin({0, 0});
  kidRect.SetAnchorMax({1, 1});
  kidRect.SetSizeDelta({0, 0});
  EXPECT_EQ(kidRect.Size(), (Vector2{0, 0}));  // under a plain transform the parent rect is empty
  auto& rect = Engine::UI::RequireRectTransform(go);
  // The conversion must hand the kid over to the rect transform that now belongs to the object,
  // and the stretched kid must take its size from it.
  EXPECT_EQ(kidRect.Parent(), &rect);
  EXPECT_EQ(kidRect.Size(), rect.Size());
}

TEST_F(RectTransformTest, ScreenPointsConvertIntoRotatedAndScaledRects) {
  auto& rect = MakeRect(parent, "r", {100, 50});
  rect.SetLocalEulerAngles({0, 0, 90});
  rect.SetLocalScale({2, 2, 1});
  Vector2 local;
  // Undoing the 90 degree turn takes (-20, 60) to (60, 20), and undoing the scale of 2 gives (30,
  // 10).
  ASSERT_TRUE(Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {-20, 60}, nullptr, local));
  EXPECT_NEAR(local.x, 30, 1e-4f);
  EXPECT_NEAR(local.y, 10, 1e-4f);
  // The rotated rect spans x in [-50, 50] and y in [-100, 100] on screen.
  EXPECT_TRUE(Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(rect, {40, 90}));
  EXPECT_FALSE(Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(rect, {60, 0}));
  // Padding shrinks the rect (left, bottom, right, top in local units); negative grows it.
  EXPECT_FALSE(Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(rect, {40, 90}, nullptr, {0, 0, 10, 0}));
  // In local units (60, 0) is (0, -30), just below the bottom edge at -25. A bottom padding of -10
  // moves that edge to -35. In the check before, (40, 90) is (45, -20), and a right padding of 10
  // moves the right edge from 50 to 40.
  EXPECT_TRUE(Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(rect, {60, 0}, nullptr, {0, -10, 0, 0}));
}

}  // namespace
