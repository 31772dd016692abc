#include "ui/layout/extensions.h"

#include <gtest/gtest.h>

#include "engine/tween/tweening.h"
#include "engine/ui/canvas_group.h"
#include "engine/text/font_asset.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/label.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/layout/layout_errors.h"
#include "ui/layout/rect_extensions.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Velmo::UI::Extensions;
using Velmo::UI::RectFrame;

// Edges of a frame inside its parent, measured from the parent's edges (as the layout helpers
// describe them).
struct Edges {
  float left, right, top, bottom;
};

class ExtensionsTest : public Testing::UITest {
 protected:
  ExtensionsTest() { parent.SetSizeDelta({300, 200}); }

  RectFrame& Place(const char* name, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 anchored = {}) {
    RectFrame& r = MakeRect(parent, name, size);
    r.SetAnchorMin(anchor);
    r.SetAnchorMax(anchor);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(anchored);
    return r;
  }
  static Edges EdgesOf(const RectFrame& r) {
    const Rect p = r.ParentRectValue();
    const Rect own = r.GetRect();
    const float x0 = r.LocalPosition().x + own.XMin(), x1 = r.LocalPosition().x + own.XMax();
    const float y0 = r.LocalPosition().y + own.YMin(), y1 = r.LocalPosition().y + own.YMax();
    return {x0 - p.XMin(), p.XMax() - x1, p.YMax() - y1, y0 - p.YMin()};
  }

  RectFrame& parent = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Parent"));
};

constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kCentre{0.5f, 0.5f};

TEST_F(ExtensionsTest, MarginsFromTheParentKeepTheSizeWhateverTheAnchorsAndPivot) {
  // A frame of height 40 anchored at the top: top pivot and centre pivot.
  RectFrame& topPivot = Place("top pivot", kTop, {0.5f, 1}, {50, 40});
  Extensions::MoveToTopMargin(topPivot, 10);
  EXPECT_FLOAT_EQ(topPivot.AnchoredPosition().y, -10);
  RectFrame& centrePivot = Place("centre pivot", kTop, kCentre, {50, 40});
  Extensions::MoveToTopMargin(centrePivot, 10);
  EXPECT_FLOAT_EQ(centrePivot.AnchoredPosition().y, -30);

  const Vector2 anchors[] = {kTop, kBottom, kLeft, kRight, kCentre, {0.2f, 0.7f}};
  const Vector2 pivots[] = {{0, 0}, {1, 1}, kCentre, {0.3f, 0.8f}};
  for (Vector2 anchor : anchors)
    for (Vector2 pivot : pivots) {
      SCOPED_TRACE(testing::Message() << "anchor " << anchor.x << "," << anchor.y << " pivot " << pivot.x << "," << pivot.y);
      RectFrame& r = Place("r", anchor, pivot, {60, 30}, {7, -3});
      Extensions::MoveToTopMargin(r, 10);
      Extensions::MoveToLeftMargin(r, 5);
      EXPECT_NEAR(EdgesOf(r).top, 10, 1e-3f);
      EXPECT_NEAR(EdgesOf(r).left, 5, 1e-3f);
      Extensions::MoveToBottomMargin(r, 12);
      Extensions::MoveToRightMargin(r, 8);
      EXPECT_NEAR(EdgesOf(r).bottom, 12, 1e-3f);
      EXPECT_NEAR(EdgesOf(r).right, 8, 1e-3f);
      EXPECT_EQ(r.Size(), (Vector2{60, 30}));

      // Growing to a margin moves one edge and keeps the opposite one.
      const Edges before = EdgesOf(r);
      Extensions::ExpandToTopMargin(r, 4);
      EXPECT_NEAR(EdgesOf(r).top, 4, 1e-3f);
      EXPECT_NEAR(EdgesOf(r).bottom, before.bottom, 1e-3f);
      Extensions::ExpandToLeftMargin(r, 6);
      EXPECT_NEAR(EdgesOf(r).left, 6, 1e-3f);
      EXPECT_NEAR(EdgesOf(r).right, before.right, 1e-3f);
      Extensions::ExpandToBottomMargin(r, 0);
      EXPECT_NEAR(EdgesOf(r).bottom, 0, 1e-3f);
      EXPECT_NEAR(EdgesOf(r).top, 4, 1e-3f);
      Extensions::ExpandToRightMargin(r, 2);
      EXPECT_NEAR(EdgesOf(r).right, 2, 1e-3f);
      EXPECT_NEAR(EdgesOf(r).left, 6, 1e-3f);
    }

  // Without a parent the four moves count the parent as size 0.
  RectFrame& orphan = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("orphan"));
  orphan.SetSizeDelta({10, 40});
  orphan.SetPivot({0.5f, 1});
  Extensions::MoveToTopMargin(orphan, 10);
  EXPECT_FLOAT_EQ(orphan.AnchoredPosition().y, -10);
}

TEST_F(ExtensionsTest, PlacingAndGrowingBesideASibling) {
  struct Case {
    Vector2 anchor, pivot, refAnchor, refPivot;
  };
  const Case cases[] = {{kTop, kCentre, kTop, {0.5f, 1}},
                        {kBottom, {0, 0}, kCentre, kCentre},
                        {{0, 1}, {1, 0}, {1, 0}, {0.2f, 0.6f}},
                        {kCentre, {0.4f, 0.9f}, kLeft, {1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y);
    RectFrame& f = Place("reference", c.refAnchor, c.refPivot, {80, 50}, {0, 0});
    Extensions::MoveToTopMargin(f, 60);
    Extensions::MoveToLeftMargin(f, 100);
    const Edges e = EdgesOf(f);  // reference: top 60, left 100, bottom 90, right 120
    RectFrame& r = Place("r", c.anchor, c.pivot, {40, 20}, {3, 4});

    Extensions::MoveUnder(r, f, 5);
    EXPECT_NEAR(EdgesOf(r).top, e.top + 50 + 5, 1e-3f);
    Extensions::MoveAbove(r, f, 5);
    EXPECT_NEAR(EdgesOf(r).bottom, e.bottom + 50 + 5, 1e-3f);
    Extensions::MoveRight(r, f, 7);
    EXPECT_NEAR(EdgesOf(r).left, e.left + 80 + 7, 1e-3f);
    Extensions::MoveLeft(r, f, 7);
    EXPECT_NEAR(EdgesOf(r).right, e.right + 80 + 7, 1e-3f);
    EXPECT_EQ(r.Size(), (Vector2{40, 20}));

    // Grow towards the reference: one edge goes next to it, the other stays.
    Extensions::MoveToBottomMargin(r, 2);
    Edges before = EdgesOf(r);
    Extensions::ExpandUnder(r, f, 3);
    EXPECT_NEAR(EdgesOf(r).top, e.top + 50 + 3, 1e-3f);
    EXPECT_NEAR(EdgesOf(r).bottom, before.bottom, 1e-3f);
    Extensions::MoveToTopMargin(r, 1);
    before = EdgesOf(r);
    Extensions::ExpandAbove(r, f, 3);
    EXPECT_NEAR(EdgesOf(r).bottom, e.bottom + 50 + 3, 1e-3f);
    EXPECT_NEAR(EdgesOf(r).top, before.top, 1e-3f);
    Extensions::MoveToLeftMargin(r, 1);
    before = EdgesOf(r);
    Extensions::ExpandLeft(r, f, 4);
    EXPECT_NEAR(EdgesOf(r).right, e.right + 80 + 4, 1e-3f);
    EXPECT_NEAR(EdgesOf(r).left, before.left, 1e-3f);
  }
}

TEST_F(ExtensionsTest, DeprecatedSettersChooseByTheMaximumAnchorAndIgnoreOthers) {
  // Top anchor: SetBottomMargin grows down to the margin, keeping the top edge.
  for (Vector2 pivot : {Vector2{0.5f, 1}, Vector2{0.5f, 0}, Vector2{0.5f, 0.3f}}) {
    RectFrame& r = Place("top", {0.5f, 1}, pivot, {40, 30}, {0, -20});
    const float top = EdgesOf(r).top;
    Extensions::SetBottomMargin(r, 15);
    EXPECT_NEAR(EdgesOf(r).bottom, 15, 1e-3f);
    EXPECT_NEAR(EdgesOf(r).top, top, 1e-3f);
    Extensions::ExpandToBottomMargin(r, 0);
    EXPECT_NEAR(EdgesOf(r).bottom, 0, 1e-3f);
    EXPECT_NEAR(EdgesOf(r).top, top, 1e-3f);
    Extensions::SetTopMargin(r, 9);  // top anchor: moves
    EXPECT_NEAR(EdgesOf(r).top, 9, 1e-3f);
  }
  // Bottom-left anchor: the margins move from the bottom and the left, and resize otherwise.
  RectFrame& corner = Place("corner", {0, 0}, kCentre, {40, 30});
  Extensions::SetBottomMargin(corner, 6);
  Extensions::SetLeftMargin(corner, 8);
  EXPECT_NEAR(EdgesOf(corner).bottom, 6, 1e-3f);
  EXPECT_NEAR(EdgesOf(corner).left, 8, 1e-3f);
  Extensions::SetTopMargin(corner, 10);
  Extensions::SetRightMargin(corner, 20);
  EXPECT_NEAR(EdgesOf(corner).top, 10, 1e-3f);
  EXPECT_NEAR(EdgesOf(corner).right, 20, 1e-3f);
  EXPECT_NEAR(EdgesOf(corner).bottom, 6, 1e-3f);

  // Any other anchor changes nothing.
  RectFrame& middle = Place("middle", kCentre, kCentre, {40, 30}, {5, 5});
  for (auto setter : {&Extensions::SetLeftMargin, &Extensions::SetRightMargin, &Extensions::SetTopMargin,
                      &Extensions::SetBottomMargin}) {
    setter(middle, 12);
    EXPECT_EQ(middle.AnchoredPosition(), (Vector2{5, 5}));
    EXPECT_EQ(middle.Size(), (Vector2{40, 30}));
  }
  RectFrame& reference = Place("reference", {0, 0}, {0, 0}, {50, 50}, {100, 100});
  Extensions::SetAbove(middle, reference, 3);
  EXPECT_EQ(middle.AnchoredPosition(), (Vector2{5, 5}));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Y pivot should be e equal to 0 or 1"));

  // Beside a reference: anchor 1 moves, anchor 0 resizes without moving.
  RectFrame& below = Place("below", {0.5f, 1}, kCentre, {40, 30});
  RectFrame& top = Place("top ref", {0.5f, 1}, kCentre, {60, 20}, {0, -40});
  Extensions::SetUnder(below, top, 4);
  EXPECT_NEAR(EdgesOf(below).top, EdgesOf(top).top + 20 + 4, 1e-3f);
  RectFrame& above = Place("above", {0.5f, 0}, {0.5f, 0}, {40, 30});
  Extensions::SetAbove(above, top, 4);
  EXPECT_NEAR(EdgesOf(above).bottom, EdgesOf(top).bottom + 20 + 4, 1e-3f);
  RectFrame& leftOf = Place("leftOf", {1, 0.5f}, kCentre, {40, 30});
  RectFrame& side = Place("side", {1, 0.5f}, {1, 0.5f}, {30, 30}, {-10, 0});
  Extensions::SetAtLeftOf(leftOf, side, 6);
  EXPECT_NEAR(EdgesOf(leftOf).right, 10 + 30 + 6, 1e-3f);
  RectFrame& rightOf = Place("rightOf", {0, 0.5f}, kCentre, {40, 30});
  RectFrame& start = Place("start", {0, 0.5f}, {0, 0.5f}, {30, 30}, {10, 0});
  Extensions::SetAtRightOf(rightOf, start, 6);
  EXPECT_NEAR(EdgesOf(rightOf).left, 10 + 30 + 6, 1e-3f);
}

TEST_F(ExtensionsTest, FullScreenFillsTheParentWhateverTheMargins) {
  RectFrame& a = Place("a", kCentre, {0.2f, 0.4f}, {10, 10}, {30, 40});
  RectFrame& b = Place("b", kCentre, {0.2f, 0.4f}, {10, 10}, {30, 40});
  Extensions::SetFullScreen(a, 20, 30);
  Extensions::SetFullScreen(b, 0, 0);
  EXPECT_EQ(a.WorldRect(), b.WorldRect());
  EXPECT_EQ(a.WorldRect(), parent.WorldRect());
}

TEST_F(ExtensionsTest, HelpersThatReadTheParentFailWithoutOne) {
  RectFrame& orphan = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("orphan"));
  RectFrame& sibling = Place("sibling", kCentre, kCentre, {10, 10});
  EXPECT_THROW(Extensions::ExpandToTopMargin(orphan, 0), Velmo::UI::MissingObjectError);
  EXPECT_THROW(Extensions::MoveUnder(orphan, sibling, 0), Velmo::UI::MissingObjectError);
  EXPECT_THROW(Extensions::SetLeftMargin(orphan, 0), Velmo::UI::MissingObjectError);
  EXPECT_EQ(Extensions::ParentRectFrame(orphan), nullptr);

  Engine::GameObject& plain = Engine::GameObject::Create("plain");
  RectFrame& child = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("child", &plain.GetTransform()));
  EXPECT_THROW(Extensions::ExpandToLeftMargin(child, 0), Velmo::UI::InvalidCastError);
  EXPECT_THROW(Extensions::ParentRectFrame(child), Velmo::UI::InvalidCastError);
  EXPECT_THROW(Extensions::GetRectFrame(plain), Velmo::UI::InvalidCastError);
  EXPECT_EQ(&Extensions::GetRectFrame(child.GetGameObject()), &child);
  EXPECT_NO_THROW(Extensions::MoveToBottomMargin(child, 3));
}

TEST_F(ExtensionsTest, TheMainCanvasIsTheRootOfTheNearestCanvasInactiveOnesIncluded) {
  Engine::UI::Canvas& root = RootCanvas();
  RectFrame& holder = MakeRect(root.GetTransform(), "holder", {50, 50});
  holder.GetGameObject().AddComponent<Engine::UI::Canvas>();
  RectFrame& leaf = MakeRect(holder, "leaf", {10, 10});
  holder.GetGameObject().SetActive(false);
  EXPECT_EQ(Extensions::GetMainCanvasRectFrame(leaf), &root.GetRectTransform());
  EXPECT_EQ(Extensions::GetMainCanvasRectFrame(parent), nullptr);
}

TEST_F(ExtensionsTest, SmallQueriesAndTheEventTriggerHelper) {
  RectFrame& r = Place("r", kTop, kCentre, {40, 30}, {0, -5});
  EXPECT_FLOAT_EQ(Extensions::GetDistanceFromTopToObjectBottom(r), 35);
  RectFrame& grown = Place("grown", kTop, kCentre, {40, 10});
  Extensions::ExpandHeightUnderChild(grown, r, 2);
  EXPECT_FLOAT_EQ(Extensions::Height(grown), 30 + 5 + 2);
  Extensions::ExpandHeightOverChild(grown, r, 2);
  EXPECT_FLOAT_EQ(Extensions::Height(grown), 30 - 5 + 2);
  Extensions::SetXPivotAndAnchors(grown, 1);
  EXPECT_EQ(grown.Pivot(), (Vector2{1, 0.5f}));
  EXPECT_EQ(grown.AnchorMin(), (Vector2{1, 1}));

  Engine::UI::Canvas& canvas = RootCanvas();
  auto& button = ImageAt(canvas.GetTransform(), "button", {50, 50});
  int downs = 0, clicks = 0;
  Extensions::AddActionOnEventTrigger(button, [&](Engine::UI::BaseEventData&) { ++downs; }, Engine::UI::EventKind::PointerDown);
  Extensions::AddActionOnEventTrigger(button, [&](Engine::UI::BaseEventData&) { ++clicks; },
                                      Engine::UI::EventKind::PointerClick);
  EXPECT_EQ(button.GetGameObject().GetComponents<Engine::UI::EventTrigger>().size(), 1u);
  Tap(Px(100, 200));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ExtensionsTest, ShowAndHideWithScaleFadeAndScaleTheGroup) {
  RectFrame& r = Place("panel", kCentre, kCentre, {10, 10});
  auto& group = r.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  group.SetAlpha(0);
  Extensions::DoShowWithScale(group, 1);
  Frame(0.01);
  EXPECT_NEAR(r.LocalScale().x, 0.1f, 0.03f);  // starts small
  Frames(10, 0.1);
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  EXPECT_EQ(r.LocalScale(), (Vector3{1, 1, 1}));

  Extensions::DoShowWithScale(group, 0.5f);  // already visible: warns, still runs
  EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "'DoShowWithScale' has been started on a canvas group already visible"));
  Frame(0.01);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'DoShowWithScale' has been started on a canvas group already visible"));
  Frames(10, 0.1);

  Extensions::DoHideWithScale(group, 0.5f);
  Frames(3, 0.1);
  EXPECT_LT(r.LocalScale().x, 0.9f);
  Frames(5, 0.1);
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  EXPECT_EQ(r.LocalScale(), (Vector3{1, 1, 1}));  // back to 1 once hidden

  r.SetLocalScale({0.5f, 0.5f, 0.5f});
  Engine::Sequence empty = Extensions::DoHideWithScale(group, 0.5f);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'DoHideWithScale' has been called on a canvas group already invisible"));
  EXPECT_FLOAT_EQ(empty.Duration(), 0);
  Frames(5, 0.1);
  EXPECT_EQ(r.LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(ExtensionsTest, BumpGrowsThenCallsBackThenShrinks) {
  RectFrame& r = Place("bumped", kCentre, kCentre, {10, 10});
  float scaleAtCallback = 0;
  Extensions::Bump(r, 0.2f, 0.2f, 1.5f, Engine::Ease::Linear, [&] { scaleAtCallback = r.LocalScale().x; });
  Frames(2, 0.1);
  EXPECT_FLOAT_EQ(r.LocalScale().x, 1.5f);
  Frames(3, 0.1);
  EXPECT_FLOAT_EQ(scaleAtCallback, 1.5f);
  EXPECT_FLOAT_EQ(r.LocalScale().x, 1);
  // Its id is "Bump".
  Extensions::Bump(r, 1, 1, 2, Engine::Ease::Linear);
  Frame(0.1);
  EXPECT_EQ(Engine::Tweening::Kill("Bump"), 1);
}

TEST_F(ExtensionsTest, ScaleTextsCapsEveryLabelAtTheSmallestAutomaticSize) {
  std::vector<Engine::UI::Label*> labels;
  for (const char* text : {"你好世界", "Hello", "Hello world"}) {
    auto& label = Place(text, kCentre, kCentre, {100, 30}).GetGameObject().AddComponent<Engine::UI::Label>();
    label.SetFont(Engine::FontAsset::Fixed());  // 0.5 em a Latin character, 1 em a Chinese one
    label.SetText(text);
    label.SetEnableAutoSizing(true);
    label.SetFontSizeMin(0);
    label.SetFontSizeMax(100);
    labels.push_back(&label);
  }
  EXPECT_FLOAT_EQ(Extensions::ScaleTexts(labels), 18);  // "Hello world" on one line of 100
  for (auto* label : labels) {
    EXPECT_FLOAT_EQ(label->FontSizeMax(), 18);
    EXPECT_FLOAT_EQ(label->FontSize(), 18);
  }
  EXPECT_THROW(Extensions::ScaleTexts({}), std::invalid_argument);
}

TEST_F(ExtensionsTest, TRSRotatesAndScalesAboutAPointInThePlane) {
  Engine::GameObject& go = Engine::GameObject::Create("target");
  go.GetTransform().SetPosition({3, 1, 5});
  go.GetTransform().SetLocalScale({1, 2, 7});
  Extensions::TRS(go.GetTransform(), {1, 1, 99}, {0, 0.5f, 0}, 90, 2);
  const Vector3 p = go.GetTransform().Position();
  EXPECT_NEAR(p.x, 1, 1e-4f);  // (2, 0) about (1, 1) turned a quarter: (0, 2), doubled: (0, 4)
  EXPECT_NEAR(p.y, 5.5f, 1e-4f);
  EXPECT_NEAR(p.z, 5, 1e-4f);
  EXPECT_EQ(go.GetTransform().LocalScale(), (Vector3{2, 4, 1}));
  EXPECT_NEAR(go.GetTransform().LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(ExtensionsTest, WorldRectanglesOfFrames) {
  RectFrame& r = Place("r", {0, 0}, {0, 0}, {40, 20}, {10, 10});
  r.SetLocalScale({2, 3, 1});
  // The parent's bottom-left corner is (-150, -100).
  EXPECT_EQ(Velmo::UI::RectExtensions::GetWorldRect(r), (Rect{-140, -90, 80, 60}));
  EXPECT_EQ(Velmo::UI::RectFrameExtensions::GetWorldRect(r), (Rect{-140, -90, 80, 60}));

  RectFrame& placed = Place("placed", {0.25f, 0.75f}, {0.3f, 0.6f}, {1, 1});
  const Rect target{-20, 10, 50, 30};
  Velmo::UI::RectExtensions::ApplyRectOnRectFrame(placed, target);
  const Rect placedRect = Velmo::UI::RectExtensions::GetWorldRect(placed);
  EXPECT_NEAR(placedRect.x, target.x, 1e-4f);
  EXPECT_NEAR(placedRect.y, target.y, 1e-4f);
  EXPECT_NEAR(placedRect.width, target.width, 1e-4f);
  EXPECT_NEAR(placedRect.height, target.height, 1e-4f);

  RectFrame& centred = Place("centred", kCentre, kCentre, {1, 1});
  Velmo::UI::RectFrameExtensions::SetRect(centred, {0, 0, 30, 10});
  EXPECT_EQ(centred.WorldRect(), (Rect{0, 0, 30, 10}));
}

}  // namespace
