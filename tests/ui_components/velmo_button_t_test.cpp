/*
 * Checks a themed button's layout, colours and press behaviour. The fixture combines fixed
 * parameters with runtime ones, creates the button, places it and lays it out, so that label, icon
 * and box can be measured against each other. Clicks arrive through a listener shared by the
 * buttons of a test. The layout tests compare measured edges with sizes derived from the button's
 * height, and the last test steps frames to follow the press and fade animations.
 */
#include "ui_components/controls/velmo_button_t.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "tests/ui_components/component_test.h"

namespace {

using Velmo::Components::ParamViewVelmoButtonT;
using Velmo::Components::ParamViewVelmoButtonT_Bullet;
using Velmo::Components::ParamViewVelmoButtonT_Icon;
using Velmo::Components::VelmoButtonT;
using Velmo::UI::Extensions;
using IconPosition = ParamViewVelmoButtonT_Icon::IconPosition;

// Records the id from the parameters, so a test sees both how many clicks were reported and for
// which button.
struct Clicks : VelmoButtonT::IVelmoButtonTEvents {
  void OnButtonClick(VelmoButtonT& button) override { clicked.push_back(button.Params()->ButtonId); }
  std::vector<std::string> clicked;
};

using Testing::Edges;
using Testing::EdgesIn;

class VelmoButtonTTest : public Testing::ComponentTest {
 protected:
  // Without an argument the Icon parameters stay null, which means a button with no icon. That
  // differs from an icon that exists but is hidden at runtime.
  std::shared_ptr<ParamViewVelmoButtonT> Params(std::optional<IconPosition> icon = std::nullopt) {
    auto p = std::make_shared<ParamViewVelmoButtonT>();
    p->ButtonId = "palette";
    p->TextFontStyle = "LinealBold";
    p->OnClickAudioID = "";
    if (icon) {
      p->Icon = std::make_shared<ParamViewVelmoButtonT_Icon>();
      p->Icon->Position = *icon;
    }
    return p;
  }
  // The frame gets its size before SetLayout runs, since the margins and the text height are
  // computed from it.
  VelmoButtonT& Make(std::shared_ptr<ParamViewVelmoButtonT> params, std::string text, bool hideIcon = false,
                     Engine::Vector2 size = {240, 50}) {
    auto dynamic = std::make_shared<VelmoButtonT::DynamicParamVelmoButtonT>();
    dynamic->ButtonText = std::move(text);
    dynamic->HideIcon = hideIcon;
    auto& button = VelmoButtonT::CreateInstance<VelmoButtonT>("VelmoButtonT", std::move(params), dynamic, &clicks);
    Place(button, size);
    button.SetLayout();
    return button;
  }
  // Edges are measured from the button's box, not its outer frame, as the box can be narrower than
  // the frame.
  Edges LabelEdges(VelmoButtonT& button) { return EdgesIn(button.Text()->GetRectTransform(), *button._buttonContainer); }
  float BoxWidth(VelmoButtonT& button) { return Extensions::Width(*button._buttonContainer); }

  Clicks clicks;
};

// H = 50: M = 25; a 40-unit icon 5 from its edge, 12.5 from the label: E = 57.5. The label is
// 31.5 high; at its automatic size "Go" is 26 units wide, the long text 364 (too wide for
// W - 2 max(M, E) = 125).
TEST_F(VelmoButtonTTest, LabelMarginsFollowTheIconAndTheTooWideRule) {
  const std::string shortText = "Go", longText = "Paint the whole sky";
  // The cases depend on one text fitting into 125 units and the other not. These checks stop the
  // test if the font's widths ever change that.
  ASSERT_LT(FixedWidth(shortText, 31.5f), 125);
  ASSERT_GE(FixedWidth(longText, 31.5f), 125);
  struct Case {
    const char* name;
    std::optional<IconPosition> icon;
    bool hideIcon;
    std::string text;
    Edges expected;
  };
  // A label that fits gets the icon's margin of 57.5 on both sides and so stays centred on the
  // button. One that is too wide keeps 57.5 only beside the icon and falls back to 25 on the other
  // side to gain room. A hidden icon takes no margin.
  const Case cases[] = {
      {"no icon", std::nullopt, false, shortText, {25, 25}},
      {"no icon, long", std::nullopt, false, longText, {25, 25}},
      {"left icon", IconPosition::Left, false, shortText, {57.5f, 57.5f}},
      {"left icon, too wide", IconPosition::Left, false, longText, {57.5f, 25}},
      {"right icon", IconPosition::Right, false, shortText, {57.5f, 57.5f}},
      {"right icon, too wide", IconPosition::Right, false, longText, {25, 57.5f}},
      {"hidden icon", IconPosition::Left, true, shortText, {25, 25}},
  };
  for (const Case& c : cases) {
    VelmoButtonT& button = Make(Params(c.icon), c.text, c.hideIcon);
    const Edges edges = LabelEdges(button);
    EXPECT_NEAR(edges.left, c.expected.left, 0.01) << c.name;
    EXPECT_NEAR(edges.right, c.expected.right, 0.01) << c.name;
    EXPECT_NEAR(Extensions::Height(button.Text()->GetRectTransform()), 31.5f, 0.01) << c.name;
    // The icon's distance from the edge is checked for the hidden icon too, so it is positioned
    // even while inactive.
    if (c.icon) {
      EXPECT_EQ(button._icon->GetGameObject().ActiveSelf(), !c.hideIcon) << c.name;
      const Edges icon = EdgesIn(button._icon->GetRectTransform(), *button._buttonContainer);
      EXPECT_NEAR(*c.icon == IconPosition::Left ? icon.left : icon.right, 5, 0.01) << c.name;
    }
  }
}

// The box becomes the text's width plus its margins, with the frame's width as the upper limit.
// "Go" is 26 wide, giving 26 + 50 = 76 without an icon and 25 + 26 + 57.5 = 108.5 with one. The
// long text would need 364 + 50 = 414 and stops at 240. Unlike the label's margins, the box's
// width keeps room for an icon hidden at runtime.
TEST_F(VelmoButtonTTest, AdaptToTextWidthShrinksTheBoxButNeverGrowsIt) {
  const float p = FixedWidth("Go", 31.5f);
  struct Case {
    const char* name;
    std::optional<IconPosition> icon;
    bool hideIcon;
    std::string text;
    float width;
  };
  const Case cases[] = {
      {"no icon", std::nullopt, false, "Go", p + 50},
      {"icon", IconPosition::Left, false, "Go", 25 + p + 40 + 5 + 12.5f},
      {"hidden icon still reserved", IconPosition::Right, true, "Go", 25 + p + 40 + 5 + 12.5f},
      {"too wide", std::nullopt, false, "Paint the whole sky", 240},
  };
  for (const Case& c : cases) {
    auto params = Params(c.icon);
    params->AdaptToTextWidth = true;
    VelmoButtonT& button = Make(params, c.text, c.hideIcon);
    EXPECT_NEAR(BoxWidth(button), c.width, 0.01) << c.name;
  }
  // Without adaptation SetText changes the text only; with it the box follows the new text.
  VelmoButtonT& fixedBox = Make(Params(), "Go");
  fixedBox.SetText("Hi");
  EXPECT_EQ(fixedBox.Text()->Text(), "Hi");
  EXPECT_NEAR(BoxWidth(fixedBox), 240, 0.01);
  auto adapting = Params();
  adapting->AdaptToTextWidth = true;
  VelmoButtonT& adapted = Make(adapting, "Go");
  // There is no SetLayout call after this, so SetText itself must bring the box up to date.
  adapted.SetText("Go on");
  EXPECT_NEAR(BoxWidth(adapted), FixedWidth("Go on", 31.5f) + 50, 0.01);
}

// Sizes are worked out from the outside in. Padding turns 240 x 60 into 220 x 50, the box takes
// its percentages of that, and the bullet is sized from the box's height.
TEST_F(VelmoButtonTTest, SizesAlignmentAndBubble) {
  auto params = Params();
  params->Padding = {4, 6, 10, 10};
  // The width is 50 % of 220 = 110, which the cap brings down to 80. The height is 80 % of 50 =
  // 40, with no cap.
  params->ButtonWidth = {50, true, 80, false, 0};
  params->ButtonHeight = {80, false, 0, false, 0};
  params->Alignment = Velmo::UI::UIUtils::Alignment::Left;
  params->Bullet = std::make_shared<ParamViewVelmoButtonT_Bullet>();
  VelmoButtonT& button = Make(params, "Go", false, {240, 60});
  EXPECT_NEAR(Extensions::Width(*button._paddingContainer), 220, 0.01);
  EXPECT_NEAR(Extensions::Height(*button._paddingContainer), 50, 0.01);
  EXPECT_NEAR(BoxWidth(button), 80, 0.01);  // 50 % of 220, capped
  EXPECT_NEAR(Extensions::Height(*button._buttonContainer), 40, 0.01);
  const Edges box = EdgesIn(*button._buttonContainer, button.RectFrame());
  // Left alignment puts the box against the left padding of 10. Centred, it would start at 80.
  EXPECT_NEAR(box.left, 10, 0.01);
  EXPECT_TRUE(button.IsBulletVisible());
  EXPECT_NEAR(Extensions::Width(Engine::UI::RequireRectTransform(button.Bullet()->GetGameObject())), 40 * 0.416f, 0.01);

  // There are two ways to have no bullet. With bullet parameters and HideBullet the bullet exists
  // but is fully hidden; without the parameters the button reports none and its object is
  // inactive.
  auto hidden = std::make_shared<VelmoButtonT::DynamicParamVelmoButtonT>();
  hidden->HideBullet = true;
  auto& noBubble = VelmoButtonT::CreateInstance<VelmoButtonT>("VelmoButtonT", params, hidden, &clicks);
  EXPECT_TRUE(noBubble.Bullet()->IsFullyHidden());
  VelmoButtonT& plain = Make(Params(), "Go");
  EXPECT_FALSE(plain.HasBullet());
  EXPECT_FALSE(plain.Bullet()->GetGameObject().ActiveSelf());
}

// The runtime parameters give only a text colour, so the label turns red while both gradient
// colours still come from the fixed parameters.
TEST_F(VelmoButtonTTest, RuntimeColoursOverrideOnlyWhatTheyGive) {
  auto params = Params();
  params->ButtonTextColor = {0, 0, 1, 1};
  params->ButtonTopColor = {0, 1, 0, 1};
  params->ButtonBottomColor = {0, 0.5f, 0, 1};
  auto dynamic = std::make_shared<VelmoButtonT::DynamicParamVelmoButtonT>();
  dynamic->TextColor = Engine::Color{1, 0, 0, 1};
  auto& button = VelmoButtonT::CreateInstance<VelmoButtonT>("VelmoButtonT", params, dynamic, &clicks);
  EXPECT_EQ(button.Text()->Color(), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(button.OblongComponent()->TopColor(), (Engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(button.OblongComponent()->BottomColor(), (Engine::Color{0, 0.5f, 0, 1}));
  // Without a runtime text the label is the localised key (a missing term is the key itself).
  params->TextLocKey = "no.such.term";
  auto& keyed = VelmoButtonT::CreateInstance<VelmoButtonT>("VelmoButtonT", params, nullptr, &clicks);
  EXPECT_EQ(keyed.Text()->Text(), "no.such.term");
}

TEST_F(VelmoButtonTTest, PressReleaseClickAndGrayedState) {
  VelmoButtonT& button = Make(Params(), "Go");
  Frame();
  auto& content = *button._contentContainer;
  Press(Px(100, 200));
  // After two frames the scale is already below 1 but still moving; it settles at 0.94 only after
  // the further ten.
  Frames(2);
  const float pressing = content.LocalScale().x;
  EXPECT_LT(pressing, 1);
  Frames(10);
  EXPECT_NEAR(content.LocalScale().x, 0.94f, 1e-4);
  EXPECT_EQ(button._oblongImage->Color(), VelmoButtonT::OnPressColor);
  Release(Px(100, 200));
  EXPECT_EQ(clicks.clicked, (std::vector<std::string>{"palette"}));  // silent click still reports
  // Pressing again mid-release starts from where the release got to.
  Frame();
  // One frame after the release the scale is still between 0.94 and 1. The second press has to
  // carry on from this value.
  const float midRelease = content.LocalScale().x;
  Press(Px(100, 200));
  EXPECT_LT(content.LocalScale().x, midRelease);  // on its way down from there, no jump to either end
  EXPECT_GT(content.LocalScale().x, 0.95f);
  // This release completes a second click, which is why the count below is 2.
  Release(Px(100, 200));
  Frames(12);
  EXPECT_NEAR(content.LocalScale().x, 1, 1e-4);

  // The second argument skips the fade, so the grayed alpha of 0.7 is there without a frame
  // passing.
  button.SetInteractable(false, true);
  EXPECT_FLOAT_EQ(button._contentCanvasGroup->Alpha(), 0.7f);
  EXPECT_FALSE(button.Button()->Interactable());
  Tap(Px(100, 200));
  // Still the two earlier clicks: the tap on the disabled button added none.
  EXPECT_EQ(clicks.clicked.size(), 2u);
  // This time the change is animated. One frame later the alpha lies strictly between 0.7 and 1,
  // and fifteen frames more bring it to the end.
  button.SetInteractable(true, false);
  Frame();
  EXPECT_GT(button._contentCanvasGroup->Alpha(), 0.7f);
  EXPECT_LT(button._contentCanvasGroup->Alpha(), 1);
  Frames(15);
  EXPECT_FLOAT_EQ(button._contentCanvasGroup->Alpha(), 1);
}

}  // namespace
