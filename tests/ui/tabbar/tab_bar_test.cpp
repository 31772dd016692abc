/*
 * Drives a root controller with four tabs, its bar and the badges on the items. Selections come
 * either from taps on the bar or from SetSelectedIndex; both switch the tabs, but only a tap also
 * runs the bar callback and the tab's click action. The controllers record their hooks in a shared
 * log, which is emptied before a step so that the next comparison sees that step alone. The later
 * tests work on one badge directly: reading its text as a number, sizing it to the text and
 * animating its changes.
 */
#include "ui/tabbar/tab_bar_view_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/tween/tweening.h"
#include "tests/ui/controllers/controller_test.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/ui_factory.h"
#include "ui/tabbar/badge.h"
#include "ui/tabbar/tab_bar_item.h"
#include "ui/tabbar/tab_bar_view.h"

namespace {

using Testing::Strings;
using Velmo::UI::Badge;
using Velmo::UI::TabBarItem;
using Velmo::UI::TabBarView;

class TabBarTest : public Testing::ControllerTest {
 protected:
  // Building the root already records hooks as the tabs load. Taking them here lets each test
  // start with an empty log.
  TabBarTest() {
    root = MakeRoot();
    bar = root->GetTabBarView();
    hooks.Take();
  }
  // The centre of item i on the bar along the bottom of the 200-unit-wide screen.
  Engine::Vector2 ItemPoint(int i) { return Px(25 + 50 * i, 20); }
  // Dereferences the item unchecked, so i must be from 0 to 3; GetItem returns null beyond that.
  Badge& BadgeOf(int i) { return *bar->GetItem(i)->badge; }

  std::shared_ptr<Testing::RootTabBar> root;
  TabBarView* bar = nullptr;
};

TEST_F(TabBarTest, EveryTabIsLoadedHiddenWhenAddedAndNoneShowsBeforeASelection) {
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Count(), 4);
  EXPECT_EQ(root->SelectedIndex(), -1);
  // With the index at -1 there is no active controller, and asking for one throws instead of
  // returning null.
  EXPECT_THROW(root->ActiveController(), std::out_of_range);
  EXPECT_FALSE(root->MainView().BackgroundActive());
  for (int i = 0; i < 4; ++i) {
    auto& tab = *root->tabs[static_cast<size_t>(i)];
    EXPECT_TRUE(tab.IsViewLoaded());
    EXPECT_FALSE(tab.MainView().GetGameObject().ActiveSelf());
    EXPECT_EQ(tab.presentingViewController(), root);
    EXPECT_EQ(bar->GetItem(i)->Label()->Text(), tab.Label());
    EXPECT_EQ(bar->GetItem(i)->index(), i);
    EXPECT_FALSE(BadgeOf(i).Visible());
  }
  EXPECT_EQ(bar->GetItem(4), nullptr);

  // The items share the bar's width.
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(bar->GetItem(i)->RectFrame().WorldRect().x, 2 * 50.0f * static_cast<float>(i), 0.01f) << i;
}

TEST_F(TabBarTest, TappingAnotherTabClearsItsBadgeThenSwitchesEveryLoadedTab) {
  root->SetSelectedIndex(0);
  root->SetBadgeOn(2, 5);
  EXPECT_TRUE(BadgeOf(2).Visible());
  EXPECT_EQ(BadgeOf(2).StringValue(), "5");
  hooks.Take();

  // The flag in the bar callback says whether the tab was already selected. The click action comes
  // before the switch. Then each loaded tab gets the disappear pair, including tab 2 itself and
  // the tabs that were not showing, and only then does the new tab appear.
  Tap(ItemPoint(2));
  EXPECT_EQ(hooks.Take(), (Strings{"bar.OnIndexSelected(2, false)", "tab2.TabBarOnClickAction",
                                   "tab0.ViewWillDisappear", "tab0.ViewDidDisappear", "tab1.ViewWillDisappear",
                                   "tab1.ViewDidDisappear", "tab2.ViewWillDisappear", "tab2.ViewDidDisappear",
                                   "tab3.ViewWillDisappear", "tab3.ViewDidDisappear", "tab2.ViewWillAppear",
                                   "tab2.ViewDidAppear"}));
  EXPECT_FALSE(BadgeOf(2).Visible());
  // Clearing a badge both hides it and sets its text to "0".
  EXPECT_EQ(BadgeOf(2).StringValue(), "0");
  EXPECT_EQ(root->ActiveController(), root->tabs[2]);
  EXPECT_TRUE(root->tabs[2]->MainView().GetGameObject().ActiveSelf());
  EXPECT_FALSE(root->tabs[0]->MainView().GetGameObject().ActiveSelf());
  EXPECT_TRUE(bar->GetItem(2)->isSelected());
  EXPECT_FALSE(bar->GetItem(0)->isSelected());
  EXPECT_EQ(bar->GetItem(2)->Label()->Color(), TabBarView::selectedTextTintColor);
  EXPECT_EQ(bar->GetItem(0)->Label()->Color(), TabBarView::unselectedTextTintColor);

  // The selected tab again: only its action runs.
  Tap(ItemPoint(2));
  EXPECT_EQ(hooks.Take(), (Strings{"bar.OnIndexSelected(2, true)", "tab2.TabBarOnClickAction"}));
}

TEST_F(TabBarTest, SelectingByCodeRaisesNoActionAndOnlyAForcedReselectionReplaysTheSwitch) {
  root->SetSelectedIndex(1);
  hooks.Take();
  // Selecting the current index again is a no-op unless forced. The forced call repeats the full
  // sequence of disappear and appear hooks, but still without a bar callback or click action,
  // since those belong to taps.
  root->SetSelectedIndex(1);
  EXPECT_TRUE(hooks.Take().empty());
  root->SetSelectedIndex(1, true);
  EXPECT_EQ(hooks.Take(), (Strings{"tab0.ViewWillDisappear", "tab0.ViewDidDisappear", "tab1.ViewWillDisappear",
                                   "tab1.ViewDidDisappear", "tab2.ViewWillDisappear", "tab2.ViewDidDisappear",
                                   "tab3.ViewWillDisappear", "tab3.ViewDidDisappear", "tab1.ViewWillAppear",
                                   "tab1.ViewDidAppear"}));
}

TEST_F(TabBarTest, ABadgeOnTheSelectedTabStaysUntilTheTabIsSelectedAgain) {
  root->SetSelectedIndex(1);
  root->SetBadgeOn(1, 3);
  EXPECT_TRUE(BadgeOf(1).Visible());
  EXPECT_EQ(BadgeOf(1).Label()->Text(), "3");
  // Leaving the tab does not clear its badge; only the selection that comes back to it does.
  root->SetSelectedIndex(0);
  EXPECT_TRUE(BadgeOf(1).Visible());
  root->SetSelectedIndex(1);
  EXPECT_FALSE(BadgeOf(1).Visible());

  // Indices outside the bar are ignored.
  root->SetBadgeOn(7, 1);
  root->SetBadgeOn(-1, 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(BadgeOf(i).Visible()) << i;
}

TEST_F(TabBarTest, BadgeValuesReadTheTextAsAnInteger) {
  Badge& badge = BadgeOf(0);
  // Spaces around the number and a leading sign are accepted, but the whole text has to be an
  // integer. "1.5" is therefore rejected and not cut to 1, and 99999999999 is rejected because it
  // does not fit a 32-bit int.
  const struct {
    const char* text;
    int value;
  } cases[] = {{"3", 3}, {" 12 ", 12}, {"+4", 4}, {"-2", -2}, {"new", Badge::kNotANumber}, {"1.5", Badge::kNotANumber},
               {"", Badge::kNotANumber}, {"99999999999", Badge::kNotANumber}};
  for (const auto& c : cases) {
    badge.SetStringValue(c.text);
    EXPECT_EQ(badge.Value(), c.value) << c.text;
  }
  badge.SetValue(42);
  EXPECT_EQ(badge.StringValue(), "42");
  EXPECT_EQ(badge.IntValue(), 42);
}

TEST_F(TabBarTest, BadgesAreCirclesForShortValuesAndPillsForLongOnesNeverBelowTheMinimum) {
  Badge& badge = BadgeOf(0);
  const float unlimited = std::numeric_limits<float>::infinity();
  for (const char* text : {"3", "12345"}) {
    SCOPED_TRACE(text);
    badge.SetStringValue(text);
    // The text's height with a tenth of margin above and below; the width adds three tenths
    // of that on each side, and is at least the height.
    const float h = badge.Label()->GetPreferredValues(unlimited, 0).y;
    const float w = badge.Label()->GetPreferredValues(unlimited, h).x;
    const float H = h * 1.2f;
    EXPECT_FLOAT_EQ(badge.RectFrame().Size().y, std::max(16.0f, H));
    EXPECT_FLOAT_EQ(badge.RectFrame().Size().x, std::max({16.0f, w + 0.6f * H, H}));
  }
  // The badge still holds "12345" from the last round of the loop.
  EXPECT_GT(badge.RectFrame().Size().x, 2 * badge.RectFrame().Size().y);  // a pill
  // At this font size the text and its margins stay below 16 both ways, so the minimum decides and
  // the result is a circle.
  badge.SetPreferredFontSize(2);
  badge.SetStringValue("1");
  EXPECT_FLOAT_EQ(badge.RectFrame().Size().x, 16);
  EXPECT_FLOAT_EQ(badge.RectFrame().Size().y, 16);

  badge.SetBackgroundColor({1, 0, 0, 1}, {0, 0, 1, 1});
  EXPECT_EQ(badge.background->TopColor(), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(badge.background->BottomColor(), (Engine::Color{0, 0, 1, 1}));
  badge.SetColor({0, 1, 0, 1});
  EXPECT_EQ(badge.Label()->Color(), (Engine::Color{0, 1, 0, 1}));
}

TEST_F(TabBarTest, BadgeAnimationsShowChangeAndCountUp) {
  Badge& badge = BadgeOf(3);
  // On a hidden badge DoValue sets the text at once and animates the badge into view.
  badge.DoValue(5, 0.3f);
  EXPECT_EQ(badge.StringValue(), "5");
  Frames(20);
  EXPECT_TRUE(badge.Visible());
  // A visible badge refuses to change to the value it already shows.
  EXPECT_THROW(badge.DoValue(5, 0.3f), std::invalid_argument);
  // Caught by hand because EXPECT_THROW gives no access to the message, which quotes both the new
  // and the current text.
  try {
    badge.DoValue("5", 1);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Error: The badge's changed value '5' is the same as the original '5'.");
  }

  badge.DoValue(6, 3);  // a change takes 0.2 s whatever the duration
  // The badge shrinks first and keeps the old text meanwhile. The new text comes in during the
  // change, and the scale is back at 1 when it ends.
  Frames(3);
  EXPECT_EQ(badge.StringValue(), "5");
  EXPECT_LT(badge.GetTransform().LocalScale().x, 1);
  Frames(10);
  EXPECT_EQ(badge.StringValue(), "6");
  EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1);

  // Hidden again, so that counting up has to begin with a show.
  badge.Hide();
  badge.SetValue(1);
  // The total of 1.0 s includes the show of 0.4 s. The remaining 0.6 s is divided over the two
  // steps from 1 to 3, so a larger difference would make each step shorter.
  badge.BumpToValue(3, 1.0f, 0.4f);  // a show, then 1 -> 2 -> 3, 0.3 s each
  Frames(30);
  EXPECT_EQ(badge.StringValue(), "1");
  Frames(50);
  EXPECT_EQ(badge.StringValue(), "3");
  EXPECT_TRUE(badge.Visible());
}

}  // namespace
