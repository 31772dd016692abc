/*
 * Checks a gauge made of a bar, a counter, an optional disc and an optional icon. Setters change
 * the value, the texts, the colours and the parts shown, and a frame then brings the layout up to
 * date, so the tests run one before they measure. Positions are compared as distances from the
 * gauge's own edges. The tests of animated values step frames by hand, some with a fixed time, to
 * catch the value on its way.
 */
#include "ui_components/controls/velmo_gauge.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/platform/device.h"
#include "engine/tween/tweening.h"
#include "tests/ui_components/component_test.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Velmo::Components::VelmoGauge;
using Velmo::UI::Extensions;

class GaugeTest : public Testing::ComponentTest {
 protected:
  VelmoGauge& Make(Engine::Vector2 size = {240, 32}) {
    auto& gauge = Velmo::UI::UIFactory::Create<VelmoGauge>(&canvas.GetTransform());
    gauge.RectFrame().SetSizeDelta(size);
    return gauge;
  }
  // Index 1 is the counter on the bar and index 2 its twin over the filled part. Index 0 is the
  // text that gives way when the symbol icon is shown.
  std::string Counter(VelmoGauge& gauge) { return std::get<1>(gauge.TextComponents())->Text(); }
  Velmo::UI::RectFrame& Bar(VelmoGauge& gauge) { return gauge.gauge->GetRectTransform(); }
  float LeftOf(VelmoGauge& gauge, Velmo::UI::RectFrame& rect) { return Testing::EdgesIn(rect, gauge.RectFrame()).left; }
  float RightOf(VelmoGauge& gauge, Velmo::UI::RectFrame& rect) { return Testing::EdgesIn(rect, gauge.RectFrame()).right; }
};

TEST_F(GaugeTest, CounterTexts) {
  VelmoGauge& gauge = Make();
  gauge.SetMaxValue(10);
  gauge.SetValue(7);
  EXPECT_EQ(Counter(gauge), "7 / 10");
  Frame();
  // Nothing has changed since the frame, so a refresh has nothing to do and returns false.
  EXPECT_FALSE(gauge.RefreshCounterTexts());
  gauge.SetValue(7);
  EXPECT_EQ(Counter(gauge), "7 / 10");

  gauge.SetOverrideText("");
  EXPECT_EQ(Counter(gauge), "");
  EXPECT_FALSE(gauge.IsTextOverridden());
  gauge.SetOverrideText("Level 3");
  // An override is written to the filled part's text as well, or the two would show different
  // words where the fill ends.
  EXPECT_TRUE(gauge.IsTextOverridden());
  EXPECT_EQ(std::get<2>(gauge.TextComponents())->Text(), "Level 3");
  // nullopt ends the override, and the counter is rebuilt from the value and maximum kept
  // meanwhile.
  gauge.SetOverrideText(std::nullopt);
  EXPECT_EQ(Counter(gauge), "7 / 10");

  // The value itself is not limited to the maximum: the counter shows 12 / 10 while the bar's
  // slider holds 10.
  gauge.SetValue(12);
  gauge.SetMaxValue(10);
  EXPECT_TRUE(gauge.IsFull());
  EXPECT_EQ(Counter(gauge), "12 / 10");
  EXPECT_FLOAT_EQ(gauge.gauge->Value(), 10);  // the bar stops at its end
}

// H = 32: m = 4, the disc 25.6 square, the bar 19.2 high.
TEST_F(GaugeTest, TheBarLeavesRoomForTheDiscAndTheIcon) {
  struct Case {
    const char* name;
    bool symbol, icon, centred;
    float left, right, iconRightMargin;
    bool countersShown;
  };
  // With the disc the bar starts at 4 + 25.6 / 2 = 16.8. An end icon 32 wide with a margin of 4
  // pushes the bar's right edge in to 36. A centred icon leaves the bar alone and replaces the
  // counters; its margin is (240 - 32) / 2 = 104. Beside the disc its centre moves right by half
  // of 16.8, to 128.4, which leaves 240 - 144.4 = 95.6.
  const Case cases[] = {
      {"bare", false, false, false, 8, 8, 0, true},
      {"disc", true, false, false, 16.8f, 8, 0, true},
      {"end icon", false, true, false, 8, 36, 4, true},
      {"centred icon", false, true, true, 8, 8, 104, false},
      {"centred icon beside the disc", true, true, true, 16.8f, 8, 95.6f, false},
  };
  for (const Case& c : cases) {
    VelmoGauge& gauge = Make();
    gauge.SetDisplaySymbol(c.symbol);
    gauge.SetDisplayIcon(c.icon);
    gauge.SetCenteredIcon(c.centred);
    // The setters only change settings; the frame applies the layout, after which it must no
    // longer count as outdated.
    Frame();
    EXPECT_FALSE(gauge.LayoutOutdated()) << c.name;
    EXPECT_NEAR(LeftOf(gauge, Bar(gauge)), c.left, 1e-3) << c.name;
    EXPECT_NEAR(RightOf(gauge, Bar(gauge)), c.right, 1e-3) << c.name;
    EXPECT_NEAR(Extensions::Height(Bar(gauge)), 19.2f, 1e-3) << c.name;
    if (c.symbol) {
      EXPECT_NEAR(Extensions::Width(*gauge.SymbolContainer()), 25.6f, 1e-3) << c.name;
    }
    if (c.icon) {
      EXPECT_NEAR(Extensions::Width(gauge.Icon()->GetRectTransform()), 32, 1e-3) << c.name;
      EXPECT_NEAR(RightOf(gauge, gauge.Icon()->GetRectTransform()), c.iconRightMargin, 1e-3) << c.name;
    }
    EXPECT_EQ(std::get<1>(gauge.TextComponents())->GetGameObject().ActiveSelf(), c.countersShown) << c.name;
  }
}

TEST_F(GaugeTest, TheCounterSitsOnTheBarOrCentredOnTheGauge) {
  for (bool centred : {false, true}) {
    VelmoGauge& gauge = Make();
    // The end icon shortens the bar on the right only, so the bar's centre and the gauge's centre
    // differ. Without it both settings would give the same position.
    gauge.SetDisplayIcon(true);
    gauge.SetCenterText(centred);
    gauge.SetMaxValue(10);
    Frame();
    const Testing::Edges counter = Testing::EdgesIn(std::get<1>(gauge.TextComponents())->GetRectTransform(), gauge.RectFrame());
    const Testing::Edges bar = Testing::EdgesIn(Bar(gauge), gauge.RectFrame());
    ASSERT_GT(bar.right, bar.left + 10);  // a bar off the gauge's centre
    if (centred)
      EXPECT_NEAR(counter.left, counter.right, 1e-3);
    else
      EXPECT_NEAR(counter.left - bar.left, counter.right - bar.right, 1e-3);
    // The filled part's counter stands exactly over the counter.
    const Testing::Edges filled = Testing::EdgesIn(std::get<2>(gauge.TextComponents())->GetRectTransform(), gauge.RectFrame());
    EXPECT_NEAR(filled.left, counter.left, 1e-3);
    EXPECT_NEAR(filled.right, counter.right, 1e-3);
  }
}

TEST_F(GaugeTest, TheFillCoversTheValuesShareOfTheBar) {
  struct Case {
    int value, max;
    float share;
  };
  // 12 of 10 checks that the fill stops at the bar's full width, and 3 of 4 that the share follows
  // the maximum.
  for (const Case& c : {Case{0, 10, 0}, Case{5, 10, 0.5f}, Case{10, 10, 1}, Case{12, 10, 1}, Case{3, 4, 0.75f}}) {
    VelmoGauge& gauge = Make();
    gauge.SetMaxValue(c.max);
    gauge.SetValue(c.value);
    Frame();
    const float bar = Extensions::Width(Bar(gauge));
    EXPECT_NEAR(Extensions::Width(*gauge.gauge->FillRect()), bar * c.share, 1e-3) << c.value << " / " << c.max;
  }
}

TEST_F(GaugeTest, RunningTheValueBumpsOncePerIntegerPassed) {
  VelmoGauge& gauge = Make();
  gauge.SetMaxValue(10);
  gauge.SetValue(7);
  Frame();
  // Clears what setting up the gauge may have left, so that only the run is counted: 7 to 10
  // passes 8, 9 and 10, which makes three.
  Engine::Device::Current().ClearHaptics();
  gauge.DOValue(10, 0.5f, true);
  Frames(40);
  EXPECT_EQ(gauge.Value(), 10);
  EXPECT_EQ(Counter(gauge), "10 / 10");
  EXPECT_EQ(Engine::Device::Current().Haptics().size(), 3u);
  // The counter is back at its normal scale, so the bumps leave nothing behind.
  EXPECT_FLOAT_EQ(std::get<1>(gauge.TextComponents())->GetTransform().LocalScale().x, 1);
}

TEST_F(GaugeTest, ASecondRunReplacesTheFirstAndRoundsHalvesToEven) {
  // With a linear ease the bar's position follows directly from the elapsed time, which the exact
  // values below need.
  Engine::Tweening::SetDefaultEase(Engine::Ease::Linear);
  VelmoGauge& gauge = Make();
  gauge.SetMaxValue(10);
  gauge.SetValue(7);
  Frame();
  // A slow run: 6 units down over 10 seconds, so after half a second the bar has only reached
  // about 6.7.
  gauge.DOValue(1, 10, false);
  Frame(0.25);
  Frame(0.25);
  const float reached = gauge.gauge->Value();
  ASSERT_LT(reached, 7);
  gauge.DOValue(9, 1, false);  // from where the bar stands, not from the old value
  Frame(0.25);
  Frame(0.25);
  EXPECT_LT(gauge.gauge->Value(), 9);
  // This is well past the second run's one second but not past the first run's ten. Were the first
  // still alive, it could pull the value away from 9.
  Frames(10, 0.25);
  EXPECT_EQ(gauge.Value(), 9);

  gauge.SetValue(7);
  // The bar moves smoothly while Value() is the rounded integer. Both 7.5 and 8.5 must give 8;
  // rounding halves up would give 9 for the second.
  gauge.DOValue(9, 1, false);  // 7.5 after a quarter, 8.5 after three
  Frame(0.25);
  EXPECT_NEAR(gauge.gauge->Value(), 7.5f, 1e-3);
  EXPECT_EQ(gauge.Value(), 8);
  Frames(2, 0.25);
  EXPECT_NEAR(gauge.gauge->Value(), 8.5f, 1e-3);
  EXPECT_EQ(gauge.Value(), 8);
}

TEST_F(GaugeTest, ColoursReachTheDiscAndTheIcon) {
  VelmoGauge& gauge = Make();
  gauge.SetTopColor({1, 0, 0, 1});
  // One pair of colours feeds the bar, the disc and the icon: the top colour is the white end of a
  // gradient and the bottom colour the black end.
  gauge.SetBottomColor({0, 0, 1, 1});
  EXPECT_EQ(gauge.oblong->TopColor(), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(gauge.symbolContainerGradient->WhiteColor(), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(gauge.iconGradient->BlackColor(), (Engine::Color{0, 0, 1, 1}));
  gauge.SetTextColor({0, 1, 0, 1});
  EXPECT_EQ(std::get<0>(gauge.TextComponents())->Color(), (Engine::Color{0, 1, 0, 1}));
  // Asking for the symbol icon also turns on the disc that holds it, and the icon takes the place
  // of the disc's text.
  gauge.SetDisplaySymbolIcon(true);
  EXPECT_TRUE(gauge.DisplaySymbol());
  EXPECT_FALSE(std::get<0>(gauge.TextComponents())->GetGameObject().ActiveSelf());
}

}  // namespace
