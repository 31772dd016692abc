/*
 * Checks the styled button built from its template: click feedback, loading state, press
 * animation, layout, styling and colour tweens. Changes to text, icon or size mark the layout as
 * outdated and the work is done at the end of the frame, so most tests run a frame before they
 * measure. Loading swaps label and icon for the ring and turns clicks into cancels until the ring
 * has ended. The fixture loads the click sound before a test makes its button.
 */
#include "ui/buttons/velmo_button.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/templates.h"
#include "engine/platform/device.h"
#include "engine/tween/tweening.h"
#include "foundation/device/device_utility.h"
#include "tests/ui/buttons/button_test.h"
#include "tests/ui/buttons/click_sound.h"
#include "ui/buttons/ui_tween_extensions.h"

namespace {

using ButtonTesting::Events;
using Engine::Color;
using Engine::Vector2;
using Velmo::UI::VelmoButton;
using IconOption = VelmoButton::IconOption;
using Adaptation = VelmoButton::ButtonAdaptation;

// Used as the bounds when measuring text, so that no limit makes the line wrap.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class VelmoButtonTest : public ButtonTesting::ButtonTest {
 protected:
  // The sound member is constructed before this body runs, so its bundle is already packed.
  // Loading needs the application from the base class and runs one frame.
  VelmoButtonTest() { sound.Load(app); }

  // The button has its text but no finished layout yet. Tests that read positions have to run a
  // frame or force a rebuild first.
  VelmoButton& MakeButton(std::string text = "Play") {
    Engine::GameObject& go = Engine::Templates::Instantiate("VelmoButton", &canvas.GetTransform());
    VelmoButton& button = *go.GetComponent<VelmoButton>();
    button.SetText(std::move(text));
    Record(button);
    return button;
  }
  static Engine::UI::RectTransform& RectOf(Engine::UI::UIBehaviour& c) { return c.GetRectTransform(); }
  // Edges of a child inside the button, from the button's left edge.
  static float Left(Engine::UI::UIBehaviour& c) {
    const Engine::UI::RectTransform& r = c.GetRectTransform();
    // The local position and both rects are measured from pivots, so the parent's left edge is
    // subtracted to get a distance from it. A centred label 150 wide in a button 200 wide gives 0
    // - 75 + 100 = 25.
    return r.LocalPosition().x + r.GetRect().XMin() - r.ParentRectValue().XMin();
  }
  static float Right(Engine::UI::UIBehaviour& c) {
    const Engine::UI::RectTransform& r = c.GetRectTransform();
    return r.LocalPosition().x + r.GetRect().XMax() - r.ParentRectValue().XMin();
  }
  // The device keeps a list of its haptic calls, so a new tick shows up as a growth of this count.
  size_t Haptics() const { return Engine::Device::Current().Haptics().size(); }

  ButtonTesting::ClickSound sound;
};

TEST_F(VelmoButtonTest, TheSixSizesOfAFiftyHighButton) {
  // The sizes follow from the height. For 50 the factors are 0.5 for the side margin, 0.63 for the
  // text, 0.1 for the icon margin, 0.25 for the gap, 0.8 for the icon and 0.5 for the ring.
  const VelmoButton::Sizes s = MakeButton().GetSizes(50);
  EXPECT_FLOAT_EQ(s.sideMargin, 25);
  EXPECT_FLOAT_EQ(s.textHeight, 31.5f);
  EXPECT_FLOAT_EQ(s.iconMargin, 5);
  EXPECT_FLOAT_EQ(s.iconGap, 12.5f);
  EXPECT_FLOAT_EQ(s.iconSize, 40);
  EXPECT_FLOAT_EQ(s.ringHeight, 25);
}

TEST_F(VelmoButtonTest, AClickTicksAndSoundsBeforeTheScreensHearIt) {
  VelmoButton& button = MakeButton();
  std::vector<std::string> order;
  // The handler looks at sound and haptics at the moment it is called, which proves the order. A
  // check after the tap could not tell which came first.
  button.OnClick += [&] { order.push_back(sound.Playing() && Haptics() == 1 ? "after tick and sound" : "too early"); };
  Frame();
  Tap(centre);
  EXPECT_EQ(events, (Events{"Enter", "Down", "Up", "Click", "Exit"}));
  EXPECT_EQ(order, std::vector<std::string>{"after tick and sound"});
  ASSERT_EQ(Haptics(), 1u);
  EXPECT_EQ(Engine::Device::Current().Haptics()[0].constant, 1);  // the virtual-key feedback of Down

  // Without the sound player only the tick remains; a cancelled press gives neither.
  Frames(90);  // the click of one second ends
  // The old click must have ended, or the check for silence after the next tap would fail because
  // of it.
  ASSERT_FALSE(sound.Playing());
  button.SoundPlayer = false;
  Tap(centre);
  EXPECT_EQ(Haptics(), 2u);
  EXPECT_FALSE(sound.Playing());
  Press(centre);
  // The button reaches 100 units from its centre, so 150 is well outside and the release cancels.
  // The tick count stays at 2.
  Move(centre + Px(150, 0));
  Release(centre + Px(150, 0));
  EXPECT_EQ(Haptics(), 2u);
}

TEST_F(VelmoButtonTest, WhileLoadingATapIsCancelledWithoutTickOrSound) {
  VelmoButton& button = MakeButton();
  Frame();
  button.StartLoading();
  Frame();
  events.clear();
  Tap(centre);
  // Down and Up still arrive, and just the Click is replaced by Cancel. With no haptics recorded,
  // the tick clearly belongs to the click and not to the press.
  EXPECT_EQ(events, (Events{"Enter", "Down", "Up", "Cancel", "Exit"}));
  EXPECT_EQ(Haptics(), 0u);
  EXPECT_FALSE(sound.Playing());
}

TEST_F(VelmoButtonTest, TheRingFadesInAfterLabelAndIconFadeOut) {
  VelmoButton& button = MakeButton();
  button.SetIconOption(IconOption::Left);
  Frame();
  EXPECT_FLOAT_EQ(button.LoadingRingComponent()->CanvasGroup()->Alpha(), 0);
  EXPECT_FLOAT_EQ(button.TextComponent()->Color().a, 1);
  button.StartLoading();
  // The two fades run one after the other, 0.1 s each. After the first step label and icon are
  // gone and the ring has not begun to show.
  Frame(0.1);
  EXPECT_NEAR(button.TextComponent()->Color().a, 0, 1e-5);
  EXPECT_NEAR(button.IconComponent()->Color().a, 0, 1e-5);
  EXPECT_NEAR(button.LoadingRingComponent()->CanvasGroup()->Alpha(), 0, 1e-5);
  Frame(0.1);
  EXPECT_NEAR(button.LoadingRingComponent()->CanvasGroup()->Alpha(), 1, 1e-5);
  // DisplayLoader shows the resting look at once and stops the fades.
  button.StartLoading();
  Frame(0.05);
  button.DisplayLoader(false);
  // This is as long as both fades together, so a fade that was still running would have changed
  // the alphas by now.
  Frame(0.2);
  EXPECT_FLOAT_EQ(button.TextComponent()->Color().a, 1);
  EXPECT_FLOAT_EQ(button.LoadingRingComponent()->CanvasGroup()->Alpha(), 0);
}

TEST_F(VelmoButtonTest, StopLoadingLetsTheRingCompleteOneFillFirst) {
  VelmoButton& button = MakeButton();
  Frame();
  int calls = 0;
  button.StartLoading();
  Frames(6, 0.05);  // 0.3 s
  // The request comes at 0.3 s, but the ring keeps turning and the label stays hidden until one
  // fill is done. The callback and the return of the label wait for that moment.
  button.StopLoading([&] { ++calls; });
  Frames(13, 0.05);  // 0.95 s after the start
  EXPECT_TRUE(button.LoadingRingComponent()->IsAnimating());
  EXPECT_NEAR(button.TextComponent()->Color().a, 0, 1e-5);
  Frames(2, 0.05);  // past 1 s: one fill done
  EXPECT_FALSE(button.LoadingRingComponent()->IsAnimating());
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(button.TextComponent()->Color().a, 1);
  EXPECT_FLOAT_EQ(button.LoadingRingComponent()->CanvasGroup()->Alpha(), 0);
  // Clicks count again.
  events.clear();
  Tap(centre);
  EXPECT_EQ(events, (Events{"Enter", "Down", "Up", "Click", "Exit"}));
}

TEST_F(VelmoButtonTest, PressShrinksAndDarkensWithoutOvershoot) {
  VelmoButton& button = MakeButton();
  Frame();
  Engine::Transform& rect = button.GetTransform();
  Engine::UI::Graphic& image = *button.TargetGraphic();
  Engine::Input::Current().Press(1, centre);
  Frame(0.025);
  // A quarter of the way the curve is about 0.817, so x is about 0.951, y about 0.967 and red
  // about 0.918. The goals are 0.94, 0.96 and 0.9.
  const float v = ButtonTesting::OutBack(0.25f);
  EXPECT_NEAR(rect.LocalScale().x, 1 - 0.06f * v, 1e-5);
  EXPECT_NEAR(rect.LocalScale().y, 1 - 0.04f * v, 1e-5);
  EXPECT_NEAR(image.Color().r, 1 - 0.1f * v, 1e-5);
  // At half time the raw curve is about 1.088, which would take x down to about 0.935. Capping it
  // at 1 removes the overshoot and holds the button at its goal.
  Frame(0.025);  // the curve is past 1 here: held at the end
  EXPECT_NEAR(rect.LocalScale().x, 0.94f, 1e-6);
  EXPECT_NEAR(rect.LocalScale().y, 0.96f, 1e-6);
  EXPECT_NEAR(image.Color().g, 0.9f, 1e-6);
  Frame(0.05);
  EXPECT_NEAR(rect.LocalScale().x, 0.94f, 1e-6);
  Engine::Input::Current().Release(1, centre);
  Frame(0.1);
  EXPECT_NEAR(rect.LocalScale().x, 1, 1e-6);
  EXPECT_NEAR(image.Color().b, 1, 1e-6);
}

TEST_F(VelmoButtonTest, TheLayoutWaitsForTheEndOfTheFrame) {
  VelmoButton& button = MakeButton();
  Engine::UI::Label& label = *button.TextComponent();
  // This flag marks a pending layout. A new button starts with it set, and the end of the frame
  // clears it.
  EXPECT_TRUE(button.graphicsOutdated);
  Frame();
  EXPECT_FALSE(button.graphicsOutdated);
  // 200 x 50: the label keeps 25 on each side and is 31.5 high; the ring spans the button.
  EXPECT_FLOAT_EQ(Left(label), 25);
  EXPECT_FLOAT_EQ(Right(label), 175);
  EXPECT_FLOAT_EQ(RectOf(label).Size().y, 31.5f);
  EXPECT_FLOAT_EQ(label.FontSizeMax(), 31.5f);
  EXPECT_TRUE(label.EnableAutoSizing());
  EXPECT_EQ(RectOf(*button.LoadingRingComponent()).Size(), (Vector2{200, 25}));

  RectOf(button).SetSizeDelta({120, 40});
  EXPECT_TRUE(button.graphicsOutdated);
  // The label still has its old edge, because resizing just marks the layout as outdated. After
  // the frame the margins are half of the new height: 20 and 120 - 20 = 100.
  EXPECT_FLOAT_EQ(Right(label), 175);
  Frame();
  EXPECT_FLOAT_EQ(Left(label), 20);
  EXPECT_FLOAT_EQ(Right(label), 100);
  EXPECT_FLOAT_EQ(RectOf(label).Size().y, 0.63f * 40);
  EXPECT_FALSE(button.graphicsOutdated);

  // With false the call sets the flag and leaves the work to the end of the frame. With true the
  // layout is done before the call returns, giving a right edge of 100 - 20 = 80.
  button.ForceLayoutRebuild(false);
  EXPECT_TRUE(button.graphicsOutdated);
  RectOf(button).SetSizeDelta({100, 40});
  button.ForceLayoutRebuild(true);
  EXPECT_FALSE(button.graphicsOutdated);
  EXPECT_FLOAT_EQ(Right(label), 80);
}

TEST_F(VelmoButtonTest, TheIconStandsBesideTheTextOrAloneInTheMiddle) {
  VelmoButton& button = MakeButton("OK");
  Engine::UI::Image& icon = *button.IconComponent();
  Engine::UI::Label& label = *button.TextComponent();
  button.SetIconOption(IconOption::Left);
  Frame();
  EXPECT_TRUE(icon.Enabled());
  EXPECT_EQ(RectOf(icon).Size(), (Vector2{40, 40}));
  EXPECT_FLOAT_EQ(Left(icon), 5);
  // A short text stays centred, clear of the icon.
  EXPECT_FLOAT_EQ(Left(label), 25);
  EXPECT_FLOAT_EQ(Right(label), 175);

  // A long text goes beside the icon, a gap away, and keeps the side margin on the other side.
  button.SetText("A much longer text");
  Frame();
  // The icon ends at 45 and the gap is 12.5, so the text starts at 57.5. With the icon on the
  // right the same sum is taken from 195 and gives 142.5.
  EXPECT_FLOAT_EQ(Left(label), 5 + 40 + 12.5f);
  EXPECT_FLOAT_EQ(Right(label), 175);
  button.SetIconOption(IconOption::Right);
  Frame();
  EXPECT_FLOAT_EQ(Right(icon), 195);
  EXPECT_FLOAT_EQ(Left(label), 25);
  EXPECT_FLOAT_EQ(Right(label), 195 - 40 - 12.5f);

  button.SetText("");
  Frame();
  // With an empty text there is nothing to stand beside, so the icon moves to the middle: (200 -
  // 40) / 2 = 80 from the left.
  EXPECT_EQ(RectOf(icon).AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_FLOAT_EQ(Left(icon), 80);

  button.SetIconOption(IconOption::None);
  Frame();
  EXPECT_FALSE(icon.Enabled());
}

TEST_F(VelmoButtonTest, SetStyleRestylesTheWholeButton) {
  VelmoButton& button = MakeButton();
  button.SetIconOption(IconOption::Left);
  Frame();
  Velmo::UI::ButtonStyleData style;
  style.Text = "Retry";
  style.TopGradient = {0, 1, 0, 1};
  style.BottomGradient = {0, 0, 1, 1};
  // A clear text colour stands for no choice, and the button then uses white.
  style.TextColor = Color::Clear();
  style.IconActive = false;
  button.SetStyle(style);
  EXPECT_EQ(button.Text(), "Retry");
  EXPECT_EQ(button.TopColor(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(button.BottomColor(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(button.TextColor(), Color::White());
  EXPECT_EQ(button.GetIconOption(), IconOption::None);
  EXPECT_TRUE(button.IconComponent()->Enabled());  // until the layout
  Frame();
  EXPECT_FALSE(button.IconComponent()->Enabled());

  auto sprite = Engine::Sprite::FromTexture(Engine::Texture2D::Create(8, 8));
  style.TextColor = {0.2f, 0, 0, 1};
  style.IconActive = true;
  style.Icon = sprite;
  button.SetStyle(style);
  EXPECT_EQ(button.TextColor(), (Color{0.2f, 0, 0, 1}));
  EXPECT_EQ(button.IconComponent()->GetSprite(), sprite);
  // A null icon in a style leaves the present sprite in place and does not remove it.
  style.Icon = nullptr;
  button.SetStyle(style);
  EXPECT_EQ(button.IconComponent()->GetSprite(), sprite);

  button.SetColor({1, 0, 0, 1});
  // One colour replaces the top of the gradient as well, and Color reads the same value back.
  EXPECT_EQ(button.TopColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(button.Color(), (Color{1, 0, 0, 1}));
}

TEST_F(VelmoButtonTest, TheButtonFollowsItsTextWithinItsMaximumSize) {
  VelmoButton& button = MakeButton("Go");
  Engine::UI::Label& label = *button.TextComponent();
  button.SetButtonAdaptation(Adaptation::TextWidth);
  Frame();
  // Text width: the label's rendered width at the automatic size, plus the side margins.
  const float rendered = label.GetRenderedValues().x;
  EXPECT_GT(rendered, 10);
  // The 50 is two side margins of 25, which follow from the height of 50. The width may differ
  // from the text, but the height stays.
  EXPECT_NEAR(RectOf(button).Size().x, 50 + rendered, 1e-3);
  EXPECT_FLOAT_EQ(RectOf(button).Size().y, 50);
  // A long text shrinks to the widest label: the maximum width less the side margins.
  button.SetText("A text far too long to fit in the largest button that may be made");
  Frame();
  EXPECT_LT(label.FontSize(), 20);
  // The limit of 250 is the largest width of 300 less the two margins. The font shrinks until the
  // text fits, and the button then wraps the width that was rendered.
  EXPECT_LE(label.GetRenderedValues().x, 250);
  EXPECT_NEAR(RectOf(button).Size().x, 50 + label.GetRenderedValues().x, 1e-3);

  // Text size: the height of a line at the preferred font size, at most the largest height.
  button.SetButtonAdaptation(Adaptation::TextSize);
  button.SetPreferredFontSize(16);
  button.SetText("Go");
  Frame();
  // The expected height is measured on the same label, with auto-sizing off so that the size of 16
  // is really used. The button has been laid out already, and no frame runs before its height is
  // compared.
  label.SetEnableAutoSizing(false);
  label.SetFontSize(16);
  const float line = label.GetPreferredValues(kInfinity, kInfinity).y;
  // The text takes 0.63 of the height, so the height is the line divided by 0.63. A line of 18.9
  // would give a button 30 high.
  EXPECT_NEAR(RectOf(button).Size().y, line / 0.63f, 1e-3);
  button.SetPreferredFontSize(100);
  Frame();
  // A line at size 100 would need far more than 50, so the height stops at the largest one
  // allowed.
  EXPECT_FLOAT_EQ(RectOf(button).Size().y, 50);
}

TEST_F(VelmoButtonTest, ANegativeSizeEndsTheLayoutWithAWarning) {
  VelmoButton& button = MakeButton();
  RectOf(button).SetSizeDelta({-10, 50});
  // The size is checked when the layout runs, so the warning appears after the frame and not at
  // the resize.
  Frame();
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Button size should not be negative"));
}

TEST_F(VelmoButtonTest, GradientAndHeightTweens) {
  VelmoButton& button = MakeButton();
  button.SetGradient(Color::Black(), Color::Black());
  Frame();
  // Linear easing makes the colour proportional to time, so five frames of 0.05 s out of 1 s give
  // 0.25. The top tween starts from the current black, while the bottom one is given both its
  // ends.
  Velmo::UI::UITweenExtensions::DOTopColor(button, Color::White(), 1).SetEase(Engine::Ease::Linear);
  Velmo::UI::UITweenExtensions::DOBottomColor(button, {1, 0, 0, 1}, {0, 0, 1, 1}, 1).SetEase(Engine::Ease::Linear);
  Frames(5, 0.05);
  EXPECT_NEAR(button.TopColor().r, 0.25f, 1e-5);
  EXPECT_NEAR(button.BottomColor().b, 0.25f, 1e-5);
  // The colour has to reach the material too, or the tween would change the stored value and not
  // the picture.
  EXPECT_NEAR(button.OblongComponent()->SavedMaterial()->GetColor("_topColor").g, 0.25f, 1e-5);  // rendered
  Frames(15, 0.05);
  EXPECT_EQ(button.TopColor(), Color::White());
  EXPECT_EQ(button.BottomColor(), (Color{0, 0, 1, 1}));

  Engine::UI::RectTransform& rect = RectOf(*button.TextComponent());
  Velmo::UI::UITweenExtensions::DOHeight(rect, 10, 30, 1).SetEase(Engine::Ease::Linear);
  Frames(10, 0.05);
  EXPECT_NEAR(rect.Size().y, 20, 1e-4);
  // Left unfinished on purpose, so that the button is destroyed with a tween running. No tween may
  // remain to write to it afterwards.
  Velmo::UI::UITweenExtensions::DOTopColor(button, Color::Black(), 1);
  Engine::Destroy(button.GetGameObject());
  Frames(2);
  EXPECT_EQ(Engine::Tweening::ActiveCount(), 0);
}

}  // namespace
