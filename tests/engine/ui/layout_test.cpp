/*
 * Checks how layout groups, layout elements and size fitters turn minimum, preferred and flexible
 * sizes into rects. The group tests build a small tree under the root canvas, let a layout pass
 * run and compare the result with values worked out by hand. The pass comes from Frame, from
 * Canvas::ForceUpdateCanvases or, for one given rect at once, from
 * LayoutRebuilder::ForceRebuildLayoutImmediate. A changed size is only queued until then, so
 * geometry has to be read after the pass. The priority test needs no pass, because it asks
 * LayoutUtility for the sizes directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::UI::LayoutElement;
using Engine::UI::RectTransform;

class LayoutTest : public Testing::UITest {
 protected:
  LayoutTest() : canvas(RootCanvas()) {}

  // Sets heights only, so the element states no width. A flexible height of -1 means no opinion:
  // such a child takes no share of the surplus.
  RectTransform& Child(RectTransform& parent, const std::string& name, float minH, float preferredH, float flexibleH) {
    auto& rect = MakeRect(parent, name, {30, 30});
    auto& element = rect.GetGameObject().AddComponent<LayoutElement>();
    element.SetMinHeight(minH);
    element.SetPreferredHeight(preferredH);
    element.SetFlexibleHeight(flexibleH);
    return rect;
  }
  // The rect's top and height inside its parent, measured from the parent's top edge.
  static Vector2 TopAndHeight(const RectTransform& rect) {
    const Engine::Rect parent = rect.ParentRectValue();
    const Engine::Rect r = rect.GetRect();
    // Y grows upwards and the local position is that of the child's pivot, so the child's top edge
    // is the position plus YMax. This holds only for a child without rotation or scale.
    const float top = parent.YMax() - (rect.LocalPosition().y + r.YMax());
    return {top, r.height};
  }

  Engine::UI::Canvas& canvas;
};

TEST_F(LayoutTest, AVerticalGroupStacksItsChildrenByTheirLayoutSizesAtTheEndOfTheFrame) {
  auto& column = MakeRect(canvas.GetTransform(), "column", {100, 200});
  auto& group = column.GetGameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
  group.SetPadding({5, 5, 10, 10});
  group.SetSpacing(4);
  group.SetChildForceExpandHeight(false);
  auto& a = Child(column, "a", 20, 40, -1);
  auto& b = Child(column, "b", 10, 30, 1);
  auto& c = Child(column, "c", 10, 30, 2);

  // Nothing moves before the canvas update.
  EXPECT_EQ(a.Size(), (Vector2{30, 30}));
  Frame();
  // Inner height 180; preferred 40 + 30 + 30 + 2 * 4 = 108; the surplus 72 goes 1 : 2.
  EXPECT_EQ(TopAndHeight(a), (Vector2{10, 40}));
  // b starts at 10 + 40 + 4 = 54 and gets 30 + 72 / 3 = 54. c starts at 54 + 54 + 4 = 112 and gets
  // 30 + 48 = 78, which ends at 190, just above the bottom padding.
  EXPECT_EQ(TopAndHeight(b), (Vector2{54, 54}));
  EXPECT_EQ(TopAndHeight(c), (Vector2{112, 78}));
  EXPECT_FLOAT_EQ(a.Size().x, 90);  // across: the inner width
  // The group reports its own padding too: 108 for the content plus 10 + 10.
  EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredHeight(column), 128);

  // Too small for the preferred sizes: between minimum and preferred.
  column.SetSizeDelta({100, 88});  // inner 68; minimum 48, preferred 108
  Frame();
  // The children get the same fraction of the way from minimum to preferred: (68 - 48) / (108 -
  // 48) = 20 / 60. Flexible heights play no part while space is short.
  EXPECT_FLOAT_EQ(a.Size().y, 20 + 20 * (20.0f / 60));
  // An inactive child leaves the layout.
  b.GetGameObject().SetActive(false);
  column.SetSizeDelta({100, 200});
  Frame();
  // Both b's height and one spacing are gone: preferred is 40 + 30 + 4 = 74, and c alone takes the
  // surplus of 106, so 30 + 106 = 136.
  EXPECT_EQ(TopAndHeight(c), (Vector2{54, 136}));
}

TEST_F(LayoutTest, AHorizontalGroupAlignsChildrenItDoesNotResize) {
  auto& row = MakeRect(canvas.GetTransform(), "row", {200, 50});
  auto& group = row.GetGameObject().AddComponent<Engine::UI::HorizontalLayoutGroup>();
  group.SetChildControlWidth(false);
  group.SetChildControlHeight(false);
  group.SetChildForceExpandWidth(false);
  group.SetChildAlignment(Engine::UI::TextAnchor::MiddleRight);
  group.SetSpacing(10);
  auto& a = MakeRect(row, "a", {40, 20});
  auto& b = MakeRect(row, "b", {60, 30});
  Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // 110 wide in total, right-aligned in 200: starts at 90 from the left edge.
  EXPECT_FLOAT_EQ(a.LocalPosition().x + a.GetRect().XMin(), -100 + 90);
  EXPECT_FLOAT_EQ(b.LocalPosition().x + b.GetRect().XMax(), 100);
  EXPECT_FLOAT_EQ(a.LocalPosition().y, 0);  // vertically centred
  EXPECT_EQ(b.Size(), (Vector2{60, 30}));

  group.SetReverseArrangement(true);
  Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // Reversed, a comes last and so touches the right edge, although the sibling order is unchanged.
  EXPECT_FLOAT_EQ(a.LocalPosition().x + a.GetRect().XMax(), 100);
}

TEST_F(LayoutTest, MarkingAChildRebuildsTheOutermostGroupAndFittersFollowTheirContent) {
  auto& outer = MakeRect(canvas.GetTransform(), "outer", {100, 100});
  outer.GetGameObject().AddComponent<Engine::UI::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
  auto& fitter = outer.GetGameObject().AddComponent<Engine::UI::ContentSizeFitter>();
  // The fitter sizes outer from its content, so the initial height of 100 does not survive the
  // first pass: the leaf's 25 passes up through inner to outer.
  fitter.SetVerticalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
  auto& inner = MakeRect(outer, "inner", {100, 10});
  inner.GetGameObject().AddComponent<Engine::UI::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
  auto& leaf = Child(inner, "leaf", 0, 25, -1);
  Frame();
  EXPECT_FLOAT_EQ(outer.Size().y, 25);
  EXPECT_FLOAT_EQ(inner.Size().y, 25);

  leaf.GetGameObject().GetComponent<LayoutElement>()->SetPreferredHeight(60);
  EXPECT_FLOAT_EQ(outer.Size().y, 25);  // queued, not done
  Engine::UI::Canvas::ForceUpdateCanvases();
  // Only the leaf was changed, yet both levels above it follow, so the rebuild has to start at
  // outer and not at the nearest group.
  EXPECT_FLOAT_EQ(inner.Size().y, 60);
  EXPECT_FLOAT_EQ(outer.Size().y, 60);
}

TEST_F(LayoutTest, TheHighestPriorityWithAnOpinionDecidesALayoutSize) {
  auto& rect = MakeRect(canvas.GetTransform(), "r", {10, 10});
  auto& low = rect.GetGameObject().AddComponent<LayoutElement>();
  low.SetLayoutPriority(0);
  low.SetPreferredWidth(80);
  low.SetMinWidth(20);
  auto& high = rect.GetGameObject().AddComponent<LayoutElement>();
  high.SetLayoutPriority(2);
  high.SetPreferredWidth(50);
  EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(rect), 50);
  EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetMinWidth(rect), 20);  // the high one has no opinion
  high.SetMinWidth(70);
  // The minimum of 70 beats the preferred 50 of the same element.
  EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(rect), 70);  // never below the minimum
  high.SetEnabled(false);
  // A disabled element no longer counts, so low decides again, with its 80.
  EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(rect), 80);
}

}  // namespace
