/*
 * Checks two buttons that carry small counter bubbles: the booster button, whose count and free
 * flag decide which bubbles show, and the resource button, whose parts take their sizes from the
 * box height. Each view is made from parameters, given its size and only then laid out, and both
 * kinds report clicks to one shared handler. Instant changes are read straight after the call,
 * while animated ones are read again once enough frames have passed.
 */
#include <gtest/gtest.h>

#include "tests/ui_components/component_test.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/booster_button.h"
#include "ui_components/controls/resource_button.h"

namespace {

using namespace Velmo::Components;
using Velmo::UI::Extensions;

// One object can serve both interfaces because the two OnClick methods differ in their parameter
// type; the separate counters show which one was called.
struct Handler : ResourceButton::IResourceButtonEvents, BoosterButton::IBoosterButtonEvents {
  void OnClick(Velmo::UI::UIView&) override { ++resourceClicks; }
  void OnClick(BoosterButton&) override { ++boosterClicks; }
  int resourceClicks = 0, boosterClicks = 0;
};

// The top bubble's state as the table of counts reads it.
struct Bubbles {
  // `topLabelMode` tells whether the top bubble holds the number rather than its icon, and it is
  // recorded even while the bubble is hidden.
  bool topShown, topLabelMode, bottomShown;
  // Compares member by member, so one EXPECT_EQ covers the whole state.
  bool operator==(const Bubbles&) const = default;
};

class ResourceAndBoosterButtonsTest : public Testing::ComponentTest {
 protected:
  BoosterButton& MakeBooster() {
    auto params = std::make_shared<ParamViewBoosterButton>();
    auto& view = BoosterButton::CreateInstance<BoosterButton>("BoosterButton", params, nullptr, &handler);
    // The size has to be set before SetLayout, which works out the inner sizes from it.
    Place(view, {60, 60}).SetLayout();
    return view;
  }
  ResourceButton& MakeResource(std::shared_ptr<ParamViewResourceButton> params, Engine::Vector2 size) {
    auto& view = ResourceButton::CreateInstance<ResourceButton>("ResourceButton", std::move(params), nullptr, &handler);
    Place(view, size).SetLayout();
    return view;
  }
  static Bubbles Read(BoosterButton& b) {
    // Visible means fully visible, so a bubble halfway through an animation reads as not shown.
    return {b._topBullet->IsFullyVisible(), b._topBullet->_labelCanvasGroup->Alpha() == 1,
            b._bottomBullet->IsFullyVisible()};
  }
  Handler handler;
};

TEST_F(ResourceAndBoosterButtonsTest, BoosterCountSetsTheBubblesAtOnce) {
  struct Case {
    int value;
    bool free;
    Bubbles bubbles;
  };
  // The count picks the top bubble's mode: above zero the number, otherwise the icon together with
  // the bottom bubble. Free hides both bubbles but leaves that choice alone, so 2 free still reads
  // as label mode.
  const Case cases[] = {
      {2, false, {true, true, false}},
      {2, true, {false, true, false}},
      {0, false, {true, false, true}},
      {-1, false, {true, false, true}},
      {0, true, {false, false, false}},
  };
  // The same button runs through all the cases, so each call must also clear what the previous one
  // showed.
  BoosterButton& button = MakeBooster();
  for (const Case& c : cases) {
    button.SetBoosterCount(c.value, c.free);
    EXPECT_EQ(Read(button), c.bubbles) << c.value << (c.free ? " free" : "");
    EXPECT_EQ(button._topBullet->_label->Text(), std::to_string(c.value));
    EXPECT_EQ(button.BoosterCount(), c.value);
  }
}

TEST_F(ResourceAndBoosterButtonsTest, AnimatedCountSwitchesModesOnlyAcrossZero) {
  BoosterButton& button = MakeBooster();
  button.SetBoosterCount(0, false);
  button.AnimateBoosterCount(3, false, 0.2f);
  EXPECT_EQ(button._topBullet->_label->Text(), "3");  // the number at once
  // The mode changes within the call, before any frame; only the bubbles' appearance takes the 0.2
  // s.
  EXPECT_TRUE(Read(button).topLabelMode);
  // 20 frames are a third of a second, beyond the 0.2 s of the animation.
  Frames(20);
  EXPECT_EQ(Read(button), (Bubbles{true, true, false}));

  button.AnimateBoosterCount(0, false, 0.2f);
  EXPECT_FALSE(Read(button).topLabelMode);
  Frames(20);
  EXPECT_EQ(Read(button), (Bubbles{true, false, true}));

  button.SetBoosterCount(3, false);
  // 3 and 5 are both above zero, so the same bubbles stay up and the returned sequence has nothing
  // to play.
  EXPECT_EQ(button.AnimateBoosterCount(5, false, 0.2f).Duration(), 0);  // only the number changes
  EXPECT_EQ(Read(button), (Bubbles{true, true, false}));
  EXPECT_EQ(button._topBullet->_label->Text(), "5");

  // The number stays at 5, but turning free hides the bubbles, so this change is animated even
  // though zero is not crossed.
  button.AnimateBoosterCount(5, true, 0.2f);
  Frames(20);
  EXPECT_TRUE(button._topBullet->IsFullyHidden());
  EXPECT_TRUE(button._bottomBullet->IsFullyHidden());
  EXPECT_EQ(button.BoosterCount(), 5);
}

TEST_F(ResourceAndBoosterButtonsTest, BoosterLayoutRefillTextAndClick) {
  BoosterButton& button = MakeBooster();
  // With the default parameters a bubble is 24 units in a box of 60, a ratio of 0.4.
  EXPECT_FLOAT_EQ(Extensions::Width(*button._topBulletContainer), 24);
  EXPECT_FLOAT_EQ(Extensions::Height(*button._bottomBulletContainer), 24);
  button.SetRefillCount(4);
  EXPECT_EQ(button._bottomBullet->_label->Text(), "+4");
  button._button->OnClick.Invoke();
  EXPECT_EQ(handler.boosterClicks, 1);
}

TEST_F(ResourceAndBoosterButtonsTest, ResourceLayoutFollowsTheBoxHeight) {
  auto params = std::make_shared<ParamViewResourceButton>();
  // Far above the box of 160 by 40, so that the ratios alone decide the sizes.
  params->MaxSize = {1000, 1000};
  params->IconSizeRatio = {0.8f, 0.6f};
  params->TextHeightRatio = 0.5f;
  params->BulletSizeRatio = 0.25f;
  params->BulletAnchoredPosition = {0.5f, -0.5f};
  ResourceButton& button = MakeResource(params, {160, 40});
  // 0.8 * 40 = 32 wide and 0.6 * 40 = 24 high; the box width of 160 plays no part.
  EXPECT_FLOAT_EQ(Extensions::Width(*button._iconContainer), 32);  // both sides from the height
  EXPECT_FLOAT_EQ(Extensions::Height(*button._iconContainer), 24);
  EXPECT_FLOAT_EQ(Extensions::Width(*button._leftContainer), 40);
  EXPECT_FLOAT_EQ(Extensions::Width(*button._rightContainer), 160 - 32);
  EXPECT_FLOAT_EQ(Extensions::Height(button._text->GetRectTransform()), 20);
  EXPECT_FLOAT_EQ(Extensions::Width(*button._bulletContainer), 10);
  // The position is a share of the icon's size, not of the box: 0.5 * 32 = 16 and -0.5 * 24 = -12.
  EXPECT_EQ(button._bulletContainer->AnchoredPosition(), (Engine::Vector2{16, -12}));
}

TEST_F(ResourceAndBoosterButtonsTest, ResourceDefaultsBubbleModeAndClick) {
  auto params = std::make_shared<ParamViewResourceButton>();
  params->Icon = Assets::FindSprite("IconGem");
  params->IconColor = {0.2f, 0.4f, 0.6f, 1};
  ResourceButton& button = MakeResource(params, {120, 40});
  EXPECT_EQ(button._icon->GetSprite(), params->Icon);  // no theme: the asset's values
  EXPECT_EQ(button._icon->Color(), params->IconColor);
  EXPECT_EQ(button._text->Color(), (Engine::Color{0, 0, 0, 0}));  // transparent until authored
  EXPECT_FLOAT_EQ(button._bullet->_iconCanvasGroup->Alpha(), 1);   // icon mode by default
  EXPECT_TRUE(button._bullet->GetGameObject().ActiveSelf());
  button._button->OnClick.Invoke();
  EXPECT_EQ(handler.resourceClicks, 1);

  // A new object rather than a change to the old one, which the first button was made from.
  params = std::make_shared<ParamViewResourceButton>();
  params->HasBullet = false;
  params->BulletIsLabelModeByDefault = true;
  ResourceButton& other = MakeResource(params, {120, 40});
  EXPECT_FLOAT_EQ(other._bullet->_labelCanvasGroup->Alpha(), 1);
  // Without a bullet the object still exists and has its mode set; it is only inactive.
  EXPECT_FALSE(other._bullet->GetGameObject().ActiveSelf());
}

TEST_F(ResourceAndBoosterButtonsTest, TextChangesWhenItsPopStarts) {
  ResourceButton& button = MakeResource(std::make_shared<ParamViewResourceButton>(), {120, 40});
  button.SetText("10");
  button.ChangeTextAnimation("25");
  EXPECT_EQ(button._text->Text(), "10");  // not before the sequence plays
  Frame();
  EXPECT_EQ(button._text->Text(), "25");
  // One frame in, the scale is already above 1.3: the pop jumps up at its start and then settles
  // back.
  EXPECT_GT(button._text->GetTransform().LocalScale().x, 1.3f);
  button.BumpIconAnimation();
  Frame();
  EXPECT_GT(button._icon->GetTransform().LocalScale().x, 1.3f);
  // Another 12 frames, 0.2 s, bring both the text and the icon back to a scale of exactly 1.
  Frames(12);
  EXPECT_FLOAT_EQ(button._text->GetTransform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(button._icon->GetTransform().LocalScale().x, 1);
}

}  // namespace
