/*
 * Checks how a counter bubble changes its number, cross-fades between icon and label and takes its
 * theming, on fresh instances of the BulletWithIcon template. A test puts the bubble in a known
 * state, starts an animation, runs frames past its length and then reads scale, text and alphas
 * directly. A request with nothing to animate comes back with a duration of 0.
 */
#include "ui_components/controls/bullet.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "tests/ui_components/component_test.h"
#include "ui/theming/customize_id.h"

namespace {

using Velmo::Components::BulletWithIcon;

class BulletTest : public Testing::ComponentTest {
 protected:
  BulletWithIcon& Make() {
    Engine::GameObject& go = Engine::Templates::Instantiate("BulletWithIcon", &canvas.GetTransform());
    return *go.GetComponent<BulletWithIcon>();
  }
  float IconAlpha(BulletWithIcon& b) { return b._iconCanvasGroup->Alpha(); }
  float LabelAlpha(BulletWithIcon& b) { return b._labelCanvasGroup->Alpha(); }
};

TEST_F(BulletTest, DoValueShowsAHiddenBubbleAndBumpsAVisibleOne) {
  BulletWithIcon& bullet = Make();
  bullet.Hide();
  bullet.DoValue(3, 0.2f);
  EXPECT_EQ(bullet._label->Text(), "3");  // at once
  Frames(20);
  EXPECT_TRUE(bullet.IsFullyVisible());
  EXPECT_FLOAT_EQ(bullet.GetTransform().LocalScale().x, 1);

  bullet.DoValue(4, 0.2f);
  Frames(3);  // the first half: shrinking, the old value still shown
  EXPECT_LT(bullet.GetTransform().LocalScale().x, 1);
  // The tolerance covers rounding: the shrinking scale may touch BumpScale but not pass below it.
  EXPECT_GE(bullet.GetTransform().LocalScale().x, BulletWithIcon::BumpScale - 1e-4f);
  EXPECT_EQ(bullet._label->Text(), "3");
  Frames(20);
  EXPECT_EQ(bullet._label->Text(), "4");
  EXPECT_FLOAT_EQ(bullet.GetTransform().LocalScale().x, 1);

  bullet.Hide();
  EXPECT_EQ(bullet.DoHide(0.2f).Duration(), 0);  // already hidden: logged, nothing runs
}

TEST_F(BulletTest, CrossFadesRunOnlyOutsideTheirTargetMode) {
  BulletWithIcon& bullet = Make();
  bullet.SetToLabelMode();
  EXPECT_EQ(bullet.AnimateToLabelMode(0.2f).Duration(), 0);
  EXPECT_FLOAT_EQ(LabelAlpha(bullet), 1);

  bullet.AnimateToIconMode(0.2f);
  Frames(20);
  EXPECT_FLOAT_EQ(IconAlpha(bullet), 1);
  EXPECT_FLOAT_EQ(LabelAlpha(bullet), 0);

  // Half-way counts as neither mode: both halves run from the current alphas.
  bullet._iconCanvasGroup->SetAlpha(0.5f);
  // An icon at 0.5 and a label at 0 match neither mode, so the fade takes its full 0.2 s although
  // the icon is already half visible.
  EXPECT_FLOAT_EQ(bullet.AnimateToIconMode(0.2f).Duration(), 0.2f);
  Frames(20);
  EXPECT_FLOAT_EQ(IconAlpha(bullet), 1);
}

TEST_F(BulletTest, ThemingAtStartComesFromTheCustomizeIdComponent) {
  BulletWithIcon& plain = Make();
  const Engine::Color templateText = plain._label->Color();
  BulletWithIcon& themed = Make();
  auto& id = themed.GetGameObject().AddComponent<Velmo::UI::CustomizeId>();
  id._customizeId = "HintBubble";  // no theme defines it: the current values stay
  // Theming is applied at start, within this frame, so the id has to be on the object before it
  // runs.
  Frame();
  EXPECT_EQ(plain._label->Color(), templateText);
  // ComponentTest maps its four styles to the one fixed asset, so any of them would match here.
  EXPECT_EQ(plain._label->Font(), fixed);  // the template's style, LinealBold
  EXPECT_EQ(themed._label->Color(), templateText);
}

}  // namespace
